/*
 * Turns a screen size in pixels into the scale factor of the canvas on the same object. Apply
 * finds the canvas and asks ScaleFactorFor, which answers from a one-entry memo or calls
 * ComputeScaleFactor and stores the result. A separate counter, shared by all scalers, tells
 * callers when one was made or destroyed.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
uint64_t g_scalerChanges = 0;
}

CanvasScaler::CanvasScaler() { ++g_scalerChanges; }
CanvasScaler::~CanvasScaler() { ++g_scalerChanges; }
uint64_t CanvasScaler::Changes() { return g_scalerChanges; }

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    // A zero, negative or NaN factor falls back to 1.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    const float rw = referenceResolution.x, rh = referenceResolution.y;
    // The comparisons are negated so that NaN is rejected along with zero and negative sizes,
    // which would break the divisions and logarithms below.
    if (!(rw > 0) || !(rh > 0) || !(w > 0) || !(h > 0)) return 1.0f;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(w / rw, h / rh);
        case ScreenMatchMode::Shrink: return std::max(w / rw, h / rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // For 1600x600 against 800x600 the ratios are 2 and 1, with logs 1 and 0. A match of
            // 0.5 gives 2^0.5, about 1.41, where Expand gives 1 and Shrink 2.
            const float m = math::Clamp01(matchWidthOrHeight);
            const float logW = std::log2(w / rw);
            const float logH = std::log2(h / rh);
            return std::exp2(logW + (logH - logW) * m);
        }
    }
}

// Must list everything ComputeScaleFactor reads, or a changed setting would keep returning the old
// factor. Comparing floats as bits lets a NaN setting match itself instead of forcing a new
// computation on every call.
CanvasScaler::Memo CanvasScaler::Inputs(int w, int h) const {
    return Memo{uiScaleMode,
                screenMatchMode,
                std::bit_cast<uint32_t>(scaleFactor),
                std::bit_cast<uint32_t>(referenceResolution.x),
                std::bit_cast<uint32_t>(referenceResolution.y),
                std::bit_cast<uint32_t>(matchWidthOrHeight),
                w,
                h};
}

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) {
    // The same bits in give the same factor out; the logarithms are what a frame would pay for.
    const Memo in = Inputs(screenWidth, screenHeight);
    if (memoValid_ && in == memo_) return memoFactor_;
    memoFactor_ = ComputeScaleFactor(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    memo_ = in;
    memoValid_ = true;
    return memoFactor_;
}

void CanvasScaler::Apply(int screenWidth, int screenHeight) {
    Canvas* c = gameObject()->GetComponent<Canvas>();
    // Canvases that are not in screen space keep the factor they have.
    if (!c || !c->IsScreenSpace()) return;
    c->SetScaleFactor(ScaleFactorFor(screenWidth, screenHeight));
}

bool FromJson(const nlohmann::json& j, ScaleMode& v, std::string& err) {
    return ReadEnumJson(
        j, v, err,
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
}
bool FromJson(const nlohmann::json& j, ScreenMatchMode& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                         {"Expand", ScreenMatchMode::Expand},
                         {"Shrink", ScreenMatchMode::Shrink}});
}

ENGINE_REGISTER(CanvasScaler) {
    r.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    r.Field("scaleFactor", &CanvasScaler::scaleFactor);
    r.Field("referenceResolution", &CanvasScaler::referenceResolution);
    r.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    r.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    // Takes no part in the scale factor, so it is absent from the memo's inputs.
    r.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

}  // namespace engine
