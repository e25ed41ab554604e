#pragma once
// Sizes its own rect to its content: the minimum or preferred size of the
// layout group or text on the same object, per axis. A scroll view's content
// usually carries one next to its layout group so that it grows with its rows.
#include "engine/core/Component.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ~ContentSizeFitter() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetLayout(int axis);
};

}  // namespace engine
