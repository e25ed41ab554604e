#include <gtest/gtest.h>

#include "engine/input/InputRaycaster.h"
#include "engine/backend/headless/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class UIHitTestTest : public test::UIFixture {};

TEST_F(UIHitTestTest, LaterSiblingsAndChildrenAreOnTop) {
    RectTransform* back = Box("Back", canvas, 100, 100, 300, 300);
    RectTransform* front = Box("Front", canvas, 200, 200, 300, 300);
    RectTransform* inner = Box("Inner", back->gameObject(), 10, 10, 50, 50);
    Step();
    EXPECT_EQ(HitAt({150, 300}), back->gameObject());
    EXPECT_EQ(HitAt({250, 250}), front->gameObject());
    EXPECT_EQ(HitAt({115, 115}), inner->gameObject());
    EXPECT_EQ(HitAt({50, 50}), nullptr);
    back->SetAsLastSibling();
    EXPECT_EQ(HitAt({250, 250}), back->gameObject());
    EXPECT_EQ(engine.System<UISystem>().RaycastAll({250, 250}).size(), 2u);
}

TEST_F(UIHitTestTest, CanvasGroupsTargetsMasksAndCanvasOrder) {
    RectTransform* under = Box("Under", canvas, 0, 0, 500, 500);
    RectTransform* panel = Box("Panel", canvas, 0, 0, 400, 400);
    RectTransform* label = Box("Label", panel->gameObject(), 0, 0, 100, 100, false);
    label->gameObject()->AddComponent<Text>()->raycastTarget = false;
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Step();
    EXPECT_EQ(HitAt({50, 50}), panel->gameObject());  // the text is no target: its panel is hit

    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt({50, 50}), under->gameObject());  // touches pass through the whole group
    RectTransform* solid = Box("Solid", panel->gameObject(), 200, 200, 50, 50);
    solid->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(HitAt({210, 210}), solid->gameObject());  // unless a group below ignores its parents
    group->blocksRaycasts = true;

    // A mask hides what lies outside it, even where a child sticks out.
    RectTransform* view = Box("View", canvas, 600, 100, 100, 100);
    view->gameObject()->AddComponent<RectMask>();
    RectTransform* row = Box("Row", view->gameObject(), 0, -50, 100, 300);
    EXPECT_EQ(HitAt({650, 150}), row->gameObject());
    EXPECT_EQ(HitAt({650, 300}), nullptr);

    // A canvas with a higher sorting order is hit first, whatever was created later.
    GameObject* popup = MakeCanvas("Popup", 5);
    RectTransform* dialog = Box("Dialog", popup, 0, 0, 100, 100);
    GameObject* hud = MakeCanvas("Hud", 1);
    Box("HudBox", hud, 0, 0, 100, 100);
    Step();
    EXPECT_EQ(HitAt({50, 50}), dialog->gameObject());
    popup->SetActive(false);
    EXPECT_EQ(HitAt({50, 50})->name(), "HudBox");
    hud->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitAt({50, 50}), panel->gameObject());
}

TEST_F(UIHitTestTest, WorldCanvasesAreHitThroughTheCameraRay) {
    // A camera at z = -100 looking along +z, one world unit per hundred pixels.
    InputRaycaster::SetScreenRay([](GameObject*, Vector2 p) -> std::optional<ScreenRay> {
        return ScreenRay{{p.x / 100.0f, p.y / 100.0f, -100.0f}, {0, 0, 1}};
    });
    GameObject* sign = engine.world().CreateGameObject("Sign");
    auto* c = sign->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    auto* rt = dynamic_cast<RectTransform*>(sign->transform());
    rt->SetSizeDelta({400, 200});
    rt->SetLocalPosition({5, 5, 20});
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});                 // 400 x 200 canvas units = 4 x 2 world units
    rt->SetLocalEulerAngles({0, 30, 0});                      // turned, so the ray meets it off its centre plane
    RectTransform* box = Box("Panel", sign, 0, 0, 200, 200);  // the left half
    Step();
    EXPECT_EQ(HitAt({450, 500}), box->gameObject());
    EXPECT_EQ(HitAt({550, 500}), nullptr);  // the right half has no graphic
    EXPECT_EQ(HitAt({450, 800}), nullptr);  // above the sign
    rt->SetLocalPosition({5, 5, -300});     // behind the camera
    EXPECT_EQ(HitAt({450, 500}), nullptr);
    InputRaycaster::SetScreenRay({});
}

TEST_F(UIHitTestTest, TwoFingersPressTwoButtonsAtOnce) {
    int left = 0, right = 0;
    Box("L", canvas, 0, 0, 100, 100)->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++left; });
    Box("R", canvas, 200, 0, 100, 100)->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++right; });
    driver->Script().AtFrame(driver->Script().NextFrame()).Tap({50, 50}, 3, 0);
    driver->Script().After(1).Tap({250, 50}, 1, 1);
    Step(5);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

}  // namespace
}  // namespace engine
