#pragma once
// The input state of one engine, refreshed first thing every frame: the
// installed sources are polled into the feed, the events become touches with
// phases, key/mouse/gamepad edges and named axes and buttons, and then the
// gesture layers route the touches. Input (the static API) reads this.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/GestureRouter.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSettings.h"
#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    static constexpr int kOrder = -1000;

    InputSystem();
    int Order() const override { return kOrder; }
    void BeginFrame() override;
    void SceneUnloaded() override { gestures_.Clear(); }

    // Sources are polled in the order they were added.
    void AddSource(std::shared_ptr<InputSource> source);
    void RemoveSource(const InputSource* source);
    void ClearSources() { sources_.clear(); }
    // Events pushed here directly are read at the start of the next frame.
    InputFeed& Feed() { return feed_; }

    const InputSettings& Settings() const { return settings_; }
    void SetSettings(InputSettings s);
    // Reads settings/input again (after the resource folder was set, or edited).
    void ReloadSettings() { SetSettings(InputSettings::Load()); }

    const std::vector<Touch>& Touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;

    bool Key(KeyCode k) const { return Get(keys_, static_cast<int>(k)).held; }
    bool KeyDown(KeyCode k) const { return Get(keys_, static_cast<int>(k)).down; }
    bool KeyUp(KeyCode k) const { return Get(keys_, static_cast<int>(k)).up; }
    bool AnyKey() const;
    bool AnyKeyDown() const;

    bool MouseButton(int b) const { return b >= 0 && b < 3 && mouse_[b].held; }
    bool MouseButtonDown(int b) const { return b >= 0 && b < 3 && mouse_[b].down; }
    bool MouseButtonUp(int b) const { return b >= 0 && b < 3 && mouse_[b].up; }
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseScrollDelta() const { return scrollDelta_; }

    bool PadButton(GamepadButton b) const { return Get(pad_, static_cast<int>(b)).held; }
    bool PadButtonDown(GamepadButton b) const { return Get(pad_, static_cast<int>(b)).down; }
    bool PadButtonUp(GamepadButton b) const { return Get(pad_, static_cast<int>(b)).up; }
    float PadAxis(GamepadAxis a) const;
    bool PadConnected() const { return padConnected_; }

    // Named axes and buttons; an unknown name is logged once and reads 0/false.
    float Axis(const std::string& name) const;
    float AxisRaw(const std::string& name) const;
    bool Button(const std::string& name) const;
    bool ButtonDown(const std::string& name) const;
    bool ButtonUp(const std::string& name) const;
    void ResetInputAxes();

    // Escape on a keyboard, the device's back key, or a gamepad's back button.
    bool BackKeyReleased() const {
        return KeyUp(KeyCode::Escape) || KeyUp(KeyCode::Back) || PadButtonUp(GamepadButton::Back);
    }
    bool TouchScreen() const { return touchScreen_; }
    bool MousePresent() const { return mousePresent_; }

    GestureRouter& Gestures() { return gestures_; }

private:
    struct Edge {
        bool held = false, down = false, up = false;
    };
    template <size_t N>
    static const Edge& Get(const std::array<Edge, N>& a, int i) {
        static const Edge none;
        return i >= 0 && static_cast<size_t>(i) < N ? a[static_cast<size_t>(i)] : none;
    }
    struct AxisState {
        float value = 0;     // the eased keyboard/button part
        float raw = 0;       // GetAxisRaw
        float reported = 0;  // GetAxis
    };
    struct ButtonState {
        Edge edge;
    };

    void StartFrame();
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e, double now);
    bool ApplyTouch(InputEvent::Type type, int finger, Vector2 p, double now, bool fromMouse);
    static bool SetEdge(Edge& e, bool down, bool& transitioned);
    void MirrorMouseFromTouches();
    void UpdateAxes(float dt);
    void UpdateButtons();
    void Unknown(const std::string& what, const std::string& name) const;

    std::vector<std::shared_ptr<InputSource>> sources_;
    InputFeed feed_;
    std::vector<InputEvent> carry_;
    InputSettings settings_;

    std::vector<Touch> touches_;
    std::vector<int> fingersTransitioned_;
    std::array<Edge, KeyCodeCount> keys_{};
    std::array<bool, KeyCodeCount> keysTransitioned_{};
    std::array<Edge, 3> mouse_{};
    std::array<bool, 3> mouseTransitioned_{};
    std::array<Edge, GamepadButtonCount> pad_{};
    std::array<bool, GamepadButtonCount> padTransitioned_{};
    std::array<float, GamepadAxisCount> padAxes_{};
    Vector2 mousePosition_{0, 0};
    Vector2 scrollDelta_{0, 0};
    bool padConnected_ = false;
    bool touchScreen_ = false;
    bool mousePresent_ = false;

    std::unordered_map<std::string, AxisState> axisState_;
    std::vector<ButtonState> buttonState_;  // parallel to settings_.buttons

    GestureRouter gestures_;
};

}  // namespace engine
