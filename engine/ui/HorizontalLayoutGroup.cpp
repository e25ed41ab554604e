#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(HorizontalLayoutGroup) { r.Base<HorizontalOrVerticalLayoutGroup>(); }

}  // namespace engine
