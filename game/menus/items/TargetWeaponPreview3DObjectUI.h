#pragma once
// The work entry turning in a synthesis screen; it follows the entry picked in
// the target list and plays the regeneration and crystallisation effects that
// the workshop asks for through UIManeger.RegenerationEffectFlag.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/tween/Sequence.h"

class EquipItemControll;
class GameMaster;
class ItemManeger;
class SaveManeger;
class UIManeger;
namespace engine {
class ParticleSystem;
}

class TargetWeaponPreview3DObjectUI : public engine::Component {
public:
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<EquipItemControll> equipItemControllScript;
    engine::Ref<engine::GameObject> obj;
    std::shared_ptr<const engine::Template> obj2;
    engine::Ref<engine::GameObject> oldPreviewObj;
    int oldTargetWeaponPreviewNumberNow = 0;
    engine::Vector3 workV3{0, 0, 0};
    std::string particle1Path, particle2Path;  // template: the part's particle systems
    engine::Ref<engine::ParticleSystem> particle1, particle2;
    engine::Sequence seq;

    void Start() override;
    void Update() override;

    void TargetWeaponPreviewSetting();
    void TargetWeaponParticleStart();
    void TargetWeaponCrystallizationParticleStart();
    void TargetArmorCrystallizationParticleStart();
    void TargetWeaponCrystallizationGet();
    void TargetArmorCrystallizationGet();

protected:
    // The armour twin follows the armour index and shows the item's preview model.
    virtual bool ArmourKind() const { return false; }
    int CurrentIndex() const;

private:
    void CrystalShow(const char* crystalName);
    void CrystalEffect(bool armourCrystal);
};
