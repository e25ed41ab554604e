/*
 * Turns a horizontal scroll position into an achievement index and publishes it on the board.
 * Start resets the index to 0; NewAchievementSelectNo reads the position and the award count
 * afresh on each call and has IndexAt combine them. The page counter and the trophy stand poll the
 * board for the result.
 */
#include "game/menus/home/AchievementSelectScrollView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumericCast.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/menus/home/PageScrollRect.h"

ENGINE_REGISTER(AchievementSelectScrollView) {
    r.Method("NewAchievementSelectNo", &AchievementSelectScrollView::NewAchievementSelectNo);
}

namespace {
BlackBoard* Board() {
    engine::GameObject* hub = engine::Find("GameMaster");
    return hub ? hub->GetComponent<BlackBoard>() : nullptr;
}
}  // namespace

void AchievementSelectScrollView::Start() {
    PGrect = gameObject()->GetComponent<PageScrollRect>();
    if (BlackBoard* board = Board()) board->newAchievementIndex = 0;
}

int AchievementSelectScrollView::IndexAt(float x, int count) {
    // Splits 0..1 into `count` equal bands: with 5 entries, 0.5 gives 2.5 and so index 2, while
    // 1.0 gives 5, which is brought back to 4 below.
    int index = engine::TruncToIntClamped<int>(static_cast<double>(x) * count);
    // The very end of the last page (and an overscroll past it) is still the last entry;
    // an overscroll before the first is the first.
    if (index >= count) index = count - 1;
    // Has to follow the upper limit: with a count of 0 that step yields -1, and this one turns it
    // into 0.
    return index < 0 ? 0 : index;
}

void AchievementSelectScrollView::NewAchievementSelectNo() {
    const PageScrollRect* view = PGrect.Get();
    engine::GameObject* saveObj = engine::Find("SaveManeger");
    SaveManeger* save = saveObj ? saveObj->GetComponent<SaveManeger>() : nullptr;
    if (!view || !save) return;
    const int count = save->NewAwardCountCheck();
    const float x = view->horizontalNormalizedPosition();
    engine::Log::Info("max No ", count);
    // The same product without the limits, kept only to log when IndexAt had to correct it.
    const int raw = engine::TruncToIntClamped<int>(static_cast<double>(x) * count);
    const int index = IndexAt(x, count);
    if (index != raw) engine::Log::Info("数値超えた Yo ", raw);
    engine::Log::Info("select No ", index);
    if (BlackBoard* board = Board()) board->newAchievementIndex = index;
}
