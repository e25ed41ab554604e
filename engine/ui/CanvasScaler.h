#pragma once
// Sets the scale factor of the screen-space canvas on its object. With
// ScaleWithScreenSize the canvas keeps the reference resolution's proportions:
// MatchWidthOrHeight blends, in log space, the factor that fits the width
// (match 0) and the one that fits the height (match 1); Expand takes the
// smaller factor (the whole reference area stays visible), Shrink the larger.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 width, 1 height
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen of this size in pixels.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // Applies the factor to the canvas on this object.
    void Apply(int screenWidth, int screenHeight);
};

}  // namespace engine
