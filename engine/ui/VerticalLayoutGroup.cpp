/*
 * Registers VerticalLayoutGroup on top of its base, adding no fields.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER(VerticalLayoutGroup) { r.Base<HorizontalOrVerticalLayoutGroup>(); }

}  // namespace engine
