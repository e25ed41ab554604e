/*
 * Fills in the panel once, in Start, from the two boost counters on BlackBoard: it switches on one
 * of two caption objects, sets the second-language line and colours the three lamp images. Nothing
 * here runs again later, so a counter that changes afterwards does not alter what is shown.
 */
#include "game/menus/home/BoostChanceText.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(BoostChanceText) {
    r.Field("TextENBoost2", &BoostChanceText::TextENBoost2Path);
    r.Field("TextENBoost3", &BoostChanceText::TextENBoost3Path);
    r.Field("jpText", &BoostChanceText::jpTextPath);
    r.Field("RestCounterImage1", &BoostChanceText::RestCounterImage1Path);
    r.Field("RestCounterImage2", &BoostChanceText::RestCounterImage2Path);
    r.Field("RestCounterImage3", &BoostChanceText::RestCounterImage3Path);
}

void BoostChanceText::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    if (engine::GameObject* o = engine::Find("TranslattionManeger"))
        translattionManeger = o->GetComponent<TranslattionManeger>();
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!board) return;
    TranslattionManeger* tr = translattionManeger.Get();
    // Sets both caption objects on each call, so exactly one is asked to be active. Without a
    // translator the Japanese text is shown as it is.
    auto show = [&](bool sp) {
        if (engine::GameObject* o = engine::ObjectPath::Lazy(this, TextENBoost2, TextENBoost2Path)) o->SetActive(sp);
        if (engine::GameObject* o = engine::ObjectPath::Lazy(this, TextENBoost3, TextENBoost3Path)) o->SetActive(!sp);
        const char* jp = sp ? "SP獲得×2" : "バトルランクA以上";
        if (engine::Text* t = engine::ObjectPath::Lazy(this, jpText, jpTextPath))
            t->SetText(tr ? tr->TranslationMessageToLocal(jp) : std::string(jp));
    };
    // BoostChanceSPgetDouble takes precedence if both counters are set. With both at 0 no caption
    // is touched and count keeps its initial 0, which turns all lamps to offColor.
    if (board->BoostChanceSPgetDouble != 0) {
        count = board->BoostChanceSPgetDouble;
        show(true);
    } else if (board->BoostChanceBattleRandUp != 0) {
        count = board->BoostChanceBattleRandUp;
        show(false);
    }
    if (count < 0 || count > 3) return;
    const std::array<engine::Image*, 3> lamps = {
        engine::ObjectPath::Lazy(this, RestCounterImage1, RestCounterImage1Path),
        engine::ObjectPath::Lazy(this, RestCounterImage2, RestCounterImage2Path),
        engine::ObjectPath::Lazy(this, RestCounterImage3, RestCounterImage3Path)};
    // A count of 2 gives lamps 0 and 1 onColor and lamp 2 offColor.
    for (int i = 0; i < 3; ++i)
        if (lamps[i]) lamps[i]->SetColor(i < count ? onColor : offColor);
}
