/*
 * Steps two kinds of stage door through an engine world and checks how far the leaf has opened and
 * which animator state is current. MakeDoor builds the object, animator and leaf; a test then adds
 * its door component and calls Steps so that the animation has frames to play in. Door is driven
 * by calling its trigger callbacks by hand, with no collider moved. AreaDoorMain runs through a
 * table of object names.
 */
#include "game/stage/Door.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/stage/AreaDoorMain.h"
#include "game/stage/DoorLeafMotion.h"
#include "tests/game/TestSupport.h"
#include "tests/game/stage/StageFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct DoorTest : gametest::EngineTest {
    // A door object with the shipped controller and a 4-unit leaf.
    engine::GameObject* MakeDoor(const std::string& name, const char* controller,
                                 engine::GameObject* parent = nullptr) {
        // Added first, so that SetController below can refer to it by the same name.
        stagetest::AddShippedController(controller);
        engine::GameObject* door = engine.world().CreateGameObject(name);
        if (parent) door->transform()->SetParent(parent->transform(), false);
        auto* animator = door->AddComponent<engine::Animator>();
        animator->SetController(controller);
        // LeafOpen finds the leaf by this same constant and dereferences the result unchecked, so
        // it suits doors built here and would fail on an object without that child.
        engine::GameObject* leaf = engine.world().CreateGameObject(DoorLeafMotion::kLeafName);
        leaf->transform()->SetParent(door->transform(), false);
        leaf->transform()->SetLocalScale({4, 3, 0.2f});
        return door;
    }
    static float LeafOpen(engine::GameObject* door) {
        return DoorLeafMotion::OpenAmount(*door->transform()->Find(DoorLeafMotion::kLeafName));
    }
    void Steps(float seconds) {
        // Rounds to whole frames: 0.5 s gives 30 steps. Without the 0.5f, a float product just
        // under a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Step(kFrame);
    }
};

TEST_F(DoorTest, StandsOpenWhileSomethingIsInItsTrigger) {
    engine::GameObject* obj = MakeDoor("Door", "Anim/Door/Door");
    auto* door = obj->AddComponent<Door>();
    auto* animator = obj->GetComponent<engine::Animator>();
    Steps(0.5f);
    EXPECT_FLOAT_EQ(LeafOpen(obj), 0);

    door->OnTriggerEnter(nullptr);
    // The flag flips within the call, while the leaf needs the frames of the next second to
    // arrive.
    EXPECT_TRUE(animator->GetBool("Open"));
    Steps(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Open"));
    EXPECT_FLOAT_EQ(LeafOpen(obj), 1);

    door->OnTriggerExit(nullptr);
    EXPECT_FALSE(animator->GetBool("Open"));
    Steps(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Close"));
    EXPECT_FLOAT_EQ(LeafOpen(obj), 0);
}

struct NumberCase {
    const char* name;
    int number;
};
// GoogleTest picks this up for failure messages; the quotes keep the empty name visible.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }
struct AreaDoorMainNumberTest : DoorTest, ::testing::WithParamInterface<NumberCase> {};

// Its number comes from its name; with no hub to say otherwise it starts closed and touchable.
TEST_P(AreaDoorMainNumberTest, NumberFromItsNameAndClosedWithoutACondition) {
    engine::GameObject* room = engine.world().CreateGameObject("b1");
    engine::GameObject* obj = MakeDoor(GetParam().name, "Anim/Door/AreaDoor", room);
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Starts disabled, so that the IsEnabled check below shows the door itself switched it on.
    box->SetEnabled(false);
    auto* door = obj->AddComponent<AreaDoorMain>();
    Steps(1);
    EXPECT_EQ(door->doorNumber, GetParam().number);
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_EQ(obj->transform()->Parent(), room->transform());  // not moved anywhere
    EXPECT_FLOAT_EQ(LeafOpen(obj), 0);
    // After 60 frames a count of 1 means the message is logged once, not per frame.
    EXPECT_EQ(log.Count("AreaDoorMain: no GameMaster"), 1u);

    door->AreaDoorOpen();
    Steps(1);
    EXPECT_FLOAT_EQ(LeafOpen(obj), 1);
    door->AreaDoorClose();
    Steps(1);
    EXPECT_FLOAT_EQ(LeafOpen(obj), 0);
}
// A1 to A4 give 0 to 3; A5, a name without a number and the empty name fall back to 0.
INSTANTIATE_TEST_SUITE_P(Names, AreaDoorMainNumberTest,
                         ::testing::Values(NumberCase{"DoorA1", 0}, NumberCase{"DoorA2", 1}, NumberCase{"DoorA3", 2},
                                           NumberCase{"DoorA4", 3}, NumberCase{"DoorA5", 0}, NumberCase{"Door", 0},
                                           NumberCase{"", 0}));

}  // namespace
