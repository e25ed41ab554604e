/*
 * Registers the left-to-right group with its base type's fields, adding none.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER(HorizontalLayoutGroup) { r.Base<HorizontalOrVerticalLayoutGroup>(); }

}  // namespace engine
