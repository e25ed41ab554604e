#pragma once
// Base of everything that draws in the world (meshes, sprites, particles,
// trails). It holds the material: sharedMaterial is what it was given and may
// be shared with others; material() gives this renderer its own copy the first
// time it is asked, so changing it never changes anyone else.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class RenderSystem;

class Renderer : public Component {
public:
    ~Renderer() override;

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    // Null gives the renderer's default material back. Drops an instance made before.
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material (copied from the shared one on first use).
    Material& material();
    bool HasInstancedMaterial() const { return instanced_; }

    int sortingOrder = 0;  // blended renderers draw in this order first, then far to near
    bool castShadows = true;
    bool receiveShadows = true;

    // World-space box, for culling and sorting.
    virtual Bounds WorldBounds() const = 0;
    // Nothing to draw this frame (no mesh, no sprite, no particles, ...).
    virtual bool IsEmpty() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // Template setters shared by the renderers: a shared material of that look.
    void SetColor(Color c);
    void SetTexture(const std::string& path);
    void SetShader(const std::string& kind);  // "lit", "unlit", "additive", "transparent"

protected:
    explicit Renderer(std::shared_ptr<Material> defaultMaterial);
    std::shared_ptr<Material> defaultMaterial_;

private:
    std::shared_ptr<Material> sharedMaterial_;
    bool instanced_ = false;
    RenderSystem* system_ = nullptr;
    friend class RenderSystem;
    friend class RenderList;
    size_t renderSlot_ = SIZE_MAX;  // place in the render system's list
    // What kind of item it makes in a draw list (0 until first asked): its type never changes.
    mutable uint8_t listKind_ = 0;
};

}  // namespace engine
