/*
 * Declares a component that does its work once, from Start, and keeps its links as Ref handles
 * that the code reads through Get() and checks for null at each use.
 */
#pragma once
// The add-status performance: the target and the material turning side by side,
// a short effect, and the hand-over to the result board through
// GameMaster.addStatusButtonFlag.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"
#include "engine/tween/Sequence.h"

class BlackBoard;
class EquipItemControll;
class GameMaster;
class ItemManeger;
class SaveManeger;
class UIManeger;
namespace engine {
class ParticleSystem;
}

class AddStatusTargetMaterialPreview3DObjectUI : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    engine::Ref<EquipItemControll> equipItemControllScript;
    engine::Ref<engine::GameObject> targetPreviewObj;
    engine::Ref<engine::GameObject> MaterialPreviewObj;
    // The template ModelMake loaded last; the material's call replaces the target's.
    std::shared_ptr<const engine::Template> workObj;
    engine::Vector3 workV3{0, 0, 0};
    std::string particle1Path, particle2Path;
    engine::Ref<engine::ParticleSystem> particle1, particle2;
    // Chooses the armour list instead of the weapon list for both models, and the smaller scale of
    // 0.3 instead of 0.5.
    bool armorFlag = false;
    engine::Sequence seq;

    void Start() override;

private:
    // Returns null when a manager, the template or the new object is missing; callers must accept
    // that.
    engine::GameObject* ModelMake(int entry, engine::Vector3 position, float turn);
    engine::Routine Performance();
};
