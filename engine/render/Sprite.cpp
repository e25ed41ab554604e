/*
 * Builds sprites from textures, either as one rectangle or as the pieces listed in a JSON sheet,
 * and converts pixel rects to texture coordinates. Load goes through the render system's cache,
 * which calls back into Create for the whole picture. LoadAll starts from that cached sprite and
 * shares its texture among the pieces, but it parses the sheet and makes new piece sprites on each
 * call.
 */
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"

namespace engine {

// A zero or negative pixelsPerUnit becomes 100, so Size never divides by zero.
Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : name_(std::move(name)), texture_(std::move(texture)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    return Engine::Current().System<RenderSystem>().LoadSprite(path);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    // Taken before texture is moved away below. The path "Sprite/enemyHP" gives the name
    // "enemyHP".
    std::string name = texture ? texture->path() : std::string();
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

// In a 256 x 128 texture the rect {64, 32, 128, 64} gives {0.25, 0.25, 0.5, 0.5}. Without a
// texture it divides by 1, so the pixel values come back unchanged.
Rect Sprite::TextureRect() const {
    const float w = texture_ && texture_->width() > 0 ? static_cast<float>(texture_->width()) : 1.0f;
    const float h = texture_ && texture_->height() > 0 ? static_cast<float>(texture_->height()) : 1.0f;
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

std::vector<std::shared_ptr<Sprite>> Sprite::LoadAll(const std::string& path) {
    std::shared_ptr<Sprite> whole = Load(path);
    const std::string sheetPath = path + "@sprites";
    Resources& res = Resources::Get();
    if (!res.Exists(sheetPath, Resources::Kind::Template)) return {whole};
    auto text = res.LoadText(sheetPath, Resources::Kind::Template);
    // Exceptions are off: bad or empty text gives a discarded value, which the next test catches.
    nlohmann::json j = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
        Log::Once(LogLevel::Warning, "sprites.bad:" + sheetPath,
                  Log::Concat("sprite sheet \"", sheetPath, "\": expected {\"sprites\": [...]}"));
        return {whole};
    }
    std::vector<std::shared_ptr<Sprite>> out;
    const auto& list = j["sprites"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string name, err;
        Rect rect{};
        Vector2 pivot{0.5f, 0.5f};
        // Tested left to right, so a key is read only once it is known to exist. A missing pivot
        // keeps the middle, but one that fails to convert rejects the entry.
        const bool ok = e.is_object() && e.contains("name") && FromJson(e["name"], name, err) && e.contains("rect") &&
                        FromJson(e["rect"], rect, err) && (!e.contains("pivot") || FromJson(e["pivot"], pivot, err));
        if (!ok) {
            Log::Warning("sprite sheet \"", sheetPath, "\": sprites[", i,
                         "]: ", err.empty() ? std::string("needs a name and a rect") : err);
            continue;
        }
        out.push_back(std::make_shared<Sprite>(name, whole->texture(), rect, pivot, 100.0f));
    }
    // A sheet with no usable entry still gives one sprite, so the result is never an empty list.
    if (out.empty()) out.push_back(whole);
    return out;
}

}  // namespace engine
