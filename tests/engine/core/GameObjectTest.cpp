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

struct Quiet : Component {};

struct GameObjectTest : ::testing::Test {
    Engine engine;
    World& world() { return engine.world(); }
};

TEST_F(GameObjectTest, StructureVersionMovesWithComponentsAndParentsButNotWithPoses) {
    GameObject* parent = world().CreateGameObject("parent");
    GameObject* child = world().CreateGameObject("child");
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
             engine.Step(1.0f / 60);
         },
         true},
        {"an object created under a parent", [&] { extra = world().CreateGameObject("extra", child->transform()); },
         true},
        {"an object created at the root", [&] { world().CreateGameObject("root"); }, false},
        {"an object destroyed", [&] { world().DestroyImmediate(extra); }, true},
    };
    for (const Case& c : cases) {
        const uint64_t before = GameObject::StructureVersion();
        c.change();
        EXPECT_EQ(GameObject::StructureVersion() != before, c.moves) << c.what;
    }
}

}  // namespace
