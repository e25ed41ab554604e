/*
 * Translates SDL events into the engine's input events and holds them until the engine asks.
 * Handle queues them in pending_ as the window's event loop delivers them, and Poll later replays
 * them into the engine's feed. Beside the queue it remembers which keys, mouse buttons and fingers
 * are down, so that ReleaseAll can let go of them when something else takes over the input.
 * Positions leave here in drawable pixels with y counted from the bottom, so SetWindowSize has to
 * follow each change of the window.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <algorithm>

#include "engine/backend/sdl/SdlKeyMap.h"
#include "engine/core/Log.h"

namespace engine {

SdlInput::~SdlInput() { CloseController(); }

// Event fields change meaning with the type: id is a finger slot, a mouse button or an enum value
// to cast back, position also carries wheel steps and the screen size, and down doubles as the yes
// or no for a connected pad, a touch screen or a mouse.
void SdlInput::Poll(InputFeed& feed, const InputPollInfo&) {
    for (const InputEvent& e : pending_.Take()) {
        switch (e.type) {
            case InputEvent::Type::TouchDown: feed.TouchDown(e.id, e.position); break;
            case InputEvent::Type::TouchMove: feed.TouchMove(e.id, e.position); break;
            case InputEvent::Type::TouchUp: feed.TouchUp(e.id, e.position); break;
            case InputEvent::Type::TouchCancel: feed.TouchCancel(e.id); break;
            case InputEvent::Type::MouseMove: feed.MouseMove(e.position); break;
            case InputEvent::Type::MouseButton: feed.MouseButton(e.id, e.down); break;
            case InputEvent::Type::MouseWheel: feed.MouseWheel(e.position); break;
            case InputEvent::Type::Key: feed.Key(static_cast<KeyCode>(e.id), e.down); break;
            case InputEvent::Type::PadButton: feed.PadButton(static_cast<GamepadButton>(e.id), e.down); break;
            case InputEvent::Type::PadAxis: feed.PadAxis(static_cast<GamepadAxis>(e.id), e.value); break;
            case InputEvent::Type::PadConnected: feed.PadConnected(e.down); break;
            case InputEvent::Type::Screen:
                feed.ScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
                break;
            case InputEvent::Type::TouchScreen: feed.SetTouchScreen(e.down); break;
            case InputEvent::Type::MousePresent: feed.SetMousePresent(e.down); break;
        }
    }
}

// Sizes are held at 1 or more, so FromWindow never divides by zero.
void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
    pending_.ScreenSize(drawableWidth_, drawableHeight_);
}

void SdlInput::SetTouchScreen(bool hasTouchScreen) {
    touchScreen_ = hasTouchScreen;
    pending_.SetTouchScreen(hasTouchScreen);
    pending_.SetMousePresent(true);
}

// Keeps one controller at a time and does nothing while one is open. Devices that fail to open are
// passed over for the next.
void SdlInput::OpenFirstController() {
    if (pad_ || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            pad_ = c;
            // Opening takes a device index, but removal events carry the instance id, so that id
            // is stored for the comparison in Handle.
            padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            pending_.PadConnected(true);
            Log::Info("input: game controller '", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?", "'");
            return;
        }
    }
}

void SdlInput::CloseController() {
    if (!pad_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    pending_.PadConnected(false);
}

// Scales window units to drawable pixels and flips y. With a 1280x720 window over a 2560x1440
// drawable, (100, 50) becomes (200, 1440 - 100) = (200, 1340).
Vector2 SdlInput::FromWindow(float x, float y) const {
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

// SDL gives fingers as fractions of the window from the top left, so no window size is needed:
// (0.25, 0.25) on 2560x1440 becomes (640, 1080).
Vector2 SdlInput::FromNormalised(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// Maps SDL's finger id to a small number that stays the same until the finger lifts. With allocate
// false an unknown finger gives -1 and is not recorded.
int SdlInput::FingerSlot(SDL_FingerID id, bool allocate) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free number, as phones hand out finger ids.
    int slot = 0;
    // Tries 0, 1, 2 and so on until no finger holds the number; with 0 and 2 taken it stops at 1.
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (const auto& [k, v] : fingers_)
            if (v == slot) taken = true;
        if (!taken) break;
    }
    fingers_[id] = slot;
    return slot;
}

// Returns true for the event types it knows, even when the event itself is dropped, and false for
// the rest.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            const auto k = sdlkeys::FromScancode(e.key.keysym.scancode);
            if (!k) return true;
            const bool down = e.type == SDL_KEYDOWN;
            // Remembered so that ReleaseAll can send the matching key up.
            keysDown_[static_cast<int>(*k)] = down;
            pending_.Key(*k, down);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (touchScreen_ && e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger already counts
            pending_.MouseMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (touchScreen_ && e.button.which == SDL_TOUCH_MOUSEID) return true;
            int b = -1;
            // SDL numbers the middle button before the right one, while the engine gets left 0,
            // right 1, middle 2. Other buttons are dropped.
            if (e.button.button == SDL_BUTTON_LEFT) b = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) b = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) b = 2;
            if (b < 0) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The press lands where the button event says, even without a motion before it.
            pending_.MouseMove(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            pending_.MouseButton(b, down);
            // One bit for each held button: left then right gives 1, then 3, and releasing left
            // leaves 2.
            mouseButtonsDown_ = down ? (mouseButtonsDown_ | (1 << b)) : (mouseButtonsDown_ & ~(1 << b));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports the opposite sign; multiplying by -1 restores the
            // usual direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            pending_.MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch pads report fingers too; only a screen's fingers are touches.
            // (SDL answers the device type only while its video part runs.)
            if (SDL_WasInit(SDL_INIT_VIDEO) &&
                SDL_GetTouchDeviceType(e.tfinger.touchId) == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
                return true;
            const Vector2 p = FromNormalised(e.tfinger.x, e.tfinger.y);
            if (e.type == SDL_FINGERDOWN) {
                // Only a finger going down gets a slot. Motion or lift of an unknown finger, such
                // as one ReleaseAll has already cancelled, is ignored below.
                pending_.TouchDown(FingerSlot(e.tfinger.fingerId, true), p);
            } else if (e.type == SDL_FINGERMOTION) {
                const int slot = FingerSlot(e.tfinger.fingerId, false);
                if (slot >= 0) pending_.TouchMove(slot, p);
            } else {
                const int slot = FingerSlot(e.tfinger.fingerId, false);
                if (slot >= 0) pending_.TouchUp(slot, p);
                // The slot is freed after the touch up is queued, so the next finger can take the
                // number.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenFirstController(); return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Only the removal of the open controller matters. Another one still attached then
            // takes its place.
            if (pad_ && e.cdevice.which == padId_) {
                CloseController();
                OpenFirstController();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto b = sdlkeys::FromControllerButton(e.cbutton.button))
                pending_.PadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const auto a = sdlkeys::FromControllerAxis(e.caxis.axis);
            if (!a) return true;
            // The axis runs from -32768 to 32767, so the lowest value divides to slightly below -1
            // and has to be clamped.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // SDL's sticks point down for positive y; the engine's point up.
            if (*a == GamepadAxis::LeftY || *a == GamepadAxis::RightY) v = -v;
            if (*a == GamepadAxis::LeftTrigger || *a == GamepadAxis::RightTrigger) v = std::max(v, 0.0f);
            pending_.PadAxis(*a, v);
            return true;
        }
        default: return false;
    }
}

// Lets go of everything held, as if the player had lifted their hands, and forgets it, so a second
// call has nothing more to release.
void SdlInput::ReleaseAll() {
    // Presses not yet seen are dropped; what the device is (size, pads) still counts.
    InputFeed kept;
    for (const InputEvent& e : pending_.Take()) {
        using T = InputEvent::Type;
        if (e.type == T::Screen) kept.ScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
        else if (e.type == T::TouchScreen) kept.SetTouchScreen(e.down);
        else if (e.type == T::MousePresent) kept.SetMousePresent(e.down);
        else if (e.type == T::PadConnected) kept.PadConnected(e.down);
    }
    pending_ = std::move(kept);
    // The releases go in after the kept device events. Each key still marked as down gets one key
    // up; keys already released are skipped.
    for (auto& [k, down] : keysDown_)
        if (down) pending_.Key(static_cast<KeyCode>(k), false);
    keysDown_.clear();
    for (int b = 0; b < 3; ++b)
        if (mouseButtonsDown_ & (1 << b)) pending_.MouseButton(b, false);
    mouseButtonsDown_ = 0;
    // Fingers are cancelled instead of lifted, so the game does not take the end of the touch for
    // a tap.
    for (const auto& [id, slot] : fingers_) pending_.TouchCancel(slot);
    fingers_.clear();
}

}  // namespace engine
