/*
 * Places a row of shots one at a time, each a step further along a line fixed when the object
 * starts. Start must run first, as it works out the origin and step that Update multiplies by the
 * running counter. Update waits out the start delay, then counts down the interval and makes at
 * most one shot a frame. The object's removal is scheduled at Start, so a short lifetime cuts the
 * row off even with shots left.
 */
#include "game/enemy/EnemyRangeWeaponAmmoSpown.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/TextUtil.h"
#include "engine/time/Time.h"
#include "game/fx/AudioManeger.h"

ENGINE_REGISTER(EnemyRangeWeaponAmmoSpown) {
    // A path that loads no template fails the field with a message, instead of leaving a spawner
    // that silently makes nothing.
    r.CustomField("ammoObj", [](EnemyRangeWeaponAmmoSpown& s, const nlohmann::json& j, std::string& err) {
        if (!j.is_string()) {
            err = "a template path";
            return false;
        }
        s.ammoObj = engine::Template::Load(j.get<std::string>());
        if (!s.ammoObj)
            err = engine::Log::Concat("no template \"", engine::TextUtil::Escape(j.get<std::string>()), "\"");
        return static_cast<bool>(s.ammoObj);
    });
    r.Field("startOffsetPos", &EnemyRangeWeaponAmmoSpown::startOffsetPos);
    r.CustomField("ammoCounter", [](EnemyRangeWeaponAmmoSpown& s, const nlohmann::json& j, std::string& err) {
        int n = 0;
        if (!engine::FromJson(j, n, err)) return false;
        if (n < 0 || n > EnemyRangeWeaponAmmoSpown::kMaxShots) {
            err = engine::Log::Concat("0 to ", EnemyRangeWeaponAmmoSpown::kMaxShots, " shots");
            return false;
        }
        s.ammoCounter = n;
        return true;
    });
    r.Field("distance", &EnemyRangeWeaponAmmoSpown::distance);
    r.Field("lifeTime", &EnemyRangeWeaponAmmoSpown::lifeTime);
    r.Field("startSpowntime", &EnemyRangeWeaponAmmoSpown::startSpowntime);
    r.Field("nextSpownTime", &EnemyRangeWeaponAmmoSpown::nextSpownTime);
    r.Field("directionCopy", &EnemyRangeWeaponAmmoSpown::directionCopy);
    r.Field("scaleDelta", &EnemyRangeWeaponAmmoSpown::scaleDelta);
    r.Field("originalScale", &EnemyRangeWeaponAmmoSpown::originalScale);
    r.Field("forwardOffset", &EnemyRangeWeaponAmmoSpown::forwardOffset);
    r.Field("hitSeName", &EnemyRangeWeaponAmmoSpown::hitSeName);
}

void EnemyRangeWeaponAmmoSpown::Awake() {
    nextSpownTimeWork = nextSpownTime;
    counter = 0;
    spownFlag = false;
}

// By the rule below 0.5 also becomes 1, while 1.5 is kept.
void EnemyRangeWeaponAmmoSpown::Start() {
    // A scale with no whole part (a template left at 0) means full size.
    if (std::trunc(originalScale) == 0) originalScale = 1;
    scaleW = originalScale;
    nextSpownTimeWork = nextSpownTime;
    // Origin and step are taken once, so turning or moving the spawner later doesn't bend the row.
    // Only the forward offset and a copied rotation follow its present facing.
    work1 = transform()->Position() + startOffsetPos;
    work2 = engine::math::Normalize(transform()->Forward()) * distance;
    if (engine::GameObject* o = engine::Find("AudioManeger")) audioManegerScript = o->GetComponent<AudioManeger>();
    engine::Destroy(gameObject(), lifeTime);
}

void EnemyRangeWeaponAmmoSpown::Update() {
    const float dt = engine::Time::DeltaTime();
    startSpowntime -= dt;
    if (startSpowntime < 0) spownFlag = true;
    if (!spownFlag) return;
    // The interval also runs before the first shot, so that one comes after the start delay plus
    // one interval.
    nextSpownTimeWork -= dt;
    if (!(nextSpownTimeWork < 0) || ammoCounter <= 0) return;
    // Restarts at the full interval without carrying the overshoot: at 0.1 s and frames of 0.04 s,
    // a shot comes every third frame, 0.12 s apart.
    nextSpownTimeWork = nextSpownTime;
    if (!ammoObj) return;
    // With a distance of 2 the shots stand 0, 2 and 4 units along the line, before the forward
    // offset.
    const engine::Vector3 at = work1 + work2 * static_cast<float>(counter) + transform()->Forward() * forwardOffset;
    engine::GameObject* shot =
        engine::Instantiate(*ammoObj, at, directionCopy ? transform()->Rotation() : engine::math::Identity());
    pref = shot;
    if (shot) shot->transform()->SetLocalScale({scaleW, scaleW, scaleW});
    if (shot && !hitSeName.empty())
        if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay(hitSeName, at);
    ++counter;
    --ammoCounter;
    // Applied after the shot is made, so the first has the original scale: 1 with a delta of 0.5
    // gives 1, 1.5, 2.
    scaleW += scaleDelta;
}
