/*
 * Drives a ScrollRect with scripted pointer moves, direct velocities, a scrollbar and a template,
 * and judges it by where its content ends up. The fixture hangs a 1600 px column from the top of a
 * 400 px view, so the content's anchored y runs from 0 at the top to 1200 at the bottom, while the
 * normalised position runs the other way, from 1 to 0. Movement over time is observed by stepping
 * frames between actions and checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/resources/LogCapture.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

// A 400 x 400 view at (100, 100) over a 400 x 1600 column whose top starts at the view's top.
class ScrollRectTest : public test::UIFixture {
protected:
    ScrollRectTest() {
        view = Box("View", canvas, 100, 100, 400, 400);
        view->gameObject()->AddComponent<RectMask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Made without an image, so a press inside the view lands on the view's own image. Box
        // anchors things at the lower left; the four calls below replace that with a top anchor
        // and top pivot, which makes the anchored y equal to the distance scrolled.
        content = Box("Content", view->gameObject(), 0, 0, 400, 1600, false);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1600});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->horizontal = false;
        // Records the reported positions so that tests can look at the latest one; the step that
        // follows runs a first frame with the content in place.
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v); });
        Step();
    }
    float Y() const { return content->AnchoredPosition().y; }
    RectTransform* view;
    RectTransform* content;
    ScrollRect* scroll;
    std::vector<Vector2> changes;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTopToBottom) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // showing the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 1200.0f);
    // A quarter from the bottom is three quarters from the top: 0.75 * 1200 = 900.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Y(), 900.0f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-6f);
    Step();
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.25f, 1e-6f);
    // Content smaller than the view: the position reads 0 or 1, never divides by zero.
    content->SetSizeDelta({0, 100});
    EXPECT_TRUE(std::isfinite(scroll->verticalNormalizedPosition()));
}

TEST_F(ScrollRectTest, InertiaCarriesAFlingAndSettles) {
    driver->Drag({300, 150}, {300, 450}, 6);  // a quick upward fling of 300 px
    // Taken right after the release, as the reference that the later frames must pass for inertia
    // to show.
    const float released = Y();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 1000.0f);
    Step(10);
    EXPECT_GT(Y(), released + 50);           // kept moving after the finger left
    EXPECT_LT(scroll->velocity().y, speed);  // and slowing down
    Step(600);
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));  // settled
    const float settled = Y();
    EXPECT_GE(settled, 0.0f);
    EXPECT_LE(settled, 1200.0f + 0.01f);  // within bounds after any spring back
    // A few more frames prove that the content is at rest, and not just passing through the
    // allowed range.
    Step(10);
    EXPECT_FLOAT_EQ(Y(), settled);

    scroll->SetVelocity({0, 800});
    Step();
    scroll->StopMovement();
    // Read after the stop, so the check covers further drift and not the distance already moved.
    const float stopped = Y();
    Step(5);
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, ElasticPullsBackAndClampedNeverLeaves) {
    // Pull the top edge 200 px down past its limit: rubber banding lets it move less than the finger.
    driver->Press({300, 400});
    // A short first move, then a long one of 390 - 200 = 190 px. The content starts at its top
    // limit, so it must go below 0 yet lag behind even the second move.
    driver->MoveTo({300, 390});
    driver->MoveTo({300, 200});
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -190.0f);
    driver->Release();
    Step(120);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
    EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));

    // The same downward pull must now leave the content at 0. The velocity is tried separately,
    // since -5000 pushes past the same limit without a pointer.
    scroll->movementType = MovementType::Clamped;
    driver->Drag({300, 400}, {300, 100}, 5);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
    scroll->SetVelocity({0, -5000});
    Step(30);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrives) {
    RectTransform* bar = Box("Bar", canvas, 520, 100, 20, 400);
    RectTransform* area = Box("SlidingArea", bar->gameObject(), 0, 0, 20, 400, false);
    // With zero size delta the handle covers exactly the span between its anchors, so its length
    // can follow the scrollbar's size.
    RectTransform* handle = Box("Handle", area->gameObject(), 0, 0, 0, 0);
    auto* sb = bar->gameObject()->AddComponent<Scrollbar>();
    // Puts value 1 at the top, in line with the normalised position, where 1 also means the top.
    sb->SetDirection(ScrollbarDirection::BottomToTop);
    sb->SetHandleRect(handle);
    scroll->SetVerticalScrollbar(sb);
    Step();
    // The visible share of the content, 400 / 1600. On the 400 px track that is a 100 px handle
    // with 300 px left to travel, which is the divisor used in the drag check below.
    EXPECT_FLOAT_EQ(sb->size(), 0.25f);
    EXPECT_FLOAT_EQ(sb->value(), 1.0f);
    sb->SetValue(0.5f);
    // Half of the 1200 px range, expected straight after the value is set, with no frame in
    // between.
    EXPECT_FLOAT_EQ(Y(), 600.0f);
    // Dragging the handle (now in the middle, 150..250 of the track) down by 100 px moves a third.
    driver->Drag({530, 300}, {530, 200}, 4);
    EXPECT_NEAR(sb->value(), 0.5f - 100.0f / 300.0f, 1e-4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), sb->value(), 1e-4f);
}

TEST_F(ScrollRectTest, TemplatesNameTheirPartsByPath) {
    // Created before the template is instantiated, so that messages about references that find no
    // object are there to be counted.
    test::LogCapture log;
    Resources::Get().AddMemory("UI/TestList", Resources::Kind::Template, R"({
        "name": "List", "rect": {"sizeDelta": [300, 300]},
        "components": [{"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport",
                        "horizontal": false, "movementType": "Clamped"}],
        "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "RectMask"}, {"type": "Image"}],
                      "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                               "pivot": [0.5, 1], "sizeDelta": [0, 900]},
                                    "components": [{"type": "Toggle", "group": "../../Group"}]},
                                   {"name": "Group", "components": [{"type": "ToggleGroup"}]}]}]})");
    GameObject* list = Instantiate("UI/TestList", canvas->transform());
    ASSERT_NE(list, nullptr);
    auto* s = list->GetComponent<ScrollRect>();
    EXPECT_EQ(s->content(), list->transform()->Find("Viewport/Content"));
    EXPECT_EQ(s->viewport(), list->transform()->Find("Viewport"));
    EXPECT_EQ(s->movementType, MovementType::Clamped);
    // Content and Group both sit below Viewport, so looking them up from the list by bare name
    // relies on Find reaching past direct children.
    auto* toggle = list->transform()->Find("Content")->gameObject()->GetComponent<Toggle>();
    EXPECT_EQ(toggle->group(), list->transform()->Find("Group")->gameObject()->GetComponent<ToggleGroup>());
    EXPECT_EQ(log.Count("no object"), 0u);
    s->SetVerticalNormalizedPosition(0);
    // The content is 900 high in a 300 high viewport, so the bottom is at 900 - 300 = 600.
    EXPECT_FLOAT_EQ(s->content()->AnchoredPosition().y, 600.0f);
    Resources::Get().ClearMemory();
    Template::ClearCache();
}

}  // namespace
}  // namespace engine
