#pragma once
// What a frame draws, camera by camera, already culled and sorted: the
// backend walks it and never has to look at components. Opaque items are
// grouped by material and then mesh (so a device can batch runs of equal
// state) and go near to far; blended items go by sorting order, then far to near.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CameraClearFlags.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class RenderTexture;
class Renderer;

class RenderList {
public:
    struct Item {
        enum class Kind { Mesh, Sprite, Particles, Trail };
        Kind kind = Kind::Mesh;
        Renderer* renderer = nullptr;  // the MeshRenderer, SpriteRenderer, ParticleSystem or TrailRenderer
        const Mesh* mesh = nullptr;    // Mesh items only
        const Material* material = nullptr;
        Matrix4 model{1.0f};  // object to world (meshes and sprites); particles and trails are in world space
        float distance = 0;   // along the camera's view axis
        int sortingOrder = 0;
    };
    struct Pass {
        Camera* camera = nullptr;
        RenderTexture* target = nullptr;  // null: the screen
        Rect pixelRect;
        Matrix4 view{1.0f};
        Matrix4 projection{1.0f};
        Matrix4 viewProjection{1.0f};
        CameraClearFlags clearFlags = CameraClearFlags::Skybox;
        Color clearColor;
        std::vector<Item> opaque;
        std::vector<Item> blended;
        std::vector<const Light*> lights;
    };

    // Passes into render textures first, then the screen's, each by camera depth.
    std::vector<Pass> passes;

    void Build(const std::vector<Camera*>& cameras, const std::vector<Renderer*>& renderers,
               const std::vector<Light*>& lights);
    // The colour the screen starts the frame with: the clear colour of the
    // first screen pass that clears colour, else black.
    Color ScreenClearColor() const;
    size_t ItemCount() const;

private:
    // An item's place in its pass's order, sorted instead of the items themselves.
    struct SortKey {
        const Material* material;
        const Mesh* mesh;
        int sortingOrder;
        int queue;
        float distance;
        uint32_t index;
    };
    // Reused from frame to frame, so that a steady scene builds its list without allocating.
    std::vector<Item> opaqueScratch_, blendedScratch_;
    std::vector<SortKey> keys_;
    std::vector<Camera*> order_;
};

}  // namespace engine
