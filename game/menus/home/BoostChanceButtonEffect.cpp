/*
 * Flips the button's two text lines between a pair of captions at moments when the canvas group it
 * watches is almost transparent, so the change itself is hardly seen. Start looks up the shared
 * objects and arms a countdown; Update does the rest frame by frame, and leaves early while
 * BoostChansDisp::BoostRuns reports a boost.
 */
#include "game/menus/home/BoostChanceButtonEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/menus/home/BoostChansDisp.h"

ENGINE_REGISTER(BoostChanceButtonEffect) {
    r.Field("timerCanvas", &BoostChanceButtonEffect::timerCanvasPath);
    r.Field("boostString", &BoostChanceButtonEffect::boostStringPath);
    r.Field("jpString", &BoostChanceButtonEffect::jpStringPath);
}

void BoostChanceButtonEffect::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    if (engine::GameObject* o = engine::Find("TranslattionManeger"))
        translattionManeger = o->GetComponent<TranslattionManeger>();
    dispFlag = true;
    dispTime = 1;
}

void BoostChanceButtonEffect::Update() {
    if (BoostChansDisp::BoostRuns(gameMasterBaclCoardScript.Get())) return;
    dispTime -= engine::Time::DeltaTime();
    const engine::CanvasGroup* timer = engine::ObjectPath::Lazy(this, timerCanvas, timerCanvasPath);
    // The countdown restarts at 1 and must fall below 0.3, so about 0.7 seconds pass between
    // swaps. Without it, each frame of one low-alpha phase would flip the caption again.
    if (!timer || timer->alpha >= 0.1f || dispTime >= 0.3f) return;
    dispTime = 1;
    const bool wasShown = dispFlag;
    dispFlag = !dispFlag;
    TranslattionManeger* tr = translattionManeger.Get();
    const char* jp = wasShown ? "タップしてね!" : "ブーストチャンス";
    if (engine::Text* t = engine::ObjectPath::Lazy(this, boostString, boostStringPath))
        t->SetText(wasShown ? "TAP HERE" : "BOOST CHANCE");
    if (engine::Text* t = engine::ObjectPath::Lazy(this, jpString, jpStringPath))
        t->SetText(tr ? tr->TranslationMessageToLocalDouble(jp) : std::string(jp));
}
