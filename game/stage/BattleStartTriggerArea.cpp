#include "game/stage/BattleStartTriggerArea.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER(BattleStartTriggerArea) {}

void BattleStartTriggerArea::OnTriggerEnter(engine::Collider*) { gameObject()->SetActive(false); }
