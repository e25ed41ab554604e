/*
 * Counts each click, recolours the object's graphic if it has one and emits an event line;
 * registration makes the method and colour reachable by name.
 */
#include "engine/backend/sdl/ClickProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ClickProbe::Clicked() {
    ++clicks;
    if (auto* g = gameObject()->GetComponent<Graphic>()) g->SetColor(clickedColor);
    EventLog::Emit("button clicked");
}

ENGINE_REGISTER(ClickProbe) {
    r.Field("clickedColor", &ClickProbe::clickedColor);
    r.Method("Clicked", &ClickProbe::Clicked);
}

}  // namespace engine
