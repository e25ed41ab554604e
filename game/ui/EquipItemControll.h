#pragma once
// The registry of equipment templates, on the object "SaveManeger" beside the
// save manager: the play heroine and the menu heroine of each armour ID, the
// play and menu model of each weapon ID, and the attack-circle texture of each
// weapon ID and grade. The save manager's equipped entries choose the rows.
// IDs come from the save: one outside a table gives no template (logged).
// When the scene sets no menu heroine, `NowMenuBackArmorInit` makes a plain
// one carrying `HeroineMenuBackControll`, so the menu backdrop and the hub's
// start-up complete. The armour change of the menu backdrop lives here too.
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
namespace engine {
class Texture;
}

class EquipItemControll : public engine::Component {
public:
    using TemplateRef = std::shared_ptr<const engine::Template>;
    using TextureRef = std::shared_ptr<engine::Texture>;

    static constexpr int kWeaponKinds = 3;
    static constexpr int kGrades = 5;
    static constexpr const char* kTextureFolder = "Texture/";

    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<UIManeger> uiManegerScript;
    static const std::array<std::array<std::string, kGrades>, kWeaponKinds> attackEffectName;
    std::array<std::array<TextureRef, kGrades>, kWeaponKinds> attackEffectCircle{};
    std::vector<TemplateRef> gamePlayerWeaponObject = std::vector<TemplateRef>(2);
    std::vector<TemplateRef> MenuBackWeaponObject = std::vector<TemplateRef>(2);
    std::vector<TemplateRef> gamePlayerObject = std::vector<TemplateRef>(3);
    std::vector<TemplateRef> MenuBackArmorObject = std::vector<TemplateRef>(3);

    void Start() override;

    // The shipped menu models: one menu heroine per armour ID, one menu weapon per weapon ID.
    static const std::vector<std::string>& MenuHeroinePaths();
    static const std::vector<std::string>& MenuWeaponPaths();
    void SetMenuTemplates();

    TemplateRef NowmenuBackWeaponObjectGet();
    TemplateRef NowmenuBackArmorObjectGet();
    TemplateRef TargetBackWeaponObjectGet(int num);
    TemplateRef TargetBackArmorObjectGet(int num);
    TemplateRef NowPlayWeaponObjectGet();
    TemplateRef PlayerObjectGet();
    // Null for a weapon ID or grade outside the table, or a texture that is not shipped.
    TextureRef AttackEffectCircleTextureGet();
    void AttackEffectCircleLoad();

    engine::GameObject* NowMenuBackArmorInit();
    engine::GameObject* ItemGearMannequin();

    // The menu heroine rebuilt for the current armour; the second also stages menu 10.
    void MenuBackPlayerArmorDestroyChangeOnly();
    void MenuBackPlayerArmorDestroyChange();

private:
    void FindManagers();
    int NowWeaponID();
    int NowArmorID();
    static TemplateRef Entry(const std::vector<TemplateRef>& list, int id, const char* what);
    engine::GameObject* MenuHeroineMake();
};
