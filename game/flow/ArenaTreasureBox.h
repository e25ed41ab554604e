#pragma once
// The bonus chest a wave of the arena drops at the room's centre: it opens by
// itself and scatters pickups of its item, which take effect when the heroine
// touches them. It lives about 2.7 s.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
}
class GameMaster;

class ArenaTreasureBox : public engine::Component {
public:
    static constexpr const char* kDropTemplatePath = "prefab/UiItem/DropItemsArenaTreasure";
    // Far more pickups than a wave could mean would only flood the room.
    static constexpr int kMaxDrops = 64;

    std::string itemName;
    int itemDropCount = 0;
    std::shared_ptr<const engine::Template> dropItemObj;
    engine::Ref<engine::GameObject> rewardTreasureBoxEffect;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<GameMaster> gameMasterScript;
    float dropRate = 0.1f;

    void Start() override;
    void SetArenaTreasure();
    engine::Routine ArenaTreasureOpen();
};
