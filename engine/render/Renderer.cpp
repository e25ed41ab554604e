/*
 * Keeps a renderer in the render system's lists while it is enabled, and edits its look by colour,
 * texture or shader. While the material is shared, a setter swaps in another shared one that
 * differs in that property alone; once material() has made a private copy, the setters write into
 * the copy. SetSharedMaterial ends that private state.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/TextUtil.h"

namespace engine {

Renderer::Renderer(std::shared_ptr<Material> defaultMaterial)
    : defaultMaterial_(std::move(defaultMaterial)), sharedMaterial_(defaultMaterial_) {}

Renderer::~Renderer() {
    // Null if it was never enabled. After OnDisable this is a second Remove, which finds the slot
    // already SIZE_MAX and only raises the version count.
    if (system_) system_->Remove(this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = m ? std::move(m) : defaultMaterial_;
    instanced_ = false;
}

Material& Renderer::material() {
    if (!instanced_) {
        sharedMaterial_ = std::make_shared<Material>(*sharedMaterial_);
        instanced_ = true;
    }
    return *sharedMaterial_;
}

void Renderer::OnEnable() {
    system_ = &engine()->System<RenderSystem>();
    system_->Add(this);
}

void Renderer::OnDisable() {
    if (system_) system_->Remove(this);
}

void Renderer::SetColor(Color c) {
    if (instanced_) {
        sharedMaterial_->color = c;
        return;
    }
    // m refers into the material about to be replaced; Shared has finished reading it before
    // SetSharedMaterial lets it go.
    const Material& m = *sharedMaterial_;
    SetSharedMaterial(Material::Shared(m.shader, c, m.mainTexturePath()));
}

void Renderer::SetTexture(const std::string& path) {
    if (instanced_) {
        sharedMaterial_->SetMainTexture(path);
        return;
    }
    const Material& m = *sharedMaterial_;
    SetSharedMaterial(Material::Shared(m.shader, m.color, path));
}

// Case is ignored, so "Lit" and "LIT" both give ShaderKind::Lit. An unknown kind logs a warning
// and leaves the material as it was.
void Renderer::SetShader(const std::string& kind) {
    ShaderKind k;
    if (TextUtil::EqualsIgnoreCase(kind, "lit")) k = ShaderKind::Lit;
    else if (TextUtil::EqualsIgnoreCase(kind, "unlit")) k = ShaderKind::Unlit;
    else if (TextUtil::EqualsIgnoreCase(kind, "additive")) k = ShaderKind::Additive;
    else if (TextUtil::EqualsIgnoreCase(kind, "transparent")) k = ShaderKind::Transparent;
    else {
        Log::Warning("renderer on '", gameObject() ? name() : std::string("?"), "': unknown shader '", kind,
                     "' (lit, unlit, additive, transparent)");
        return;
    }
    if (instanced_) {
        sharedMaterial_->shader = k;
        return;
    }
    const Material& m = *sharedMaterial_;
    SetSharedMaterial(Material::Shared(k, m.color, m.mainTexturePath()));
}

ENGINE_REGISTER(Renderer) {
    r.Setter("color", &Renderer::SetColor);
    r.Setter("texture", &Renderer::SetTexture);
    r.Setter("shader", &Renderer::SetShader);
    r.Field("sortingOrder", &Renderer::sortingOrder);
    r.Field("castShadows", &Renderer::castShadows);
    r.Field("receiveShadows", &Renderer::receiveShadows);
}

}  // namespace engine
