#pragma once
// The effect service of the main scene, on the object "EffectManeger". Every
// effect shown often is made once and pooled: 24 particle effects requested by
// name (most through a ring of 300 requests that any code fills during a frame
// and the manager drains once per frame), 50 damage numbers fed by a ring of
// their own, 70 enemy HP gauges redrawn every frame from the requests of that
// frame, 10 lock-on markers, 50 blood souls that fly from a killed enemy to the
// heroine, and the time stop that freezes the game while one effect plays on.
//
// Everything here is drawn by the effect camera ("TapEffectObjCamera"), which
// sees only the effect layer: a world position is shown at the main camera's
// screen point of it, 10 units into the effect camera's view.
//
// The implementation is split by topic: EffectManeger.cpp (start-up, reset,
// the pool, the ring and the frame), EffectManeger_DamageNumbers.cpp,
// EffectManeger_Overlays.cpp (gauges, radar, markers, souls, option effects,
// hiding and removing the overlays) and EffectManeger_TimeStop.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Camera;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class AudioManeger;
class GameMaster;
class HitDamageText;
class controller;

class EffectManeger : public engine::Component {
public:
    using TemplateRef = std::shared_ptr<const engine::Template>;
    using ObjectRef = engine::Ref<engine::GameObject>;

    // The effect camera ("TapEffectObjCamera") and the layer only it draws.
    static constexpr int kEffectLayer = 12;
    static constexpr float kEffectCameraSize = 5.0f;
    static inline const engine::Vector3 kEffectCameraPosition{0.0f, 10000.0f, 0.0f};

    static constexpr int kPoolSize = 24;
    static constexpr int kMaxSystems = 6;  // particle systems one pool entry can hold
    static constexpr int kRingSize = 300;
    static constexpr int damegePartsCnt = 50;
    static constexpr int enemyHpDispObjCnt = 70;
    static constexpr int kGaugeQueueSize = 100;
    static constexpr int enemyLockMarkerIndexMax = 10;
    static constexpr int kBloodSouls = 50;
    static constexpr int kOptionEffects = 10;

    // The 24 pooled effect templates, registered in this order (pool index 0 first).
    static const std::array<const char*, kPoolSize> kEffectTemplates;

    // One pool entry.
    struct ParticleObject {
        std::string name;  // the instance's name: template name + "(Clone)"
        ObjectRef object;
        int systemCount = 0;
        std::array<engine::Ref<engine::ParticleSystem>, kMaxSystems> particleComponents;
        std::array<int, kMaxSystems> emitterCnt{};
    };
    // One slot of the effect request ring.
    struct ParticleQue {
        std::string name;  // without "(Clone)"
        engine::Vector3 particlePosition{0, 0, 0};
    };
    // One slot of the damage-number ring.
    struct PLayerHitDamage {
        int64_t damage = 0;
        float offset = 0;  // height above the target's position
        ObjectRef enemyObj;
        int attribute = -1;
    };
    // One gauge request of this frame.
    struct EnemyHpGageSprite {
        float hp = 1;  // HP ratio 0..1
        engine::Vector3 hpPosition{0, 0, 0};
        float rotation = 0;  // yaw in degrees
        bool bossFlag = false;
    };
    // One blood soul: a slot, not an object; drawn as bursts of "ExpStar".
    struct BloodSoulEffect {
        bool life = false;
        engine::Vector3 position{0, 0, 0};
        int effectNo = -1;
    };

    // --- Scene references -------------------------------------------------------
    engine::Ref<engine::Camera> _camera;      // the effect camera
    engine::Ref<engine::Camera> _mainCamera;  // the game's camera
    ObjectRef gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<AudioManeger> audioManegerScript;

    // --- Pool and request ring --------------------------------------------------
    std::array<ParticleObject, kPoolSize> particleObjectBuffer;
    int particleObjectBufferIndex = 0;
    std::array<ParticleQue, kRingSize> particleQueBuffer;
    int effectObjectQueIndex = 0;  // write index
    int cnt = 0;                   // read index
    engine::Vector3 workV3Zero{0, 0, 0};
    engine::Vector3 workV3One{1, 1, 1};
    engine::Vector3 workV3Two{2, 1.5f, 2};

    // --- Damage numbers ---------------------------------------------------------
    TemplateRef hitDamageSpritePrefab;
    std::array<ObjectRef, damegePartsCnt> hitDamageSpriteObj;
    std::array<engine::Ref<HitDamageText>, damegePartsCnt> hitDamageSpriteBuffer;
    std::array<PLayerHitDamage, damegePartsCnt> pLayerHitDamageQueBufferSprite;
    int hitDamegeObjCnt = 0;
    int hitDamegeQueIndex = 0;  // write index
    int hitDamegeCnt = 0;       // read index; also the object that shows the slot
    engine::Vector3 workVector1{20000, 20000, 20000};
    float scaleWork = 1;
    float scalewH = 6;   // reference camera height in landscape
    float scalewV = 10;  // and in portrait
    float camYChk = 6;

