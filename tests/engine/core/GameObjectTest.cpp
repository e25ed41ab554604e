// An object's components as others look them up, and the structure version
// that tells a cache of such answers when to look again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Nothing else derives from it, so adding or removing one changes the structure and little more.
struct Quiet : Component {};
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// A component that is not first among its bases: the answer must point at the
// component part, not at the start of the object.
struct Mixin {
    // The virtual destructor also matters for the layout: common ABIs may place a base without
    // virtual functions after one that has them, and then the component part would sit at the
    // start of the object after all.
    virtual ~Mixin() = default;
    // A known value, to show that a returned Mixin pointer really points at the Mixin part.
    int weight = 7;
};
struct Mixed : Mixin, Base {};

struct GameObjectTest : ::testing::Test {
    Engine engine;
    World& world() { return engine.world(); }
};

TEST_F(GameObjectTest, LookupsAnswerAsACastWouldForEveryPairOfTypesInAnyOrder) {
    GameObject* plain = world().CreateGameObject("plain");
    GameObject* derived = world().CreateGameObject("derived");
    GameObject* mixed = world().CreateGameObject("mixed");
    Base* base = plain->AddComponent<Base>();
    Other* other = plain->AddComponent<Other>();
    Derived* der = derived->AddComponent<Derived>();
    Mixed* mix = mixed->AddComponent<Mixed>();
    // Each pair is asked twice: once to learn it, once from what was learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(derived->GetComponent<Derived>(), der);
        EXPECT_EQ(plain->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Base>(), base);
        EXPECT_EQ(derived->GetComponent<Base>(), der);
        // The comparison converts the Mixed pointer to Base, which shifts it past the Mixin part.
        // An answer that still pointed at the start of the object would fail here.
        EXPECT_EQ(mixed->GetComponent<Base>(), mix);
        EXPECT_EQ(mixed->GetComponent<Mixed>(), mix);
        EXPECT_EQ(mixed->GetComponent<Derived>(), nullptr);
        ASSERT_NE(mixed->GetComponent<Mixin>(), nullptr);
        EXPECT_EQ(mixed->GetComponent<Mixin>()->weight, 7);
        EXPECT_EQ(plain->GetComponent<Mixin>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Other>(), other);
        // The transform is there from creation, ahead of the added components, so it is the first
        // match for the common base type.
        EXPECT_EQ(plain->GetComponent<Component>(), plain->transform());
        EXPECT_EQ(plain->GetComponent<Transform>(), plain->transform());
        EXPECT_EQ(plain->GetComponents<Component>(), (std::vector<Component*>{plain->transform(), base, other}));
        // The search begins at the object itself, which has no parent here.
        EXPECT_EQ(derived->GetComponentInParent<Derived>(), der);
    }
}

TEST_F(GameObjectTest, LookupsFollowComponentsAddedAndDestroyedMidFrame) {
    GameObject* o = world().CreateGameObject("o");
    Base* first = o->AddComponent<Base>();
    // Asked before a Derived exists, so the next lookup shows that an earlier miss does not hide a
    // component added later.
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    Derived* second = o->AddComponent<Derived>();
    EXPECT_EQ(o->GetComponent<Derived>(), second);
    // Both components match Base; the one added first answers.
    EXPECT_EQ(o->GetComponent<Base>(), first);
    EXPECT_EQ(o->GetComponents<Base>(), (std::vector<Base*>{first, second}));
    // Asked for destruction, still there until the end of the frame; then the next in line answers.
    world().Destroy(first);
    EXPECT_EQ(o->GetComponent<Base>(), first);
    engine.Step(1.0f / 60);
    EXPECT_EQ(o->GetComponent<Base>(), second);
    world().Destroy(second);
    engine.Step(1.0f / 60);
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    Derived* third = o->AddComponent<Derived>();
    EXPECT_EQ(o->GetComponent<Base>(), third);
}

// The version is one number for all objects, and a cache compares it to learn whether its answers
// may be stale. It has to move when components or parent links change, and to stay put for poses
// and enabled switches, which would otherwise empty such caches constantly.
TEST_F(GameObjectTest, StructureVersionMovesWithComponentsAndParentsButNotWithPoses) {
    GameObject* parent = world().CreateGameObject("parent");
    GameObject* child = world().CreateGameObject("child");
    // Filled in by one row and used by later ones through the captured references, so the order of
    // the rows matters.
    Quiet* quiet = nullptr;
    GameObject* extra = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"a component added", [&] { quiet = child->AddComponent<Quiet>(); }, true},
        {"a pose set",
         [&] {
             child->transform()->SetLocalPosition({1, 2, 3});
         },
         false},
        {"a component's enabled switch", [&] { quiet->SetEnabled(false); }, false},
        {"a re-parenting", [&] { child->transform()->SetParent(parent->transform()); }, true},
        {"the same parent again", [&] { child->transform()->SetParent(parent->transform()); }, false},
        {"a component destroyed",
         [&] {
             world().Destroy(quiet);
             // Destroy takes effect at the end of a frame, so the step belongs to the change being
             // measured.
             engine.Step(1.0f / 60);
         },
         true},
        {"an object created under a parent", [&] { extra = world().CreateGameObject("extra", child->transform()); },
         true},
        {"an object created at the root", [&] { world().CreateGameObject("root"); }, false},
        {"an object destroyed", [&] { world().DestroyImmediate(extra); }, true},
    };
    for (const Case& c : cases) {
        // Read anew for each row, so a move caused by one change is not credited to the next. Only
        // a difference is checked, not its size, since one change may move the version several
        // times.
        const uint64_t before = GameObject::StructureVersion();
        c.change();
        EXPECT_EQ(GameObject::StructureVersion() != before, c.moves) << c.what;
    }
}

}  // namespace
