/*
 * Holds a surface's values and hands out one shared material per look from a table that lives as
 * long as the program. The main colour and the main texture's offset and scale are plain fields,
 * so the property methods send "_Color" and "_MainTex" there and keep other names in maps. Shared
 * returns the same pointer for the same look, so an edit through it shows on every holder; a copy
 * is marked as an instance and can change alone.
 */
#include "engine/render/Material.h"

#include <charconv>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

// The suffix is 11 characters long and is added once: "Rock" becomes "Rock (Instance)", and a copy
// of that keeps the name. The texture is shared with the source, but deviceData is left null, as
// it belongs to the source's own device state.
Material::Material(const Material& o)
    : name(o.name.size() > 11 && o.name.compare(o.name.size() - 11, 11, " (Instance)") == 0 ? o.name
                                                                                            : o.name + " (Instance)"),
      shader(o.shader), color(o.color), mainTexture(o.mainTexture), mainTextureOffset(o.mainTextureOffset),
      mainTextureScale(o.mainTextureScale), renderQueue(o.renderQueue), colors_(o.colors_), floats_(o.floats_),
      textureST_(o.textureST_), instance_(true) {}

namespace {
// Together with std::equal_to<>, is_transparent lets the cache be searched by string_view without
// building a string.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// The look's key: kind, colour to six significant digits (looks that close are
// one look) and texture. Written into a kept buffer, so that finding a look
// allocates nothing.
std::string_view LookKey(std::string& key, ShaderKind kind, Color c, const std::string& texturePath) {
    // Ample for the unchecked separators: an int takes at most 11 characters and each float at
    // most 12, such as "-1.17549e-38".
    char buf[128];
    char* p = buf;
    char* const end = buf + sizeof buf;
    p = std::to_chars(p, end, static_cast<int>(kind)).ptr;
    *p++ = '|';
    const float parts[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        if (i) *p++ = ',';
        p = std::to_chars(p, end, static_cast<double>(parts[i]), std::chars_format::general, 6).ptr;
    }
    *p++ = '|';
    key.assign(buf, p);
    // The path goes last, so a '|' inside it can't blur the fields. Kind 0 in white with "a.png"
    // gives "0|1,1,1,1|a.png".
    key += texturePath;
    return key;
}
}  // namespace

std::shared_ptr<Material> Material::Shared(ShaderKind kind, Color c, const std::string& texturePath) {
    // Shared looks live for the whole program; they are few (one per stand-in colour).
    static std::unordered_map<std::string, std::shared_ptr<Material>, KeyHash, std::equal_to<>> cache;
    static std::string key;
    const std::string_view k = LookKey(key, kind, c, texturePath);
    auto it = cache.find(k);
    if (it == cache.end()) it = cache.emplace(std::string(k), nullptr).first;
    auto& slot = it->second;
    // Only a new look finds its slot null. A later colour that rounds to the same key gets the
    // first caller's exact colour.
    if (!slot) {
        slot = std::make_shared<Material>(kind, c);
        slot->name = "Shared";
        if (!texturePath.empty()) slot->SetMainTexture(texturePath);
    }
    return slot;
}

void Material::SetMainTexture(const std::string& path) { mainTexture = path.empty() ? nullptr : Texture::Load(path); }

const std::string& Material::mainTexturePath() const {
    // Gives the returned reference something lasting to point at when there is no texture.
    static const std::string none;
    return mainTexture ? mainTexture->path() : none;
}

void Material::SetColor(const std::string& property, Color c) {
    if (property == "_Color") color = c;
    else colors_[property] = c;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    // Uses find, not operator[], so that asking for a colour doesn't add it and turn HasProperty
    // true.
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetFloat(const std::string& property, float v) { floats_[property] = v; }

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || property == "_MainTex" || colors_.count(property) || floats_.count(property) ||
           textureST_.count(property);
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    if (property == "_MainTex") {
        mainTextureOffset = offset;
        return;
    }
    // Starts from no offset and scale 1, and leaves an existing entry as it is, so offset and
    // scale can be set in either order: offset (0.5, 0) gives (0.5, 0, 1, 1), then scale (2, 2)
    // gives (0.5, 0, 2, 2).
    auto [it, added] = textureST_.try_emplace(property, Vector4{0, 0, 1, 1});
    it->second.x = offset.x;
    it->second.y = offset.y;
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
    if (property == "_MainTex") {
        mainTextureScale = scale;
        return;
    }
    auto [it, added] = textureST_.try_emplace(property, Vector4{0, 0, 1, 1});
    it->second.z = scale.x;
    it->second.w = scale.y;
}

}  // namespace engine
