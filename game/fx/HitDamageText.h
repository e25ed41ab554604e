#pragma once
// One floating damage number: follows its target for 0.65 s of game time, drawn
// by the tap-effect camera at the main camera's screen point of the target, its
// digit places popping in one after another, with the icon of the hit's attack
// attribute beside it. The effect manager starts and advances the 50 pooled ones;
// the heroine's damage-reaction board starts one of its own and never advances it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class EffectCameraView;
class MultipleDigitsDamage;

class HitDamageText : public engine::Component {
public:
    static constexpr int kPlaces = 4;
    static constexpr int kAttributes = 5;
    static constexpr float kDisplayTime = 0.65f;

    engine::Ref<MultipleDigitsDamage> multipleDigitsDamageScript;
    std::array<engine::Ref<engine::GameObject>, kPlaces> topNumberObj;
    std::array<engine::Ref<engine::GameObject>, kPlaces> buttomNumberObj;
    engine::Ref<engine::GameObject> targetObj;
    float offsetX = 0;
    float offsetY = 0;
    engine::Vector3 workVectorZero{0, 0, 0};
    engine::Vector3 workVector20000{20000, 20000, -20000};
    engine::Vector3 dispScaleH{1, 0.75f, 1};     // landscape
    engine::Vector3 dispScaleV{0.55f, 0.4f, 1};  // portrait
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _TapEffectObjCamera;
    bool isStart = false;
    engine::Ref<engine::SpriteRenderer> attackAttribute;
    std::vector<std::shared_ptr<engine::Sprite>> attackAttributeName;  // icon per attack attribute
    float disScale = 1;
    int64_t dispDamage = 0;
    float dispTime = 0;
    float animDispTime = 0;
    engine::Vector3 animScale{1, 1, 1};
    std::array<float, kPlaces> numAnimWait{0, 0.1f, 0.2f, 0.3f};
    float animEndTime = 0.15f;

    // The icon sheet, set on the template.
    std::string attributeIconSheet = "Sprite/AttackAttributeIcons";

    void Awake() override;
    void Start() override;

    void HitDamageSpriteStart(engine::GameObject* target, float x, float y, engine::Camera* mainCamera,
                              engine::GameObject* canvas, int attribute, int64_t damage, float distanceScale);
    // One frame; `shared` is the manager's projection of this frame, used when it
    // was made from this number's two cameras.
    void UpdateMe(const EffectCameraView* shared = nullptr, const engine::Camera* sharedMain = nullptr,
                  const engine::Camera* sharedView = nullptr);

private:
    void Bind();
    void NumberAnim(float dt);
    bool bound_ = false;
};
