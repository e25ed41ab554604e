/*
 * Runs one reusable damage number that follows its target, shrinks its digits into place and puts
 * itself away when its time is up. HitDamageSpriteStart stores the request and raises `isStart`;
 * UpdateMe, called once per frame by the manager, then places, scales and animates the number
 * until `dispTime` drops below zero. A start during a running number overwrites it and resets both
 * timers. The child objects are looked up by name once, in Bind, and a missing one is skipped.
 */
#include "game/fx/HitDamageText.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/StrCat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "game/fx/EffectCameraView.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/MultipleDigitsDamage.h"

ENGINE_REGISTER(HitDamageText) {
    r.Field("attributeIcons", &HitDamageText::attributeIconSheet);
    r.Field("dispScaleH", &HitDamageText::dispScaleH);
    r.Field("dispScaleV", &HitDamageText::dispScaleV);
}

namespace {
// Unchanged values are not set again: a settled number then costs no transform updates.
void SetScale(engine::Transform* t, engine::Vector3 s) {
    if (t->LocalScale() != s) t->SetLocalScale(s);
}
void SetHeight(engine::Transform* t, float y) {
    const engine::Vector3 l = t->LocalPosition();
    if (l.y != y) t->SetLocalPosition({l.x, y, l.z});
}

engine::GameObject* ChildNamed(engine::Transform* root, const std::string& name) {
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

void HitDamageText::Awake() { Bind(); }

// Called from Awake and again from HitDamageSpriteStart, so a number can be started before its
// Awake has run. `bound_` is never reset: children added or renamed later are not found.
void HitDamageText::Bind() {
    if (bound_) return;
    bound_ = true;
    multipleDigitsDamageScript = gameObject()->GetComponent<MultipleDigitsDamage>();
    for (int p = 0; p < kPlaces; ++p) {
        topNumberObj[p] = ChildNamed(transform(), engine::StrCat("TopNumber", std::to_string(p)));
        buttomNumberObj[p] = ChildNamed(transform(), engine::StrCat("ButtomNumber", std::to_string(p)));
    }
    if (engine::GameObject* icon = ChildNamed(transform(), "AttackAttribute"))
        attackAttribute = icon->GetComponent<engine::SpriteRenderer>();
    attackAttributeName = EffectManeger::SharedSpriteSheet(attributeIconSheet);
}

void HitDamageText::Start() {
    if (engine::GameObject* cam = engine::Find("TapEffectObjCamera"))
        _TapEffectObjCamera = cam->GetComponent<engine::Camera>();
}

void HitDamageText::HitDamageSpriteStart(engine::GameObject* target, float x, float y, engine::Camera* mainCamera,
                                         engine::GameObject* /*canvas*/, int attribute, int64_t damage,
                                         float distanceScale) {
    // Must come first, as the icon and the digits below are reached through the references it
    // fills.
    Bind();
    dispTime = kDisplayTime;
    animDispTime = 0;
    targetObj = target;
    offsetX = x;
    offsetY = y;
    disScale = distanceScale;
    dispDamage = damage;
    _mainCamera = mainCamera;
    // A hit without an attribute keeps the icon of the number shown before.
    if (attribute >= 0 && attribute < static_cast<int>(attackAttributeName.size()))
        if (engine::SpriteRenderer* icon = attackAttribute.Get()) icon->sprite = attackAttributeName[attribute];
    if (MultipleDigitsDamage* digits = multipleDigitsDamageScript.Get()) digits->MultipleDigitsSetSprite(damage);
    isStart = true;
}

void HitDamageText::UpdateMe(const EffectCameraView* shared, const engine::Camera* sharedMain,
                             const engine::Camera* sharedView) {
    if (!isStart) return;
    // A target that is gone leaves the number where it was.
    if (engine::GameObject* target = targetObj.Get()) {
        // Looked up again as long as the reference is empty, for a camera that did not exist yet
        // at Start.
        if (!_TapEffectObjCamera)
            if (engine::GameObject* cam = engine::Find("TapEffectObjCamera"))
                _TapEffectObjCamera = cam->GetComponent<engine::Camera>();
        engine::Camera* main = _mainCamera.Get();
        engine::Camera* view = _TapEffectObjCamera.Get();
        if (main && view) {
            const engine::Vector3 p = target->transform()->Position() + engine::Vector3{offsetX, offsetY, 0};
            // The shared projection holds only for the two cameras it was built from. A number
            // with any other pair computes its own.
            const engine::Vector3 at = shared && main == sharedMain && view == sharedView
                                           ? shared->Project(p)
                                           : EffectManeger::EffectCameraProjection(*main, *view, p);
            if (transform()->LocalPosition() != at) transform()->SetLocalPosition(at);
        }
    }
    const float dt = engine::Time::DeltaTime();
    dispTime -= dt;
    // Tested after the subtraction, so the last frame hides the number instead of drawing it. It
    // is shrunk to nothing and moved far away but stays active, ready for the next start.
    if (dispTime < 0) {
        isStart = false;
        transform()->SetLocalScale(workVectorZero);
        transform()->SetLocalPosition(workVector20000);
        return;
    }
    const bool landscape = engine::Screen::Width() > engine::Screen::Height();
    SetScale(transform(), (landscape ? dispScaleH : dispScaleV) * disScale);
    NumberAnim(dt);
}

// Animates the digit places, each made of a top and a bottom object, with the place's own wait
// from `numAnimWait`.
void HitDamageText::NumberAnim(float dt) {
    animDispTime += dt;
    const float t = animDispTime;
    for (int p = 0; p < kPlaces; ++p) {
        const float w = numAnimWait[p];
        // Goes from scale 4 down to 1 and stays there through the clamp. With a wait of 0, a time
        // of 0.1 s gives 4 - 3 * 0.4 = 2.8, and 1 is reached at 0.25 s.
        const float a = 4.0f + (1.0f - 4.0f) * std::clamp((t + w) * 4.0f, 0.0f, 1.0f);
        animScale = {a, a, 1};
        engine::GameObject* top = topNumberObj[p].Get();
        engine::GameObject* bottom = buttomNumberObj[p].Get();
        if (top) SetScale(top->transform(), animScale);
        if (bottom) SetScale(bottom->transform(), animScale);
        // Until its wait is over a place only changes scale; its height is left alone.
        if (t <= w) continue;
        if (t < w + animEndTime) {
            if (top)
                top->transform()->SetLocalPosition(top->transform()->LocalPosition() + engine::Vector3{0, 0.15f, 0});
            if (bottom)
                bottom->transform()->SetLocalPosition(bottom->transform()->LocalPosition() +
                                                      engine::Vector3{0, 0.15f, 0});
        } else {
            // Fixed end heights, so a place settles at the same spot however many frames its climb
            // took.
            if (top) SetHeight(top->transform(), 0.15f);
            if (bottom) SetHeight(bottom->transform(), -0.15f);
        }
    }
}
