#pragma once
// What the detail boards share: their managers, the detail code that opens them,
// and showing and hiding their parts through their canvas groups.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/EquipOptionManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/flow/GameMaster.h"

class DetailMenuGroups {
public:
    // The managers every detail board reads, through the flow master and the save
    // manager's object; the translation table by name.
    template <class Board>
    static void LinkManagers(Board& b, const ManegerLinks& links) {
        if (engine::GameObject* o = links.Find("GameMaster")) {
            b.gameMasterScript = o->GetComponent<GameMaster>();
            b.gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
        }
        links.Link(b.translattionManegerScript, "TranslattionManeger");
        if (GameMaster* hub = b.gameMasterScript.Get()) {
            b.audioManegerScript = hub->audioManegerScript;
            b.ItemManegerScript = hub->ItemManegerScript;
            b.saveManegerScript = hub->saveManegerScript;
            b.levelManegerScript = hub->levelManegerScript;
            b.uiManegerScript = hub->uiManegerScript;
        }
        if (SaveManeger* save = b.saveManegerScript.Get())
            b.equipOptionManegerScript = save->gameObject()->GetComponent<EquipOptionManeger>();
    }

    // A detail code of 1 to 8 read for the weapon-and-armour boards: 3 and 6 show the
    // equipped entry, 4, 5, 7 and 8 an add-status entry; the weapon page is 1, 3, 4
    // and 5. False for any other code, which opens nothing.
    static bool ReadDetailCode(int code, bool& equipFlag, bool& shuffleFlag, bool& weaponPage) {
        if (code < 1 || code > 8) return false;
        if (code == 3 || code == 6) {
            equipFlag = true;
            shuffleFlag = false;
        } else if (code == 4 || code == 5 || code == 7 || code == 8) {
            equipFlag = false;
            shuffleFlag = true;
        }
        weaponPage = code == 1 || code == 3 || code == 4 || code == 5;
        return true;
    }

    // Alpha, interactable and touch-catching at once.
    static void Show(engine::GameObject* o, bool shown) {
        engine::CanvasGroup* g = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
        if (!g) return;
        engine::Tween::Kill(g);
        g->alpha = shown ? 1.0f : 0.0f;
        g->interactable = shown;
        g->blocksRaycasts = shown;
    }
    // Only the alpha, tweened.
    static void Fade(engine::GameObject* o, float alpha, float seconds) {
        engine::CanvasGroup* g = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
        if (!g) return;
        engine::Tween::Fade(
            g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
    }
    // The alpha tweened and the touches on or off at once.
    static void FadeTouch(engine::GameObject* o, float alpha, float seconds, bool touches) {
        Fade(o, alpha, seconds);
        if (engine::CanvasGroup* g = o ? o->GetComponent<engine::CanvasGroup>() : nullptr) {
            g->interactable = touches;
            g->blocksRaycasts = touches;
        }
    }
    static void Scale(engine::GameObject* o, float to, float seconds) {
        if (o) engine::Tween::Scale(o->transform(), engine::Vector3{to, to, to}, seconds);
    }
};
