/*
 * Stands in for a drawing device by walking the render list and counting its contents. BeginFrame
 * resets the working values, DrawScene fills them and EndFrame publishes them, so the getters and
 * ReadPixels show the last finished frame even while another is under way.
 */
#include "engine/render/NullRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/Screen.h"

namespace engine {

void NullRenderDevice::BeginFrame(int width, int height) {
    current_ = Stats{};
    // A frame that ends without DrawScene therefore comes out black.
    pending_ = Color::Black();
    pendingWidth_ = std::max(width, 1);
    pendingHeight_ = std::max(height, 1);
}

void NullRenderDevice::DrawScene(World&, const RenderList& list) {
    pending_ = list.ScreenClearColor();
    for (const RenderList::Pass& pass : list.passes) {
        // The camera callbacks still run around each pass, so code hooked to them behaves as it
        // would with drawing. They must stay on either side of the counting.
        if (pass.camera) pass.camera->onPreRender.Invoke();
        ++current_.passes;
        if (pass.target) {
            ++current_.renderTexturePasses;
            ++pass.target->frameCount;
        }
        current_.lights += static_cast<int>(pass.lights.size());
        for (const auto* items : {&pass.opaque, &pass.blended})
            for (const RenderList::Item& item : *items) {
                switch (item.kind) {
                    case RenderList::Item::Kind::Mesh:
                        ++current_.meshes;
                        if (item.mesh) current_.triangles += static_cast<int64_t>(item.mesh->TriangleCount());
                        break;
                    case RenderList::Item::Kind::Sprite:
                        ++current_.sprites;
                        // A sprite counts as one quad, and so does each particle below: 10
                        // particles add 20 triangles. Trails add none.
                        current_.triangles += 2;
                        break;
                    case RenderList::Item::Kind::Particles: {
                        ++current_.particleSystems;
                        const int n = static_cast<const ParticleSystem*>(item.renderer)->particleCount();
                        current_.particles += n;
                        current_.triangles += 2 * n;
                        break;
                    }
                    case RenderList::Item::Kind::Trail: ++current_.trails; break;
                }
            }
        if (pass.camera) pass.camera->onPostRender.Invoke();
    }
}

void NullRenderDevice::EndFrame() {
    // Size, colour and counts change together here, so readers don't see a mix of two frames.
    last_ = current_;
    clearColor_ = pending_;
    width_ = pendingWidth_;
    height_ = pendingHeight_;
    ++frames_;
}

bool NullRenderDevice::ReadPixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    // Before the first frame the screen is black, at the screen's size.
    width = frames_ > 0 ? width_ : std::max(Screen::Width(), 1);
    height = frames_ > 0 ? height_ : std::max(Screen::Height(), 1);
    // Clamps before scaling, so values outside 0..1 can't wrap around in a byte; 0.5 gives 127.5,
    // rounded to 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); };
    const uint8_t px[4] = {byte(clearColor_.r), byte(clearColor_.g), byte(clearColor_.b), 255};
    // Four bytes a pixel, with alpha fixed at 255: a 2 x 2 picture takes 16 bytes. Widening to
    // size_t first keeps the product from overflowing int.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) std::copy(px, px + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

}  // namespace engine
