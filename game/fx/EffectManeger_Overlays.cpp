// Enemy HP gauges and the radar, lock-on markers, blood souls, option effects,
// and hiding or removing the pooled overlays between plays and areas.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumericCast.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/fx/EffectCameraView.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/HitDamageText.h"
#include "game/player/controller.h"

namespace {
constexpr float kSoulSpeed = 18.0f;
// Compared with a squared distance, so no root is needed for the test: a soul counts as arrived
// within about 1.3 units, the root of 1.7.
constexpr float kSoulReachSquared = 1.7f;
constexpr float kMarkerSpin = 150.0f;  // degrees per second
}  // namespace

// --- Gauges and the radar ----------------------------------------------------------

void EffectManeger::MakeGaugeObjects() {
    // The old references are cleared before the template is tested. Without a template the slots
    // therefore end up empty, and DrawEnemyGauges skips the gauge of each while it still serves
    // the radar.
    for (int a = 0; a < enemyHpDispObjCnt; ++a) {
        // Gauges of an earlier reset that nobody removed would otherwise stay in the world for good.
        if (engine::GameObject* old = enemyHpDispObj[a].Get()) engine::Destroy(old);
        enemyHpDispObj[a] = nullptr;
        gaugeRenderers_[a] = nullptr;
        if (!enemyHpGageObj) continue;
        engine::GameObject* o = enemyHpGageObj->Instantiate(world());
        SetEffectLayer(o);
        o->SetActive(false);
        enemyHpDispObj[a] = o;
        // Kept beside the gauge under the same index, so drawing does not search the children in
        // each frame. It may be null, and DrawEnemyGauges then moves and scales the gauge without
        // choosing a sprite.
        gaugeRenderers_[a] = o->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    if (!enemyHpGageObj)
        engine::Log::Once(engine::LogLevel::Error, "EffectManeger.gauge",
                          "EffectManeger: no gauge template \"Prefab/Effect/EnemyHpGage\"; enemies show no HP");
}

// Only queues a request; DrawEnemyGauges shows it later and empties the queue. `hp` is a ratio, 1
// for full and 0 for none, not a number of points. The place in the queue picks the gauge object,
// so an enemy has no gauge of its own and has to ask again for each frame in which it wants to be
// shown.
void EffectManeger::EnemyHpGageSet(float hp, float x, float y, float z, float rotation, bool bossFlag) {
    if (enemyHpGageQueCnt >= kGaugeQueueSize) {
        engine::Log::Once(engine::LogLevel::Warning, "EffectManeger.gaugeQueue",
                          engine::Log::Concat("EffectManeger: more than ", kGaugeQueueSize,
                                              " gauge requests in one frame; the rest are dropped"));
        return;
    }
    enemyHpGageSpriteQueBuffer[enemyHpGageQueCnt++] = {hp, {x, y, z}, rotation, bossFlag};
}

// Pairs request `a` with gauge `a`. Since the same object can stand for another enemy in the next
// frame, its position, sprite and size are all set again here, and none may be carried over.
void EffectManeger::DrawEnemyGauges() {
    GameMaster* hub = gameMasterScript.Get();
    // FindCameras has to succeed before the two camera references below are dereferenced, so it
    // belongs in this condition.
    if (hub && hub->isGamePlay && FindCameras()) {
        const engine::Camera& main = *_mainCamera;
        const engine::Camera& view = *_camera;
        const EffectCameraView lens(main, view);
        const engine::Vector3 push = 10.0f * view.transform()->Forward();
        const float mainZ = main.transform()->Position().z;
        const int sprites = static_cast<int>(enemyHpGageSprite.size());
        for (int a = 0; a < enemyHpDispObjCnt; ++a) {
            engine::GameObject* gauge = enemyHpDispObj[a].Get();
            // Gauges beyond the number of requests are left over from a busier frame and are
            // switched off. With 3 requests, gauges 0 to 2 are drawn and those from 3 on are
            // hidden.
            if (a >= enemyHpGageQueCnt) {
                if (gauge) gauge->SetActive(false);
                continue;
            }
            hpGagew = enemyHpGageSpriteQueBuffer[a];
            // The main camera gives the screen point and the effect camera turns it back into a
            // world position below, so the gauge appears over the enemy although another camera
            // draws it.
            const engine::Vector3 d = lens.MainScreenPoint(hpGagew.hpPosition);
            // This is a difference in world z, not a depth along the camera's view: an enemy
            // counts as in front when its z is greater than the main camera's.
            const float clipZ = hpGagew.hpPosition.z - mainZ;
            const engine::Vector3 vp = main.ScreenToViewportPoint(d);
            // The margin of a tenth of the screen on each side keeps a gauge alive while its
            // centre is just outside and part of it may still be seen.
            const bool shown = clipZ > 0 && vp.x > -0.1f && vp.x < 1.1f && vp.y > -0.1f && vp.y < 1.1f;
            if (gauge && shown) {
                gauge->SetActive(true);
                gauge->transform()->SetPosition(lens.ViewWorldPoint(d + push) + engine::Vector3{0, 0, 150});
                if (engine::SpriteRenderer* r = gaugeRenderers_[a].Get(); r && sprites > 0) {
                    // A ratio outside 0..1 (an overkill, a heal past full) still picks a sprite.
                    float h = hpGagew.hp;
                    // Written as a negated comparison so that a NaN ratio also becomes 0; `h <
                    // 0.0f` would let it through to the index.
                    if (!(h >= 0.0f)) h = 0.0f;
                    if (h > 1.0f) h = 1.0f;
                    // Sprite 0 is the full gauge and higher indices are emptier. A ratio of 1
                    // gives 0, 0.5 gives 15.5 and so 15, and 0 gives 31. The clamp keeps a sheet
                    // with fewer than 32 sprites in range by repeating its last one.
                    const int index = engine::TruncToIntClamped<int>((1.0f - h) * 31.0f, 0, sprites - 1);
                    r->sprite = enemyHpGageSprite[static_cast<size_t>(index)];
                }
                gauge->transform()->SetLocalScale(hpGagew.bossFlag ? workV3Two : workV3One);
            } else if (gauge) {
                gauge->SetActive(false);
            }
            // The radar points at enemies far off screen, whether their gauge shows or not.
            const engine::Vector3 c = view.ScreenToViewportPoint(d);
            // The radar starts only a quarter of the screen beyond an edge. Between the gauge's
            // margin of 0.1 and this one an enemy has neither gauge nor radar mark.
            if (!(c.x > 1.25f || c.x < -0.25f || c.y > 1.25f || c.y < -0.25f)) continue;
            engine::ParticleSystem* radar = enemyRaderParticleSys.Get();
            engine::Transform* heroine = playerTransform.Get();
            if (!radar || !heroine) continue;
            // The direction on the ground, world x and z, becomes right and up on the screen; the
            // difference in height is ignored.
            const engine::Vector3 v = hpGagew.hpPosition - heroine->Position();
            engine::Vector3 r{v.x, v.z, 0};
            const float len = std::sqrt(r.x * r.x + r.y * r.y);
            // An enemy exactly above or below the heroine has no direction on the ground, and the
            // division by `len` would fail.
            if (!(len > 0)) continue;
            radar->startRotation = hpGagew.rotation;
            // Places the mark at a fixed distance whatever the enemy's: an offset of 3 in x and 4
            // in z has length 5 and becomes 0.6 and 0.8, then about 0.218 and 0.291 of the screen.
            r = r / len / 2.75f;
            const float w = static_cast<float>(engine::Screen::Width());
            const float h = static_cast<float>(engine::Screen::Height());
            // Viewport units are longer along the wider side. Shrinking that axis makes the marks
            // lie on a circle, not an ellipse: at 1920 by 1080 an x of 0.218 becomes about 0.123.
            if (w > h) r.x = r.x * h / w;
            else if (h > 0) r.y = r.y * w / h;
            r = r + raderOffset + 5.0f * view.transform()->Forward();
            // One particle system serves all enemies, so its rotation and position must both be
            // set before each Emit.
            radar->transform()->SetPosition(view.ViewportToWorldPoint(r));
            radar->Emit(1);
        }
    }
    // Requests live for one frame, drawn or not.
    enemyHpGageQueCnt = 0;
}

// --- Lock-on markers ----------------------------------------------------------------

void EffectManeger::MakeLockOnMarkers() {
    if (!enemyLockMarkerObj) {
        engine::Log::Error("EffectManeger: no lock-on marker template \"Prefab/EnemyLockOnMaker\"");
        return;
    }
    // Under the effect camera the markers' local positions are relative to the view, so x and y of
    // 0 mean its centre. Without that camera they hang on the manager.
    engine::Transform* parent = _camera ? _camera->transform() : transform();
    for (int i = 0; i < enemyLockMarkerIndexMax; ++i) {
        engine::GameObject* o = enemyLockMarkerObj->Instantiate(world(), parent);
        SetEffectLayer(o);
        o->transform()->SetLocalPosition({0, 0, 0});
        // Inactive means free: EnemyLockOnMakerSet looks for exactly this state.
        o->SetActive(false);
        enemyLockMarkerArray[i] = o;
        engine::Transform* turn = o->transform()->Find("EnemyLockOnMaker2");
        enemyLockMarkerArrayTurn[i] = turn ? turn->gameObject() : nullptr;
    }
}

// Claims the first inactive marker and returns its number, which the caller hands to
// EnemyLockOnMakerReset to release it. The result is -1 when no marker is free or none were made.
int EffectManeger::EnemyLockOnMakerSet() {
    int n = -1;
    for (int i = 0; i < enemyLockMarkerIndexMax && n < 0; ++i)
        if (engine::GameObject* o = enemyLockMarkerArray[i].Get(); o && !o->activeSelf()) n = i;
    if (n < 0) return -1;
    engine::GameObject* marker = enemyLockMarkerArray[n].Get();
    marker->SetActive(true);
    const float r = engine::Random::Range(0.0f, 1.5f);
    const float a = engine::Random::Range(0.0f, 360.0f);
    const engine::Vector3 start{r * std::sin(a), r * std::cos(a), 15};
    engine::Transform* t = marker->transform();
    t->SetLocalPosition(start);
    if (AudioManeger* audio = audioManegerScript.Get()) audio->EnemySEPlay("PowerUp78", start);
    if (engine::GameObject* turn = enemyLockMarkerArrayTurn[n].Get()) turn->transform()->SetLocalEulerAngles({0, 0, a});
    t->SetLocalScale({5, 5, 5});
    // Started together; where two drive one property the later one wins, so the
    // marker shrinks to 1 in 0.3 s and homes in on the centre over 4 s.
    engine::Tween::Scale(t, 7.0f, 0.1f);
    engine::Tween::Scale(t, 1.0f, 0.3f);
    engine::Tween::LocalMove(t, {-start.x, -start.y, 15}, 2.0f);
    engine::Tween::LocalMove(t, {0, 0, 15}, 4.0f);
    return n;
}

// Out-of-range numbers are ignored, so the -1 of a failed EnemyLockOnMakerSet can be passed in
// unchecked.
void EffectManeger::EnemyLockOnMakerReset(int num) {
    if (num < 0 || num >= enemyLockMarkerIndexMax) return;
    if (engine::GameObject* o = enemyLockMarkerArray[num].Get()) {
        // The move runs for up to 4 seconds. Left alive, it would go on pulling at the marker
        // after EnemyLockOnMakerSet had given it to another target.
        engine::Tween::Kill(o->transform());
        o->SetActive(false);
    }
}

void EffectManeger::TurnLockOnMarkers() {
    const float dt = engine::Time::DeltaTime();
    for (int i = 0; i < enemyLockMarkerIndexMax; ++i) {
        engine::GameObject* o = enemyLockMarkerArray[i].Get();
        engine::GameObject* turn = enemyLockMarkerArrayTurn[i].Get();
        if (!o || !turn || !o->activeSelf()) continue;
        engine::Vector3 e = turn->transform()->EulerAngles();
        e.z += kMarkerSpin * dt;
        turn->transform()->SetLocalEulerAngles(e);
    }
}

// --- Blood souls --------------------------------------------------------------------

void EffectManeger::BloodSoulEffectSet(engine::Vector3 position) {
    // Searches the ring once around, starting after the slot tried last. Living souls are stepped
    // over, never replaced; when all slots are alive the new soul is dropped.
    for (int n = 0; n < kBloodSouls; ++n) {
        BloodSoulEffect& s = bloodSoulEffectBuffer[bloodSoulEffectIndex];
        bloodSoulEffectIndex = (bloodSoulEffectIndex + 1) % kBloodSouls;
        if (s.life) continue;
        s.life = true;
        s.position = position;
        s.effectNo = NumberOf("ExpStar");
        return;
    }
}

// Souls fly to the heroine's attack marker, or to her own transform when there is no marker.
void EffectManeger::MoveBloodSouls() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform* target = nullptr;
    if (controller* heroine = playerScript.Get())
        if (engine::GameObject* marker = heroine->AttackMarkerObj.Get()) target = marker->transform();
    if (!target) target = playerTransform.Get();
    std::optional<EffectCameraView> view;
    for (BloodSoulEffect& s : bloodSoulEffectBuffer) {
        if (!s.life) continue;
        // Built for the first living soul and shared by the rest, so a frame without souls costs
        // no camera work.
        if (!view && FindCameras()) view.emplace(*_mainCamera, *_camera);
        const engine::Vector3 p = view ? view->Project(s.position) : s.position;
        // The effect is requested anew in each frame at the soul's current place. The soul itself
        // keeps a world position; only this request uses the projected one.
        EffectObjectSet(s.effectNo, p.x, p.y, p.z);
        // With no heroine to fly to, a soul has nowhere to go.
        if (!target) {
            s.life = false;
            continue;
        }
        const engine::Vector3 v = target->Position() - s.position;
        const float d2 = v.x * v.x + v.y * v.y + v.z * v.z;
        // At 60 frames per second a step is 18 / 60 = 0.3 units, well inside the reach of about
        // 1.3. The division cannot meet a zero length, as `d2` is above 1.7 here.
        if (d2 > kSoulReachSquared) s.position += v / std::sqrt(d2) * kSoulSpeed * dt;
        else s.life = false;
    }
}

