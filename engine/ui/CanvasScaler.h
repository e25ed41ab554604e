#pragma once
// Sets the scale factor of the screen-space canvas on its object. With
// ScaleWithScreenSize the canvas keeps the reference resolution's proportions:
// MatchWidthOrHeight blends, in log space, the factor that fits the width
// (match 0) and the one that fits the height (match 1); Expand takes the
// smaller factor (the whole reference area stays visible), Shrink the larger.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    CanvasScaler();
    ~CanvasScaler() override;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen of this size in pixels.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // ComputeScaleFactor for a screen in pixels, remembered until a setting or the size changes.
    float ScaleFactorFor(int screenWidth, int screenHeight);
    // Applies the factor to the canvas on this object.
    void Apply(int screenWidth, int screenHeight);

    // Grows whenever a scaler is made or freed anywhere: a canvas that found no
    // scaler on its object (or lost the one it found) looks again only then.
    static uint64_t Changes();

private:
    // The inputs of the last ScaleFactorFor and its answer, compared bit for bit.
    struct Memo {
        ScaleMode mode;
        ScreenMatchMode match;
        uint32_t factor, refWidth, refHeight, matchWidthOrHeight;
        int width, height;
        bool operator==(const Memo&) const = default;
    };
    Memo Inputs(int screenWidth, int screenHeight) const;
    Memo memo_{};
    bool memoValid_ = false;
    float memoFactor_ = 1.0f;
};

}  // namespace engine
