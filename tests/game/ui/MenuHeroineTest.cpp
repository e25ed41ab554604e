// The heroine behind the menus on the shipped templates: her body, the weapon in
// her right hand, the pose the menu staging asks of her animator, and none of
// the play heroine's parts; and the item menu's gear mannequin made from her.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameMaster.h"
#include "game/player/controller.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "tests/game/MainSceneFixture.h"

namespace {

using MenuHeroineTest = gametest::MainSceneTest;

// Inspects the menu heroine in the real main scene, then builds each armour and weapon template by
// itself. The first test reaches the top menu and takes heroine, weapon and animator from the
// references that GameMaster holds. The second gets templates from the registry, makes an object
// of each, inspects it and destroys it, and ends with the mannequin. The renderer count made here,
// inactive children included, is the sign that a model is complete; the object passed in must not
// be null.
size_t Renderers(engine::GameObject* o) { return o->GetComponentsInChildren<engine::MeshRenderer>(true).size(); }

TEST_F(MenuHeroineTest, StandsBehindTheTopMenuWithHerWeaponInHand) {
    Boot();
    ASSERT_TRUE(ReachTopMenu());
    GameMaster* hub = On<GameMaster>("GameMaster");
    engine::GameObject* heroine = hub->HeroineMenuBackObj.Get();
    ASSERT_NE(heroine, nullptr);
    // rfind with start 0 can match only at the beginning, so this tests the prefix and lets the
    // rest of the name vary.
    EXPECT_EQ(heroine->name().rfind("HeroineMenuBack0", 0), 0u) << heroine->name();
    EXPECT_NE(heroine->GetComponent<HeroineMenuBackControll>(), nullptr);
    EXPECT_GE(Renderers(heroine), 10u);
    // Nothing of the play heroine comes along.
    EXPECT_EQ(heroine->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(heroine->GetComponent<controller>(), nullptr);
    // The argument true takes in inactive children, so a collider that is merely switched off
    // would be found as well.
    EXPECT_TRUE(heroine->GetComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_NE(heroine->tag(), "Player");

    engine::GameObject* weapon = hub->HeroineMenuBackSytheObj.Get();
    ASSERT_NE(weapon, nullptr);
    ASSERT_NE(weapon->transform()->Parent(), nullptr);
    EXPECT_EQ(weapon->transform()->Parent()->gameObject()->name(), "WeaponRightHands");
    // The holder's name alone would not say whose hand it is; this ties the weapon to this very
    // heroine.
    EXPECT_TRUE(weapon->transform()->IsChildOf(heroine->transform()));
    EXPECT_GE(Renderers(weapon), 3u);
    EXPECT_TRUE(weapon->GetComponentsInChildren<engine::Collider>(true).empty());

    // The staging's pose number takes her animator to that pose.
    engine::Animator* anim = hub->animHeroineBack.Get();
    ASSERT_NE(anim, nullptr);
    // The pose number is read back from the animator instead of being fixed here, so the staging
    // may choose other poses. The state's name must carry the same number: pose 3 has to be in
    // MenuPose3.
    for (int menu : {1, 4, 21}) {
        hub->MenuBackHeroineHorizon(menu);
        // Thirty frames, half a second, let the change of pose finish; earlier the current state
        // could still be the old one.
        Step(30);
        const int pose = anim->GetInteger("animation");
        EXPECT_GT(pose, 0) << menu;
        EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo().IsName("MenuPose" + std::to_string(pose))) << pose;
    }
}

TEST_F(MenuHeroineTest, EveryArmourHasAMenuHeroineAndAMannequin) {
    Boot();
    ASSERT_TRUE(ReachTopMenu());
    // The registry sits on the SaveManeger object and has none of its own name.
    EquipItemControll* registry = On<EquipItemControll>("SaveManeger");
    ASSERT_NE(registry, nullptr);
    for (int armour = 0; armour < 3; ++armour) {
        SCOPED_TRACE(armour);
        auto t = registry->TargetBackArmorObjectGet(armour);
        ASSERT_TRUE(t);
        engine::GameObject* heroine = engine::Instantiate(*t);
        ASSERT_NE(heroine, nullptr);
        EXPECT_NE(heroine->GetComponent<HeroineMenuBackControll>(), nullptr);
        // The path names each child from the root down, so renaming or moving one joint in a
        // template breaks this lookup.
        EXPECT_NE(heroine->transform()->Find("Hips/Spine/RightArm/WeaponRightHands"), nullptr);
        EXPECT_GE(Renderers(heroine), 10u);
        // Destroyed in each round, so the models do not pile up in the scene.
        engine::Destroy(heroine);
    }
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        auto t = registry->TargetBackWeaponObjectGet(kind);
        ASSERT_TRUE(t);
        engine::GameObject* weapon = engine::Instantiate(*t);
        EXPECT_GE(Renderers(weapon), 3u);
        engine::Destroy(weapon);
    }
    engine::GameObject* mannequin = registry->ItemGearMannequin();
    ASSERT_NE(mannequin, nullptr);
    EXPECT_GE(Renderers(mannequin), 10u);
}

}  // namespace
