/*
 * Turns a number handed in by the caller into the text of its own object.
 */
#include "game/menus/home/WorldRuneCnt.h"

#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER(WorldRuneCnt) { r.Method("worldRuneCountInit", &WorldRuneCnt::worldRuneCountInit); }

void WorldRuneCnt::worldRuneCountInit(int num) {
    // Looked up on the first call and then kept.
    if (!worldRuneCount) worldRuneCount = gameObject()->GetComponent<engine::Text>();
    if (engine::Text* t = worldRuneCount.Get()) t->SetText(std::to_string(num));
}
