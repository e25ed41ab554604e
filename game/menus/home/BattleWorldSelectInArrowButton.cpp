/*
 * Turns a click on an arrow button into a scroll message to the page view's object. Start finds
 * the view and hooks the button; pushMethod then picks the direction, and both directions go
 * through Push, which drops pushes that come too soon.
 */
#include "game/menus/home/BattleWorldSelectInArrowButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER(BattleWorldSelectInArrowButton) {
    r.Field("scrollObj", &BattleWorldSelectInArrowButton::scrollObjPath);
    r.Field("pushMethod", &BattleWorldSelectInArrowButton::pushMethod);
    r.Method("RightScrollButtonPush", &BattleWorldSelectInArrowButton::RightScrollButtonPush);
    r.Method("LeftScrollButtonPush", &BattleWorldSelectInArrowButton::LeftScrollButtonPush);
}

void BattleWorldSelectInArrowButton::Start() {
    // Dated 1.3 s back, beyond the push interval, so the first push works at once.
    startTime = static_cast<float>(engine::Time::GameTime()) - 1.3f;
    // The page view is another part of the same menu.
    if (!scrollObj && !scrollObjPath.empty()) scrollObj = engine::Find(scrollObjPath);
    // The listener holds a Ref instead of a bare pointer and checks it on each click.
    engine::Ref<BattleWorldSelectInArrowButton> self(this);
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            BattleWorldSelectInArrowButton* arrow = self.Get();
            if (!arrow) return;
            // Any other text in pushMethod makes the button do nothing.
            if (arrow->pushMethod == "RightScrollButtonPush") arrow->RightScrollButtonPush();
            else if (arrow->pushMethod == "LeftScrollButtonPush") arrow->LeftScrollButtonPush();
        });
}

void BattleWorldSelectInArrowButton::Push(const char* scroll) {
    const float now = static_cast<float>(engine::Time::GameTime());
    // After a push at 10.0 s, one at 10.3 s is dropped and one at 10.6 s goes through; a gap of
    // exactly half a second is still too short.
    if (now - startTime <= kPushInterval) return;
    if (engine::GameObject* view = scrollObj.Get()) view->SendMessage(scroll);
    // Dropped pushes don't get here, so fast clicking doesn't lengthen the wait.
    startTime = now;
}

void BattleWorldSelectInArrowButton::RightScrollButtonPush() { Push("RightScroll"); }
void BattleWorldSelectInArrowButton::LeftScrollButtonPush() { Push("LeftScroll"); }
