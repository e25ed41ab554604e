#pragma once
// Overrides the sizes a layout group reads for this element. Values below 0
// are unset (the element's own content decides); ignoreLayout takes the
// element out of its parent's layout altogether.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
