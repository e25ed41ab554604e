/*
 * Exercises buttons, toggles, sliders and event triggers, partly through simulated pointer input
 * and partly through direct calls. The controls are built on the fixture's canvas or from JSON
 * templates, and listeners record what fires into vectors, so the tests can check order and count
 * as well as final state. A receiver component registered by name stands at the far end of the
 * calls that templates describe.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {

// Receives calls that templates bind to control events.
class UITestReceiver : public Component {
public:
    void Hit() { ++hits; }
    // Keeps the values in order of arrival, so a test can see both what was passed and how often.
    void Volume(float v) { volumes.push_back(v); }
    // Both operations write to the same list, 1 for on and 0 for off, so the order between them
    // stays visible.
    void On() { switches.push_back(1); }
    void Off() { switches.push_back(0); }
    int hits = 0;
    std::vector<int> switches;
    std::vector<float> volumes;
};
// The strings given here are what a template's "method" entry refers to; renaming one means
// changing the templates in the tests below.
ENGINE_REGISTER(UITestReceiver) {
    r.Method("Hit", &UITestReceiver::Hit);
    r.Method("Volume", &UITestReceiver::Volume);
    r.Method("On", &UITestReceiver::On);
    r.Method("Off", &UITestReceiver::Off);
}

namespace {

class UIControlsTest : public test::UIFixture {
protected:
    // Box adds an image by default, which gives the pointer something to hit. The listener copies
    // the name, because the parameter is gone by the time a click arrives.
    Button* MakeButton(const std::string& name, float x, float y) {
        RectTransform* rt = Box(name, canvas, x, y, 200, 100);
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(UIControlsTest, ButtonClicksOnlyOnPressAndReleaseInside) {
    Button* ok = MakeButton("Ok", 100, 100);
    MakeButton("Cancel", 400, 100);
    Step();
    ASSERT_TRUE(driver->Click("Ok"));
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    clicks.clear();
    // Ok covers x 100 to 300 and Cancel 400 to 600, so the release lands on a different button
    // from the press, and neither may click.
    driver->Drag({150, 150}, {450, 150}, 4);  // pressed on Ok, released on Cancel
    EXPECT_TRUE(clicks.empty());
    driver->Drag({150, 150}, {180, 160}, 4);  // moving inside the button still clicks
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});

    clicks.clear();
    ok->SetInteractable(false);
    driver->Click("Ok");
    EXPECT_TRUE(clicks.empty());
    ok->SetInteractable(true);
    // The group sits on the canvas, above the button. The button's own flag is already true again,
    // so a blocked click here comes from the group alone.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->interactable = false;
    driver->Click("Ok");
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(ok->IsInteractable());
    // Interaction is restored first; otherwise the missing click after the cancel would prove
    // nothing.
    group->interactable = true;
    driver->Press(*driver->ScreenPointOf("Ok"));
    driver->Cancel();  // the system took the finger: no click
    EXPECT_TRUE(clicks.empty());
    ok->onClick.RemoveAllListeners();
    driver->Click("Ok");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIControlsTest, ButtonTintsItsGraphicByState) {
    Button* b = MakeButton("Tinted", 100, 100);
    // The three colours differ from one another, so a check cannot pass with the tint of a wrong
    // state.
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.disabledColor = {1, 1, 1, 0.25f};
    b->SetColors(colors);
    auto* image = b->gameObject()->GetComponent<Image>();
    Step();
    EXPECT_EQ(image->TintColor(), colors.normalColor);
    driver->Press({150, 150});
    EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image->TintColor(), colors.pressedColor);
    driver->Release();
    EXPECT_EQ(image->TintColor(), colors.normalColor);
    b->SetInteractable(false);
    EXPECT_EQ(image->TintColor(), colors.disabledColor);
    // The alpha that is drawn must carry the tint's 0.25, and not just the stored tint colour.
    EXPECT_FLOAT_EQ(image->DrawColor().a, 0.25f);
}

TEST_F(UIControlsTest, ButtonInsideAScrollViewDoesNotClickWhenDragged) {
    RectTransform* view = Box("View", canvas, 0, 0, 400, 400);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", view->gameObject(), 0, -800, 400, 1200);  // top edge at the view's top
    scroll->SetContent(content);
    scroll->horizontal = false;
    // The content starts at y -800, so a row at 800 inside it appears at the bottom of the view,
    // from 0 to 100, where the drag begins.
    RectTransform* row = Box("Row", content->gameObject(), 0, 800, 400, 100);
    row->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { clicks.push_back("Row"); });
    Step();
    driver->Drag({200, 50}, {200, 300}, 5);
    EXPECT_TRUE(clicks.empty());
    // The finger travels 250 px; asking for more than 200 leaves room for a part of the move that
    // the content does not follow.
    EXPECT_GT(content->AnchoredPosition().y, -800.0f + 200.0f);  // the content followed the finger up
}

TEST_F(UIControlsTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = Box("Toggle" + std::to_string(i), canvas, 100.0f + 150 * i, 100, 100, 100);
        RectTransform* mark = Box("Check" + std::to_string(i), rt->gameObject(), 25, 25, 50, 50);
        // The check mark lies over the middle of its toggle. Taking it out of hit testing lets a
        // click there reach the toggle's own image.
        mark->gameObject()->GetComponent<Image>()->raycastTarget = false;
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        t->SetGraphic(mark->gameObject()->GetComponent<Image>());
        // The state is set before the group and the listener are attached, so this setup adds
        // nothing to the recorded changes.
        t->SetIsOn(i == 0);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, i](bool on) { changes.emplace_back(i, on); });
        toggles.push_back(t);
    }
    Step();
    driver->Click("Toggle2");
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The order matters: the toggle that goes off reports before the one that goes on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    EXPECT_FLOAT_EQ(toggles[2]->graphic()->FadeAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(toggles[0]->graphic()->FadeAlpha(), 0.0f);
    changes.clear();
    driver->Click("Toggle2");  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(changes.empty());
    // Lifts the rule that one toggle stays on, so the same click that was ignored above now
    // switches the last one off.
    group->allowSwitchOff = true;
    driver->Click("Toggle2");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UIControlsTest, SliderReportsCodeSetValuesAndDrags) {
    // Track 100..500 on x; the handle slides in an area of the same width.
    RectTransform* track = Box("Slider", canvas, 100, 100, 400, 40);
    RectTransform* fillArea = Box("FillArea", track->gameObject(), 0, 0, 400, 40, false);
    RectTransform* fill = Box("Fill", fillArea->gameObject(), 0, 0, 0, 0);
    RectTransform* handleArea = Box("HandleArea", track->gameObject(), 0, 0, 400, 40, false);
    RectTransform* handle = Box("Handle", handleArea->gameObject(), 0, 0, 20, 0);
    // Box sets the pivot to the lower-left corner; centring it makes the middle of the handle, and
    // not its left edge, mark the value.
    handle->SetPivot({0.5f, 0.5f});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // Whole numbers turn 7.4 into 7, and the fill then takes 7 / 10 of the 400 px track, which is
    // 280.
    slider->SetValue(7.4f);
    EXPECT_EQ(values, std::vector<float>{7});
    EXPECT_FLOAT_EQ(fill->rect().width, 280.0f);
    slider->SetValue(7.2f);  // rounds to the same value: no event
    // Changes the value silently, so the count of events must still be one afterwards.
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(values.size(), 1u);
    // Out of range input is clamped to the maximum. It also moves the handle to the far end at x
    // 500, away from the press that follows.
    slider->SetValue(99);
    EXPECT_EQ(values.back(), 10.0f);
    Step();

    values.clear();
    // The track starts at x 100, so the press is at (200 - 100) / 400 = 0.25 of it, or 2.5 on a
    // scale of ten.
    driver->Press({200, 120});                 // a press on the track jumps there: 25 %
    EXPECT_EQ(values, std::vector<float>{3});  // 2.5 rounds half away from zero
    driver->MoveTo({420, 120});
    driver->Release();
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    // Value 8 lies at 100 + 0.8 * 400 = 420. The handle is 20 wide, so its left corner plus 10 is
    // its centre.
    EXPECT_FLOAT_EQ(handle->GetWorldCorners()[0].x + 10, 420.0f);
}

TEST_F(UIControlsTest, TemplateCallsAndEventTriggers) {
    // Created before the template, so the target name used there has an object to refer to.
    GameObject* receiver = engine.world().CreateGameObject("Receiver");
    auto* r = receiver->AddComponent<UITestReceiver>();
    // Covers both accepted forms of a binding, a single object for the click and an array for the
    // value change. The dynamic flag passes on the event's own value, which is why the receiver
    // gets 6 below.
    Resources::Get().AddMemory("UI/TestVolume", Resources::Kind::Template, R"({
        "name": "VolumeBoard",
        "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 100]},
        "components": [{"type": "Image"},
                       {"type": "Button", "onClick": {"target": "Receiver", "method": "Hit"}},
                       {"type": "Slider", "maxValue": 10, "value": 4,
                        "onValueChanged": [{"target": "Receiver", "method": "Volume", "dynamic": true}]}]})");
    GameObject* board = Instantiate("UI/TestVolume", canvas->transform());
    ASSERT_NE(board, nullptr);
    auto* slider = board->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);  // set by the template without an event
    EXPECT_TRUE(r->volumes.empty());
    slider->SetValue(6);
    EXPECT_EQ(r->volumes, std::vector<float>{6});
    board->GetComponent<Button>()->Press();
    EXPECT_EQ(r->hits, 1);
    Resources::Get().ClearMemory();
    Template::ClearCache();

    // The pad covers y 100 to 200, so the drag to y 250 ends outside it.
    RectTransform* pad = Box("Pad", canvas, 600, 100, 100, 100);
    auto* trigger = pad->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    trigger->AddListener(PointerEventType::PointerDown, [&](PointerEventData& e) {
        seen.push_back("down");
        EXPECT_EQ(e.position, (Vector2{650, 150}));
    });
    trigger->AddListener(PointerEventType::PointerUp, [&](PointerEventData&) { seen.push_back("up"); });
    trigger->AddListener(PointerEventType::BeginDrag, [&](PointerEventData&) { seen.push_back("begin"); });
    trigger->AddListener(PointerEventType::EndDrag, [&](PointerEventData&) { seen.push_back("end"); });
    Step();
    driver->Drag({650, 150}, {650, 250}, 3);
    // The pad still gets the release although the pointer has left it, and the up event comes
    // before the end of the drag.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "begin", "up", "end"}));
}

TEST_F(UIControlsTest, OneSwitchCallsItsOnAndItsOffOperation) {
    GameObject* receiver = engine.world().CreateGameObject("Receiver");
    auto* r = receiver->AddComponent<UITestReceiver>();
    // The "when" entry picks the state a call answers to, and 0 counts as false. Without that
    // filter both operations would run on either change, and the list would be longer than the
    // three entries expected.
    Resources::Get().AddMemory("UI/TestSwitch", Resources::Kind::Template, R"({
        "name": "Switch", "rect": {"sizeDelta": [100, 100]},
        "components": [{"type": "Toggle", "onValueChanged": [{"target": "Receiver", "method": "On", "when": true},
                                                             {"target": "Receiver", "method": "Off", "when": 0}]}]})");
    GameObject* sw = Instantiate("UI/TestSwitch", canvas->transform());
    ASSERT_NE(sw, nullptr);
    auto* toggle = sw->GetComponent<Toggle>();
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(r->switches, (std::vector<int>{1, 0, 1}));
    Resources::Get().ClearMemory();
    Template::ClearCache();

    PersistentCall call;
    std::string err;
    EXPECT_FALSE(FromJson(nlohmann::json::parse(R"({"method": "On", "when": "yes"})"), call, err));
    // The JSON has no target either, so checking that the message names "when" shows which entry
    // was refused.
    EXPECT_NE(err.find("when"), std::string::npos) << err;
}

}  // namespace
}  // namespace engine
