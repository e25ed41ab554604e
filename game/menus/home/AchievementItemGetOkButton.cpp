/*
 * Start resets the evaluated index and a routine waits for trophyViewStartFlag; after that Update
 * checks the shown award whenever the board's two indices differ, and sets the button's state
 * through Shown.
 */
#include "game/menus/home/AchievementItemGetOkButton.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(AchievementItemGetOkButton) {}

void AchievementItemGetOkButton::Start() {
    buttonCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (engine::GameObject* hub = engine::Find("GameMaster")) board = hub->GetComponent<BlackBoard>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    // kNoIndex is meant to match no listed award, so the first Update after the wait sees a
    // difference and evaluates.
    if (BlackBoard* b = board.Get()) b->oldAchievementIndex = kNoIndex;
    StartRoutine(WaitForList());
}

engine::Routine AchievementItemGetOkButton::WaitForList() {
    while (!board || !board->trophyViewStartFlag) co_await engine::NextFrame();
    startF = true;
}

// Clicks are allowed or blocked at once; only the alpha takes 0.2 seconds to follow.
void AchievementItemGetOkButton::Shown(bool usable) {
    engine::CanvasGroup* group = buttonCanvasGroup.Get();
    if (!group) return;
    group->interactable = usable;
    engine::Tween::Fade(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, usable ? 1.0f : 0.0f,
        kFadeTime);
}

void AchievementItemGetOkButton::Update() {
    BlackBoard* b = board.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!startF || !b || !save || b->newAchievementIndex == b->oldAchievementIndex) return;
    // Taken is tested before earned below, so an earned award whose reward is gone still hides the
    // button.
    const std::string key = save->NewAwardNameGet(b->newAchievementIndex);
    // An index outside the list names no award: nothing to take.
    if (key.empty() || save->AwardGetItemConditionCheck(key)) Shown(false);
    else Shown(save->AwardConditionCheck(key));
    // Marks this index as done, so the fade is not restarted every frame.
    b->oldAchievementIndex = b->newAchievementIndex;
}
