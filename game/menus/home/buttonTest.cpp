/*
 * Listens to the button on its own object from start, and each click ends in one log line.
 */
#include "game/menus/home/buttonTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER(buttonTest) { r.Method("test", &buttonTest::test); }

void buttonTest::Start() {
    auto* button = gameObject()->GetComponent<engine::Button>();
    if (!button) return;
    // The listener checks this Ref at click time instead of relying on a bare pointer.
    engine::Ref<buttonTest> self(this);
    button->onClick.AddListener([self] {
        if (buttonTest* probe = self.Get()) probe->test();
    });
}

void buttonTest::test() { engine::Log::Info(kClickLine); }
