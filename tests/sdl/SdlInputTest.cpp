// SDL events as engine input: keys by physical position, the mouse and touches
// in pixels from the bottom left of the drawable, the controller's sticks with
// +y up, and what a full-window advert takes away.
#include "engine/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlKeyMap.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::InputEvent;
using engine::KeyCode;
using T = InputEvent::Type;

// The lookups return optionals, so a code with no engine counterpart gives an empty result instead
// of some other key.
TEST(SdlKeyMapTest, KeysButtonsAndAxesMapToEngineCodes) {
    using namespace engine::sdlkeys;
    // The rows take both ends of the runs, such as A and Z or F1 and F12, so a shifted range shows
    // up. The zeros have their own rows because SDL numbers 0 after 9, both on the main row and on
    // the keypad.
    const std::pair<int, KeyCode> keys[] = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, KeyCode::Back},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    };
    for (const auto& [sc, k] : keys)
        EXPECT_EQ(FromScancode(sc), k) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
    EXPECT_FALSE(FromScancode(SDL_SCANCODE_CAPSLOCK).has_value());
    // A negative number is no scancode and must come back empty too.
    EXPECT_FALSE(FromScancode(-1).has_value());

    EXPECT_EQ(FromControllerButton(SDL_CONTROLLER_BUTTON_A), GamepadButton::A);
    EXPECT_EQ(FromControllerButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), GamepadButton::DPadRight);
    EXPECT_EQ(FromControllerButton(SDL_CONTROLLER_BUTTON_START), GamepadButton::Start);
    EXPECT_FALSE(FromControllerButton(SDL_CONTROLLER_BUTTON_MISC1).has_value());
    EXPECT_EQ(FromControllerAxis(SDL_CONTROLLER_AXIS_LEFTY), GamepadAxis::LeftY);
    EXPECT_EQ(FromControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), GamepadAxis::RightTrigger);
    // SDL_CONTROLLER_AXIS_MAX is the number of axes, one past the last real one.
    EXPECT_FALSE(FromControllerAxis(SDL_CONTROLLER_AXIS_MAX).has_value());
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A HiDPI window: 640x360 points on 1280x720 pixels.
        input.SetWindowSize(640, 360, 1280, 720);
        input.SetTouchScreen(false);
        // Setting the size queues a Screen event; it is thrown away here so that the tests count
        // only the events they cause.
        Drain();
    }
    // Hands over what was queued since the last call, in order, through a fresh feed. What is held
    // down is remembered across calls, which the release test relies on.
    std::vector<InputEvent> Drain() {
        engine::InputFeed feed;
        input.Poll(feed, {});
        return feed.Take();
    }
    engine::SdlInput input;
};

TEST_F(SdlInputTest, MouseLandsInDrawablePixelsFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 60;
    EXPECT_TRUE(input.Handle(e));
    const auto ev = Drain();
    ASSERT_EQ(ev.size(), 2u);
    // A press first moves the pointer to its own position, so one SDL event becomes two.
    EXPECT_EQ(ev[0].type, T::MouseMove);
    EXPECT_FLOAT_EQ(ev[0].position.x, 200);
    // Two pixels to a point: 60 points from the top are 120 pixels, which leaves 600 from the
    // bottom.
    EXPECT_FLOAT_EQ(ev[0].position.y, 720 - 120);
    EXPECT_EQ(ev[1].type, T::MouseButton);
    // SDL counts the left button as 1, the engine as 0.
    EXPECT_EQ(ev[1].id, 0);
    EXPECT_TRUE(ev[1].down);
}

TEST_F(SdlInputTest, KeysIgnoreRepeatsAndOtherEventsAreNotInput) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    input.Handle(e);
    // The same key-down again, now marked as the repeat SDL sends while a key is held; only the
    // first may arrive.
    e.key.repeat = 1;
    input.Handle(e);
    auto ev = Drain();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, T::Key);
    EXPECT_EQ(ev[0].id, static_cast<int>(KeyCode::Escape));

    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    // The false result tells the caller that the event was not consumed, and nothing is queued for
    // it.
    EXPECT_FALSE(input.Handle(other));
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndTheirMouseEchoIsDropped) {
    input.SetTouchScreen(true);
    Drain();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 123456;
    // SDL gives finger positions as fractions of the window from the top left: 0.25 of 1280 is x
    // 320, and 0.25 of 720 is 180 from the top, so y 540.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    input.Handle(e);
    e.tfinger.fingerId = 999;
    // The first finger is still down, so this one gets number 1.
    input.Handle(e);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 123456;
    input.Handle(e);
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 55;
    input.Handle(e);  // takes the freed number 0 again
    // SDL can repeat a touch as a mouse event under this special mouse id; passing it on would
    // count one tap twice.
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    input.Handle(echo);

    const auto ev = Drain();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].type, T::TouchDown);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_FLOAT_EQ(ev[0].position.x, 320);
    EXPECT_FLOAT_EQ(ev[0].position.y, 540);
    EXPECT_EQ(ev[1].id, 1);
    EXPECT_EQ(ev[2].type, T::TouchUp);
    EXPECT_EQ(ev[2].id, 0);
    EXPECT_EQ(ev[3].type, T::TouchDown);
    EXPECT_EQ(ev[3].id, 0);
}

TEST_F(SdlInputTest, SticksPointUpAndTriggersStayPositive) {
    struct Case {
        Uint8 axis;
        Sint16 value;
        GamepadAxis want;
        float expected;
    };
    // SDL's stick y grows downwards, so its sign is turned. Turning -32768 / 32767 gives slightly
    // more than 1, hence the clamp; the trigger is only scaled, to about 0.5.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, GamepadAxis::LeftY, -1.0f},    // pushed down
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, GamepadAxis::RightY, 1.0f},  // pushed up, clamped
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384, GamepadAxis::LeftTrigger, 16384.0f / 32767.0f},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = c.axis;
        e.caxis.value = c.value;
        input.Handle(e);
        const auto ev = Drain();
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].id, static_cast<int>(c.want));
        EXPECT_FLOAT_EQ(ev[0].value, c.expected);
    }
}

TEST_F(SdlInputTest, ReleaseAllLetsGoOfWhatIsHeldAndDropsUnseenPresses) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    input.Handle(key);
    Drain();  // the game has seen Space go down
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    input.Handle(press);                      // not seen yet
    input.SetWindowSize(800, 600, 800, 600);  // neither is the new size
    // Space needs a release event because its press was already delivered, while the queued click
    // can simply vanish. The queued size has to stay, or the engine would go on with the old one.
    input.ReleaseAll();

    bool sawSize = false, sawSpaceUp = false;
    for (const InputEvent& e : Drain()) {
        EXPECT_FALSE(e.down) << "no press survives: event type " << static_cast<int>(e.type);
        // A Screen event carries the new size in its position field.
        if (e.type == T::Screen) sawSize = e.position == engine::Vector2{800, 600};
        if (e.type == T::Key && e.id == static_cast<int>(KeyCode::Space)) sawSpaceUp = true;
    }
    EXPECT_TRUE(sawSize);
    EXPECT_TRUE(sawSpaceUp);
}

}  // namespace
