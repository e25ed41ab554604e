/*
 * Converts the scroll position of the ScrollRect on its own object into a world index and stores
 * it as GameMaster's selection. Start hooks the view's change event, so the selection follows
 * while the view moves.
 */
#include "game/menus/home/BattleWorldSelectScrollView.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"

ENGINE_REGISTER(BattleWorldSelectScrollView) {
    r.Method("ScrollViewPosition", &BattleWorldSelectScrollView::ScrollViewPosition);
}

void BattleWorldSelectScrollView::Start() {
    PGrect = gameObject()->GetComponent<engine::ScrollRect>();
    gameMasterObj = engine::Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    // The listener checks this Ref before each call instead of keeping a bare pointer.
    engine::Ref<BattleWorldSelectScrollView> self(this);
    if (engine::ScrollRect* view = PGrect.Get())
        view->onValueChanged.AddListener([self](engine::Vector2) {
            if (BattleWorldSelectScrollView* s = self.Get()) s->ScrollViewPosition();
        });
}

// Splits 0..1 into count equal parts. With four worlds the pages rest at 0, 1/3, 2/3 and 1, giving
// 0, 1, 2 and 4, the last cut to 3. No worlds or a non-finite position gives 0.
int BattleWorldSelectScrollView::WorldAt(float x, int count) {
    if (count <= 0 || !std::isfinite(x)) return 0;
    // An elastic overshoot reads past either end: it still shows the end page.
    const double k = std::trunc(static_cast<double>(x) * count);
    // Limited while still a double, since casting a value outside int's range is undefined.
    int world = k < 0 ? 0 : k > count ? count : static_cast<int>(k);
    if (world >= count) world = count - 1;
    return world;
}

void BattleWorldSelectScrollView::ScrollViewPosition() {
    engine::ScrollRect* view = PGrect.Get();
    GameMaster* hub = gameMasterScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!view || !hub || !save) return;
    hub->selectWorldValue = static_cast<float>(WorldAt(view->horizontalNormalizedPosition(), save->selectWorldMaxCnt));
}