    // --- Enemy gauges and the radar --------------------------------------------
    TemplateRef enemyHpGageObj;
    std::array<ObjectRef, enemyHpDispObjCnt> enemyHpDispObj;
    std::vector<std::shared_ptr<engine::Sprite>> enemyHpGageSprite;  // full (0) to empty
    std::array<EnemyHpGageSprite, kGaugeQueueSize> enemyHpGageSpriteQueBuffer;
    int enemyHpGageQueCnt = 0;
    EnemyHpGageSprite hpGagew;
    ObjectRef enemyRaderParticleObj;
    engine::Ref<engine::ParticleSystem> enemyRaderParticleSys;
    engine::Vector3 raderOffset{0.5f, 0.4f, 0};

    // --- Lock-on markers --------------------------------------------------------
    TemplateRef enemyLockMarkerObj;
    std::array<ObjectRef, enemyLockMarkerIndexMax> enemyLockMarkerArray;
    std::array<ObjectRef, enemyLockMarkerIndexMax> enemyLockMarkerArrayTurn;
    engine::Sequence seq;

    // --- Blood souls and option effects -----------------------------------------
    std::array<BloodSoulEffect, kBloodSouls> bloodSoulEffectBuffer;
    int bloodSoulEffectIndex = 0;
    std::array<TemplateRef, kOptionEffects> OptionEffect;

    // --- The heroine of the current play ---------------------------------------
    ObjectRef playerObj;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<controller> playerScript;

    // --- Time stop --------------------------------------------------------------
    float zeroTimeCounter = -1;  // unscaled seconds left
    std::vector<engine::Ref<engine::ParticleSystem>> stopEffectParticleSys;
    float playTime = 0;
    float effectPlayTime = 0;
    bool stopEffectParticleMoveFlag = false;
    float timeScaleBak = 1;

    void Start() override;
    void Update() override;

    // Pool and ring.
    void EffectManegerInit();
    // Names are views: a request copies into its ring slot and allocates nothing once warm.
    void EffectObjectQueSet(std::string_view name, engine::Vector3 position);
    void EffectObjectQueSet(std::string_view name, float x, float y, float z) { EffectObjectQueSet(name, {x, y, z}); }
    void EffectObjectSetNow(std::string_view name, float x, float y, float z);
    int EffectObjectNumberGet(std::string name) { return NumberOf(name); }
    int NumberOf(std::string_view name) const;
    void EffectObjectSet(int num, float x, float y, float z);
    void EffectObjectEntry(engine::GameObject* instance);

    // Damage numbers.
    void PLayerHitDamageQueSet(int64_t damage, float offset, engine::GameObject* enemyObj, int attribute);
    void HitDamegeTextObjInit();
    void HitDamageScaleCameraDistanceCalc(float cameraHeight);

    // Gauges, markers, souls, option effects.
    void EnemyHpGageSet(float hp, float x, float y, float z, float rotation, bool bossFlag);
    int EnemyLockOnMakerSet();
    void EnemyLockOnMakerReset(int num);
    void BloodSoulEffectSet(engine::Vector3 position);
    void OptionEffectSet(int number, engine::Vector3 localPosition, engine::Vector3 localEulerAngles, int parentFlag,
                         engine::GameObject* parent, float lifetime);
    void PlayerObjectSet(engine::GameObject* heroine);
    void InfoPartsDestory();
    void InfoPartsHide();

    // Time stop.
    void TimeScaleZeroEffectInit(float stopTime, float effectTime, engine::GameObject* effect);

    // The effect-camera projection of a world position through `view` (the
    // effect camera, or the tap-effect camera of a damage number).
    static engine::Vector3 EffectCameraProjection(const engine::Camera& mainCamera, const engine::Camera& view,
                                                  engine::Vector3 world);
    // A sprite sheet loaded once for the whole scene (the damage numbers share them).
    const std::vector<std::shared_ptr<engine::Sprite>>& SpriteSheet(const std::string& path);
    // The same through the scene's effect manager, or loaded afresh when there is none.
    static std::vector<std::shared_ptr<engine::Sprite>> SharedSpriteSheet(const std::string& path);
    // Builds one effect template the way the pool does and says what would keep it
    // from showing as meant: a malformed file, values that do not fit, no particle
    // system or more than six, a pooled effect whose systems emit nothing. Needs a
    // current engine; the instance is removed at once.
    static std::vector<std::string> CheckEffectTemplate(const std::string& path, const std::string& text, bool pooled);
    // Puts an object and everything below it on the effect layer.
    static void SetEffectLayer(engine::GameObject* obj);
    // Whether the pooled name equals `name` + "(Clone)", without building that string.
    static bool IsCloneOf(std::string_view pooled, std::string_view name);

private:
    bool FindCameras();
    void RegisterTemplates();
    void DrainDamageNumbers();
    void DrainEffectRing();
    void MoveBloodSouls();
    void DrawEnemyGauges();
    void TurnLockOnMarkers();
    void AdvanceDamageNumbers();
    void TimeStopStep();
    void MakeGaugeObjects();
    void MakeLockOnMarkers();
    void DestroyObjects(engine::GameObject* obj);
    void LogUnknownEffect(std::string_view name);

    bool started_ = false;
    std::array<engine::Ref<engine::SpriteRenderer>, enemyHpDispObjCnt> gaugeRenderers_;
    struct LoadedSheet {
        std::string path;
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
    };
    std::vector<LoadedSheet> sheets_;
};
