#pragma once
// A face of the program: how frames are paced, where input comes from and where
// pictures and sound go. Headless and windowed backends implement it; a phone
// port would add one more.
#include <string>

namespace engine {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    virtual bool IsHeadless() const = 0;
    // Installs the backend's services (input source, audio device, renderer, ...) into the engine.
    virtual bool Init(Engine& engine) = 0;
    // Pumps platform events; false once the user asked to close.
    virtual bool PumpEvents(Engine& engine) = 0;
    // Real seconds the coming frame covers (headless: exactly 1/60).
    virtual float FrameDelta(Engine& engine) = 0;
    // Shows the frame and paces to the target frame rate.
    virtual void Present(Engine& engine) = 0;
    // Writes the last frame to a PNG file; false when it cannot.
    virtual bool Screenshot(Engine& engine, const std::string& path) = 0;
    virtual void Shutdown(Engine& engine) = 0;
};

}  // namespace engine
