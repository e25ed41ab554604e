#pragma once
// A picture by resource path ("Sprite/enemyHP", "Texture/Floor01"). Only the
// size is read here (from the PNG header); the pixels are the render device's
// business, which loads and uploads them itself and keeps its data in
// deviceData. A missing picture is a stand-in of one colour (magenta), logged once.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture {
public:
    enum class FilterMode { Point, Bilinear };
    enum class WrapMode { Repeat, Clamp };

    Texture(std::string path, int width, int height, bool missing);
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The current engine's cached texture; never null.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // Width and height from a PNG's header; false when it is not a PNG.
    static bool ReadPngSize(const std::string& bytes, int& width, int& height);

    static constexpr Color kStandInColor = Color::Magenta();

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool IsMissing() const { return missing_; }
    virtual bool IsRenderTexture() const { return false; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    // Owned by the render device (its GPU texture); reset when the device goes.
    std::shared_ptr<void> deviceData;

protected:
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    std::string path_;
    int width_;
    int height_;
    bool missing_;
};

}  // namespace engine
