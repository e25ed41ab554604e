// The equipment registry's lookups with IDs outside its tables, and the menu
// heroine's gear slots when their objects are destroyed elsewhere.
#include "game/ui/EquipItemControll.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/ui/HeroineMenuBackControll.h"
#include "tests/engine/resources/LogCapture.h"

namespace {

// Checks that the registry answers an ID with a table entry or with nothing, and that the menu
// heroine copes with gear that has vanished. The fixture registers a tiny template in memory and
// fills the tables with it, two weapons and three armours, so the valid IDs are 0..1 and 0..2. The
// gear test leaves the tables alone: it puts objects straight into the slots and runs frames so
// that destruction takes effect. The template cache is cleared before and after each test, so no
// loaded template carries over.
class EquipItemControllTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Template::ClearCache();
        engine::Resources::Get().AddMemory("Test/Model", engine::Resources::Kind::Template, R"({"name": "Model"})");
        registry = engine.world().CreateGameObject("SaveManeger")->AddComponent<EquipItemControll>();
        // The tests call the lookups directly, so the component's own frame work is kept out of
        // this bare world.
        registry->SetEnabled(false);
        auto model = engine::Template::Load("Test/Model");
        registry->MenuBackWeaponObject = {model, model};
        registry->MenuBackArmorObject = {model, model, model};
    }
    void TearDown() override { engine::Template::ClearCache(); }

    engine::Engine engine;
    engine::test::LogCapture log;
    EquipItemControll* registry = nullptr;
};

TEST_F(EquipItemControllTest, IdsOutsideTheTablesGiveNoTemplate) {
    for (const int id : {0, 1}) EXPECT_TRUE(registry->TargetBackWeaponObjectGet(id)) << id;
    // -1 lies just below the table, 2 just past its end and 1 << 30 far beyond, so both bounds
    // have to be tested before indexing.
    for (const int id : {-1, 2, 1 << 30}) EXPECT_FALSE(registry->TargetBackWeaponObjectGet(id)) << id;
    for (const int id : {-1, 3, 1 << 30}) EXPECT_FALSE(registry->TargetBackArmorObjectGet(id)) << id;
    EXPECT_FALSE(log.lines.empty()) << "each refusal is logged";
}

TEST_F(EquipItemControllTest, TheAttackCircleNamesShareLevelZeroForTheFirstTwoGrades) {
    // The second index is the grade. Grades 0 and 1 share a name, grade 2 has another, and index 4
    // must exist and contain Lv3.
    for (const auto& row : EquipItemControll::attackEffectName) {
        EXPECT_EQ(row[0], row[1]);
        EXPECT_NE(row[1], row[2]);
        EXPECT_NE(row[4].find("Lv3"), std::string::npos);
    }
}

TEST_F(EquipItemControllTest, TheMannequinIsANewObjectEveryCall) {
    engine::GameObject* a = registry->ItemGearMannequin();
    engine::GameObject* b = registry->ItemGearMannequin();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // In contrast to the mannequin, a lookup hands out the same shared template for the same ID.
    EXPECT_EQ(registry->TargetBackArmorObjectGet(0), registry->TargetBackArmorObjectGet(0));
}

TEST_F(EquipItemControllTest, ADestroyedGearObjectIsDroppedFromItsSlot) {
    engine::GameObject* heroine = engine.world().CreateGameObject("MenuBackHeroine(Clone)");
    auto* control = heroine->AddComponent<HeroineMenuBackControll>();
    engine::GameObject* hat = engine.world().CreateGameObject("Hat", heroine->transform());
    engine::GameObject* cape = engine.world().CreateGameObject("Cape");
    control->headGearObject = hat;
    control->backGearObject = cape;
    engine::Destroy(cape);  // removed by someone else
    // Destroy is a request that the frame carries out, so the slots are read after a step.
    engine.Step(1.0f / 60);
    // Slot 0 is the head and slot 1 the back; losing the cape must not disturb the hat.
    EXPECT_EQ(control->GearObject(0), hat);
    EXPECT_EQ(control->GearObject(1), nullptr);
    // Changing the gear removes what is still there and touches nothing gone.
    control->GearEquipItemChange();
    engine.Step(1.0f / 60);
    EXPECT_EQ(control->GearObject(0), nullptr);
    EXPECT_EQ(control->GearObject(1), nullptr);
    // A slot number without gear gives null, so callers may ask with a number outside the slots.
    EXPECT_EQ(control->GearObject(7), nullptr);
}

}  // namespace
