// The damage-number ring and its 50 pooled numbers.
#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Screen.h"
#include "game/fx/EffectCameraView.h"
#include "game/fx/EffectManeger.h"
#include "game/fx/HitDamageText.h"

void EffectManeger::PLayerHitDamageQueSet(int64_t damage, float offset, engine::GameObject* enemyObj, int attribute) {
    // No overflow test: with more than 49 numbers between two drains the newest win.
    PLayerHitDamage& slot = pLayerHitDamageQueBufferSprite[hitDamegeQueIndex];
    slot.damage = damage;
    slot.offset = offset;
    slot.enemyObj = enemyObj;
    slot.attribute = attribute;
    hitDamegeQueIndex = (hitDamegeQueIndex + 1) % damegePartsCnt;
}

void EffectManeger::HitDamegeTextObjInit() {
    if (!hitDamageSpritePrefab) {
        engine::Log::Once(engine::LogLevel::Error, "EffectManeger.numbers",
                          "EffectManeger: no damage-number template \"Prefab/Effect/HitsDamageMultipleSprite\"");
        return;
    }
    for (int i = 0; i < damegePartsCnt; ++i) {
        // Numbers of an earlier play that nobody removed would otherwise stay in the world for good.
        if (engine::GameObject* old = hitDamageSpriteObj[i].Get()) engine::Destroy(old);
        engine::GameObject* o = hitDamageSpritePrefab->Instantiate(world());
        SetEffectLayer(o);
        o->transform()->SetLocalPosition({20000, 20000, 20000});
        o->transform()->SetLocalScale({0, 0, 0});
        hitDamageSpriteObj[i] = o;
        hitDamageSpriteBuffer[i] = o->GetComponent<HitDamageText>();
    }
}

void EffectManeger::HitDamageScaleCameraDistanceCalc(float cameraHeight) {
    const bool landscape = engine::Screen::Width() > engine::Screen::Height();
    const float s = landscape ? scalewH : scalewV;
    camYChk = s;
    scaleWork = 1.0f + (0.3f - 1.0f) * std::clamp((cameraHeight - s) / s, 0.0f, 1.0f);
}

void EffectManeger::DrainDamageNumbers() {
    engine::Camera* main = _mainCamera.Get();
    while (hitDamegeCnt != hitDamegeQueIndex) {
        const PLayerHitDamage& slot = pLayerHitDamageQueBufferSprite[hitDamegeCnt];
        // The object of the slot's index shows it, also when it still shows an older number.
        if (engine::GameObject* o = hitDamageSpriteObj[hitDamegeCnt].Get()) {
            if (o->transform()->LocalScale() != workV3One) o->transform()->SetLocalScale(workV3One);
            if (HitDamageText* number = hitDamageSpriteBuffer[hitDamegeCnt].Get())
                number->HitDamageSpriteStart(slot.enemyObj.Get(), 0, slot.offset, main, nullptr, slot.attribute,
                                             slot.damage, scaleWork);
        }
        hitDamegeCnt = (hitDamegeCnt + 1) % damegePartsCnt;
    }
}

void EffectManeger::AdvanceDamageNumbers() {
    // One projection for every number of the frame: they are drawn by the same two cameras.
    // The manager's effect camera is the numbers' "TapEffectObjCamera".
    engine::Camera* main = _mainCamera.Get();
    engine::Camera* tap = _camera.Get();
    std::optional<EffectCameraView> view;
    for (int i = 0; i < damegePartsCnt; ++i) {
        HitDamageText* number = hitDamageSpriteBuffer[i].Get();
        if (!number || !number->isStart) continue;
        if (!view && main && tap) view.emplace(*main, *tap);
        number->UpdateMe(view ? &*view : nullptr, main, tap);
    }
}