// --- Option effects ------------------------------------------------------------------

void EffectManeger::OptionEffectSet(int number, engine::Vector3 localPosition, engine::Vector3 localEulerAngles,
                                    int parentFlag, engine::GameObject* parent, float lifetime) {
    if (number < 0 || number >= kOptionEffects || !OptionEffect[number]) {
        engine::Log::Once(engine::LogLevel::Warning, engine::Log::Concat("EffectManeger.option:", number),
                          engine::Log::Concat("EffectManeger: no option effect number ", number));
        return;
    }
    engine::GameObject* o = OptionEffect[number]->Instantiate(world());
    // Attached before the position and angles are set, so that both are read relative to the
    // parent.
    if (parentFlag == 1 && parent) o->transform()->SetParent(parent->transform(), false);
    o->transform()->SetLocalPosition(localPosition);
    o->transform()->SetLocalEulerAngles(localEulerAngles);
    engine::Destroy(o, lifetime);
}

// --- Hiding and removing the overlays ----------------------------------------------------

void EffectManeger::DestroyObjects(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    engine::Destroy(obj);
}

// Numbers and gauges are removed and their references emptied, so they stay away until
// HitDamegeTextObjInit and MakeGaugeObjects build new ones. Lock-on markers are only released and
// can be used again at once.
void EffectManeger::InfoPartsDestory() {
    for (int i = 0; i < damegePartsCnt; ++i) {
        DestroyObjects(hitDamageSpriteObj[i].Get());
        hitDamageSpriteObj[i] = nullptr;
        hitDamageSpriteBuffer[i] = nullptr;
    }
    for (int a = 0; a < enemyHpDispObjCnt; ++a) {
        DestroyObjects(enemyHpDispObj[a].Get());
        enemyHpDispObj[a] = nullptr;
        gaugeRenderers_[a] = nullptr;
    }
    for (int i = 0; i < enemyLockMarkerIndexMax; ++i) EnemyLockOnMakerReset(i);
}

// Keeps all objects for reuse. Numbers are hidden by scale, not by deactivating them, because
// DrainDamageNumbers brings them back by setting the scale and does not activate anything.
void EffectManeger::InfoPartsHide() {
    for (int i = 0; i < damegePartsCnt; ++i)
        if (engine::GameObject* o = hitDamageSpriteObj[i].Get()) o->transform()->SetLocalScale(workV3Zero);
    for (int a = 0; a < enemyHpDispObjCnt; ++a)
        if (engine::GameObject* o = enemyHpDispObj[a].Get()) o->SetActive(false);
    for (int i = 0; i < enemyLockMarkerIndexMax; ++i) EnemyLockOnMakerReset(i);
}
