/*
 * Registers with no fields and deactivates its own object on entry, whichever collider enters.
 */
#include "game/stage/BattleStartTriggerArea.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(BattleStartTriggerArea) {}

void BattleStartTriggerArea::OnTriggerEnter(engine::Collider*) { gameObject()->SetActive(false); }
