/*
 * Registers the element's fields under their member names. A size left at its default of -1 counts
 * as unset when LayoutUtility reads it.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER(LayoutElement) {
    r.Field("ignoreLayout", &LayoutElement::ignoreLayout);
    r.Field("minWidth", &LayoutElement::minWidth);
    r.Field("minHeight", &LayoutElement::minHeight);
    r.Field("preferredWidth", &LayoutElement::preferredWidth);
    r.Field("preferredHeight", &LayoutElement::preferredHeight);
    r.Field("flexibleWidth", &LayoutElement::flexibleWidth);
    r.Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

}  // namespace engine
