#include "game/ui/HeroineMenuBackControll.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/EquipItemControll.h"

ENGINE_REGISTER(HeroineMenuBackControll) {
    r.Method("MenuBackPlayerWeaponObjectSetting", &HeroineMenuBackControll::MenuBackPlayerWeaponObjectSetting);
}

void HeroineMenuBackControll::MenuBackPlayerWeaponObjectSetting() {
    engine::GameObject* save = engine::Find("SaveManeger");
    engine::GameObject* hub = engine::Find("GameMaster");
    equipItemControllScript = save ? save->GetComponent<EquipItemControll>() : nullptr;
    saveManegerScript = save ? save->GetComponent<SaveManeger>() : nullptr;
    gameMasterScript = hub ? hub->GetComponent<GameMaster>() : nullptr;
    if (!gameMasterScript) {
        engine::Log::Error("HeroineMenuBackControll: no GameMaster on the object \"GameMaster\"");
        return;
    }
    engine::GameObject* weapon = nullptr;
    if (equipItemControllScript)
        if (auto t = equipItemControllScript->NowmenuBackWeaponObjectGet()) weapon = engine::Instantiate(*t);
    if (!weapon) weapon = world().CreateGameObject("MenuBackWeapon(Clone)");
    useMenuWeapon = weapon;
    engine::Transform* hand = WeaponRightHandsObj ? WeaponRightHandsObj->transform() : transform();
    weapon->transform()->SetParent(hand, true);
    weapon->transform()->SetLocalPosition({-0.052f, -0.035f, -0.03399f});
    weapon->transform()->SetLocalRotation(engine::math::Euler({55.3476f, 102.6633f, -93.1132f}));
    gameMasterScript->HeroineMenuBackSytheObj = weapon;
}
