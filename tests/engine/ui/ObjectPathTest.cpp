#include "engine/ui/ObjectPath.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A template's named parts, filled on first use: the object itself, its transform
// or a component of it, and a path that names nothing stays for a later try.
TEST(ObjectPathTest, LazyFillsObjectsTransformsAndComponentsByPath) {
    Engine engine;
    World& w = engine.world();
    GameObject* board = w.CreateGameObject("Board");
    GameObject* part = w.CreateGameObject("Part", board->transform());
    GameObject* label = w.CreateGameObject("Label", part->transform());
    Text* text = label->AddComponent<Text>();
    Text* owner = board->AddComponent<Text>();

    Ref<GameObject> object;
    std::string objectPath = "Part";
    EXPECT_EQ(ObjectPath::Lazy(owner, object, objectPath), part);
    EXPECT_EQ(object.Get(), part);
    EXPECT_TRUE(objectPath.empty()) << "resolved once";

    Ref<Transform> transform;
    std::string transformPath = "Part/Label";
    EXPECT_EQ(ObjectPath::Lazy(owner, transform, transformPath), label->transform());

    Ref<Text> component;
    std::string componentPath = "Part/Label";
    EXPECT_EQ(ObjectPath::Lazy(owner, component, componentPath), text);

    Ref<GameObject> none;
    std::string nonePath = "Part/Missing";
    EXPECT_EQ(ObjectPath::Lazy(owner, none, nonePath), nullptr);
    EXPECT_EQ(nonePath, "Part/Missing") << "kept for a later try";
}

}  // namespace
}  // namespace engine
