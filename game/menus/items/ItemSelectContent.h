#pragma once
// A vertical list of small item boards, one per item of a category: the continue
// items offered at a game over, or, in regeneration mode, the crystals a weapon's
// regeneration needs (one per grade up to the current weapon's), rebuilt whenever
// the workshop turns to another weapon.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Template;
}
class ItemManeger;
class SaveManeger;

class ItemSelectContent : public engine::Component {
public:
    // Set per menu part.
    std::string contentPrefabName;  // the board template, "UI/" + this
    int itemMainCategory = 0;
    int itemsubCategory = 0;
    bool RegenerationItemFlag = false;

    std::shared_ptr<const engine::Template> ContinueItemSelectNumberBoardObj;
    std::vector<int> itemList;
    bool upDateStart = false;
    int oldWeaponEquipNumber = 0;

    void Start() override;
    void Update() override;

    // Makes one board from `board` under `parent` for each of `ids` (their local
    // layout kept) and hands each board its item; answers how many were made.
    static int BoardsMake(engine::World& world, const engine::Template& board, engine::Transform* parent,
                          const std::vector<int>& ids);
    // Hands `id` to whichever item board `row` carries; false when it carries none.
    static bool BoardItemSet(engine::GameObject* row, int id);

private:
    void RegenerationBoardsMake();

    engine::Ref<ItemManeger> items_;
    engine::Ref<SaveManeger> save_;
};
