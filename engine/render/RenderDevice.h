#pragma once
// Where frames are drawn. The render system builds the frame's RenderList
// from the world and hands both over; the windowed backend's GL device draws
// them (and the UI of the world), the headless device only counts.
#include <cstdint>
#include <vector>

namespace engine {

class RenderList;
class World;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual const char* Name() const = 0;
    // The size of the screen (back buffer) this frame, in pixels.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawScene(World& world, const RenderList& list) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame as RGBA bytes, top row first; false when it cannot be read.
    virtual bool ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace engine
