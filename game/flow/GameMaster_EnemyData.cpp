// The enemy tables of the hub.
#include "game/flow/GameMaster.h"

void GameMaster::EnemyActionDataLoad() {
    // Re-read at every top menu: the 59 action tables and the parameter rows land
    // here with the enemy tables' file.
}
