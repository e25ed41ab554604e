#pragma once
// SDL events as engine input. The backend hands every SDL event to Handle while
// it pumps the queue; the input events are kept here until the input system
// polls at the start of the frame. Touch screens give fingers; without one the
// mouse stands in for finger 0 (the input system does that from the mouse
// calls). Positions go from SDL's window points (top left) to drawable pixels
// from the bottom left. The first game controller feeds the pad buttons and axes.
#include <SDL.h>

#include <unordered_map>

#include "engine/input/InputFeed.h"
#include "engine/input/InputSource.h"

namespace engine {

class SdlInput : public InputSource {
public:
    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Poll(InputFeed& feed, const InputPollInfo& info) override;

    // Window size in SDL points and the drawable size in pixels (they differ on HiDPI screens).
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Whether a touch screen is attached (touch pads do not count); tells the input system.
    void SetTouchScreen(bool hasTouchScreen);
    bool TouchScreen() const { return touchScreen_; }
    // Opens the first game controller, if any (call after SDL's controller subsystem is up).
    void OpenFirstController();
    void CloseController();

    // Translates one SDL event; true when it was input (and queued).
    bool Handle(const SDL_Event& e);
    // Drops what was queued and lets every held key, button and finger go
    // (the window lost its input to a full-window advert, or focus).
    void ReleaseAll();

    const InputFeed& Pending() const { return pending_; }

    // SDL window points (top left) and normalised touch positions in drawable pixels from the bottom left.
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromNormalised(float x, float y) const;

private:
    int FingerSlot(SDL_FingerID id, bool allocate);

    InputFeed pending_;
    std::unordered_map<SDL_FingerID, int> fingers_;
    std::unordered_map<int, bool> keysDown_;
    int mouseButtonsDown_ = 0;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    bool touchScreen_ = false;
    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
};

}  // namespace engine
