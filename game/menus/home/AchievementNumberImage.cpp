/*
 * Fills the two texts of a page counter and fades it in. Start looks up both texts, writes the
 * total once and starts the fade. Update then rewrites the current number from the board's
 * newAchievementIndex every frame, so code that moves that index does not have to call anything
 * here.
 */
#include "game/menus/home/AchievementNumberImage.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/ui/SystemMessageBox.h"
#include "game/ui/SystemMessageManeger.h"

ENGINE_REGISTER(AchievementNumberImage) { r.Field("ResultFlag", &AchievementNumberImage::ResultFlag); }

namespace {
engine::Text* TextBelow(engine::Transform* root, const char* name) {
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

void AchievementNumberImage::Start() {
    nowNumber = TextBelow(transform(), "nowNumber");
    totalNumber = TextBelow(transform(), "totalNumber");
    if (engine::GameObject* hub = engine::Find("GameMaster")) board = hub->GetComponent<BlackBoard>();
    int total = 0;
    // In the result box the total counts all queued messages, not just achievements, because there
    // the board's index is a page of that queue.
    if (ResultFlag) {
        if (const SystemMessageManeger* queue = SystemMessageBox::FindQueue())
            total = static_cast<int>(queue->systemMessageText.size());
    } else if (engine::GameObject* o = engine::Find("SaveManeger")) {
        if (auto* save = o->GetComponent<SaveManeger>()) total = save->NewAwardCountCheck();
    }
    if (engine::Text* t = totalNumber.Get()) t->SetText(std::to_string(total));
    StartRoutine(FadeIn());
}

engine::Routine AchievementNumberImage::FadeIn() {
    co_await engine::Wait(0.5);
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>())
        engine::Tween::Fade(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, 0.5f);
}

void AchievementNumberImage::Update() {
    const BlackBoard* b = board.Get();
    engine::Text* t = nowNumber.Get();
    // The index counts from 0 and the display from 1, so index 0 shows "1". Widening before the
    // addition keeps the + 1 from overflowing an int.
    if (b && t) t->SetText(std::to_string(static_cast<long long>(b->newAchievementIndex) + 1));
}
