/*
 * Loops a small animation by letting two methods start each other: TurnRight and TurnLeft each
 * build a new Sequence whose completion callback calls the other. Awake begins the chain, and
 * punchingF, read at each step, chooses scaling or rotating.
 */
#include "game/menus/home/HelpBoardBudImageAnim.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(HelpBoardBudImageAnim) { r.Field("punchingF", &HelpBoardBudImageAnim::punchingF); }

namespace {
constexpr float kTurnPause = 1.0f;
constexpr float kTurnTime = 0.25f;
constexpr float kPunchPause = 1.5f;
constexpr float kPunchTime = 0.2f;
}  // namespace

// Each step starts the next when it completes; the steps stop with the badge.
void HelpBoardBudImageAnim::Awake() {
    myRect = engine::RectTransform::Of(transform());
    TurnRight();
}

void HelpBoardBudImageAnim::TurnRight() {
    // The callback holds a Ref instead of this, so a completion after the component is gone simply
    // ends the chain.
    engine::Ref<HelpBoardBudImageAnim> self(this);
    auto next = [self] {
        if (HelpBoardBudImageAnim* a = self.Get()) a->TurnLeft();
    };
    seq = engine::Sequence::Create();
    if (punchingF) {
        seq.AppendInterval(kPunchPause).Append(engine::Tween::Scale(transform(), punchSize, kPunchTime));
    } else {
        // Relative turns add to the current angle, so the default -25 here and +25 in TurnLeft
        // cancel out over a cycle.
        seq.AppendInterval(kTurnPause).Append(engine::Tween::LocalRotate(transform(), rightTurn, kTurnTime).Relative());
    }
    seq.OnComplete(next);
}

void HelpBoardBudImageAnim::TurnLeft() {
    engine::Ref<HelpBoardBudImageAnim> self(this);
    auto next = [self] {
        if (HelpBoardBudImageAnim* a = self.Get()) a->TurnRight();
    };
    seq = engine::Sequence::Create();
    if (punchingF) {
        // No pause here: a pulse lasts 1.5 + 0.2 + 0.2 = 1.9 seconds.
        seq.Append(engine::Tween::Scale(transform(), punchSize2, kPunchTime));
    } else {
        seq.AppendInterval(kTurnPause).Append(engine::Tween::LocalRotate(transform(), leftTurn, kTurnTime).Relative());
    }
    seq.OnComplete(next);
}
