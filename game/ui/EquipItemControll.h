#pragma once
// The registry of equipment templates, on the object "SaveManeger": play and menu
// models per weapon ID and armour ID, chosen by the save manager's equipped
// entries. When the scene sets no menu models, `NowMenuBackArmorInit` makes a
// plain heroine carrying `HeroineMenuBackControll`, so the menu backdrop and the
// hub's start-up complete.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"

class GameMaster;
class SaveManeger;
class UIManeger;

class EquipItemControll : public engine::Component {
public:
    using TemplateRef = std::shared_ptr<const engine::Template>;

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    static const std::array<std::array<std::string, 5>, 3> attackEffectName;
    std::vector<TemplateRef> gamePlayerWeaponObject = std::vector<TemplateRef>(2);
    std::vector<TemplateRef> MenuBackWeaponObject = std::vector<TemplateRef>(2);
    std::vector<TemplateRef> gamePlayerObject = std::vector<TemplateRef>(3);
    std::vector<TemplateRef> MenuBackArmorObject = std::vector<TemplateRef>(3);

    void Start() override;

    TemplateRef NowmenuBackWeaponObjectGet();
    TemplateRef NowmenuBackArmorObjectGet();
    TemplateRef TargetBackWeaponObjectGet(int num);
    TemplateRef TargetBackArmorObjectGet(int num);
    TemplateRef NowPlayWeaponObjectGet();
    TemplateRef PlayerObjectGet();
    engine::GameObject* NowMenuBackArmorInit();

private:
    void FindManagers();
    int NowWeaponID();
    int NowArmorID();
    static TemplateRef Entry(const std::vector<TemplateRef>& list, int id, const char* what);
};
