#pragma once
// What a surface looks like: a shader kind, a colour, a main texture with
// offset and scale, and named colour and float properties for effects
// ("_EmissionColor", "_Cutoff", ...). Renderers share materials; a renderer's
// material() makes its own copy on first use so the shared one stays as it is.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ShaderKind.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(ShaderKind kind, Color c = Color::White()) : shader(kind), color(c) {}
    // A copy is a new material with the same values (an instance).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    // One shared material per look (kind, colour, texture path), so every
    // template object with the same stand-in look shares one and batches.
    static std::shared_ptr<Material> Shared(ShaderKind kind, Color color, const std::string& texturePath = {});

    std::string name;
    ShaderKind shader = ShaderKind::Lit;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    // Draw order among blended renderers with the same sorting order; lower first.
    int renderQueue = 0;

    // Loads the texture by path (a missing one is the magenta stand-in); empty clears.
    void SetMainTexture(const std::string& path);
    const std::string& mainTexturePath() const;

    // "_Color" is the main colour; any other name is a property of its own.
    void SetColor(const std::string& property, Color c);
    Color GetColor(const std::string& property) const;  // white when absent
    void SetFloat(const std::string& property, float v);
    float GetFloat(const std::string& property) const;  // 0 when absent
    bool HasProperty(const std::string& property) const;
    // "_MainTex" is the main texture's offset and scale.
    void SetTextureOffset(const std::string& property, Vector2 offset);
    void SetTextureScale(const std::string& property, Vector2 scale);

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    bool IsInstance() const { return instance_; }

    // Owned by the render device.
    std::shared_ptr<void> deviceData;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> textureST_;  // other textures' offset (xy) and scale (zw)
    bool instance_ = false;
};

}  // namespace engine
