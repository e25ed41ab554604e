#pragma once
// The root of a UI tree. Screen-space canvases cover the screen: their root rect
// is the screen size divided by the scale factor, placed so that world units
// below the canvas are screen pixels (origin bottom-left). World-space canvases
// keep the rect and pose their template gives them and are hit through the
// camera ray (InputRaycaster). Screen-space-camera canvases are laid out and hit
// like overlays; the renderer draws them with their camera at `planeDistance`.
//
// Draw and hit order: overlays above camera and world canvases; within each,
// higher sortingOrder above, then the later enabled canvas above. A canvas
// nested in another is part of its parent's tree unless it overrides sorting.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class CanvasScaler;
class GameObject;
class RectTransform;
class World;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    Ref<GameObject> worldCamera;   // camera and world canvases; null = the main camera
    float planeDistance = 100.0f;

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen-space canvases: set by the CanvasScaler (1 without one).
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);

    RectTransform* rectTransform() const;
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // True for canvases that sort on their own: top-level ones and overriding nested ones.
    bool IsSortingRoot() const;
    // The nearest enabled canvas above this one, if any.
    Canvas* ParentCanvas() const;
    // The top-level canvas of this tree.
    Canvas* RootCanvas();

    // Places a screen-space root canvas over a screen of this size in pixels.
    void FitToScreen(int width, int height);
    // Scales (by the object's enabled CanvasScaler) and places a screen-space root
    // canvas: what the UI system does to every one of them before and after a frame.
    void FitWithScaler(int width, int height);

    // Enabled canvases of `world` that sort on their own, topmost first.
    static std::vector<Canvas*> SortedRoots(const World& world);
    static const std::vector<Canvas*>& Enabled();
    uint64_t EnableSerial() const { return enableSerial_; }

private:
    void Unlist();
    // The object's first live CanvasScaler (what GetComponent answers), looked up once.
    CanvasScaler* Scaler();
    // Whether this is the object's first live canvas, the one its scaler scales.
    bool FirstOnObject();
    Ref<CanvasScaler> scaler_;
    uint64_t scalerLookup_ = 0;  // CanvasScaler::Changes() at the last lookup, 0 for none yet
    bool firstOnObject_ = false;
    Ref<RectTransform> listedOn_;
    float scaleFactor_ = 1.0f;
    uint64_t enableSerial_ = 0;
};

}  // namespace engine
