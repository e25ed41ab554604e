#pragma once
// Drives the UI of a running engine from a test through
// scripted input: it presses, drags and clicks objects by name or by screen
// pixel, stepping the engine one frame per input step, exactly as real touches
// would arrive. It installs its own ScriptedInput into the engine's InputSystem.
//
//   engine::Engine e;  ... build UI ...
//   engine::UITestDriver ui(e);
//   ui.Click("OkButton");            // press on frame 1, release on frame 2
//   ui.Drag({500, 300}, {500, 700}, 10);
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Engine;
class GameObject;
class ScriptedInput;

class UITestDriver {
public:
    explicit UITestDriver(Engine& engine, float frameTime = 1.0f / 60.0f);
    ~UITestDriver();
    UITestDriver(const UITestDriver&) = delete;
    UITestDriver& operator=(const UITestDriver&) = delete;

    ScriptedInput& Script() { return *script_; }
    void Step(int frames = 1);

    // The screen pixel at the centre of an object's rect (or of its position for
    // objects outside the UI); nullopt when there is no such active object.
    std::optional<Vector2> ScreenPointOf(const std::string& objectName) const;
    std::optional<Vector2> ScreenPointOf(const GameObject* obj) const;

    // Press, then release `holdFrames` frames later at the same point.
    bool Click(const std::string& objectName, int holdFrames = 1);
    void ClickAt(Vector2 p, int holdFrames = 1, int finger = 0);
    // Single steps, one frame each.
    void Press(Vector2 p, int finger = 0);
    void MoveTo(Vector2 p, int finger = 0);
    void Release(int finger = 0);
    void Cancel(int finger = 0);
    // Press at `from`, move in `frames` equal steps, release at `to`.
    void Drag(Vector2 from, Vector2 to, int frames, int finger = 0);
    bool DragObject(const std::string& objectName, Vector2 delta, int frames, int finger = 0);
    void Key(KeyCode k, int holdFrames = 1);

private:
    Engine& engine_;
    float frameTime_;
    std::shared_ptr<ScriptedInput> script_;
    std::map<int, Vector2> fingers_;
};

}  // namespace engine
