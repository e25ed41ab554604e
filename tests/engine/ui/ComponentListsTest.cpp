// Canvases, layout controllers and gesture layers are listed by their own
// world: an engine (a test) never sees another's, even one running inside it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/GestureLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

TEST(ComponentListsTest, EachWorldListsOnlyItsOwn) {
    Engine outer;
    auto* outerCanvas = outer.world().CreateGameObject("Outer")->AddComponent<Canvas>();
    auto* outerLayer = outer.world().CreateGameObject("OuterLayer")->AddComponent<GestureLayer>();
    auto* outerLayout = outerCanvas->gameObject()->AddComponent<VerticalLayoutGroup>();
    {
        Engine inner;
        auto* innerCanvas = inner.world().CreateGameObject("Inner")->AddComponent<Canvas>();
        auto* innerLayer = inner.world().CreateGameObject("InnerLayer")->AddComponent<GestureLayer>();
        EXPECT_EQ(Canvas::Enabled(), (std::vector<Canvas*>{innerCanvas}));
        EXPECT_EQ(Canvas::SortedRoots(inner.world()), (std::vector<Canvas*>{innerCanvas}));
        EXPECT_EQ(Canvas::SortedRoots(outer.world()), (std::vector<Canvas*>{outerCanvas}));
        EXPECT_EQ(GestureLayer::EnabledLayers(inner.world()), (std::vector<GestureLayer*>{innerLayer}));
        EXPECT_TRUE(LayoutGroup::Controllers().empty());
    }
    EXPECT_EQ(Canvas::Enabled(), (std::vector<Canvas*>{outerCanvas}));
    EXPECT_EQ(GestureLayer::EnabledLayers(outer.world()), (std::vector<GestureLayer*>{outerLayer}));
    EXPECT_EQ(LayoutGroup::Controllers(), (std::vector<Component*>{outerLayout}));

    // Disabled, they leave their world's list; enabled again, they join it at the end.
    auto* second = outer.world().CreateGameObject("Second")->AddComponent<Canvas>();
    outerCanvas->SetEnabled(false);
    EXPECT_EQ(Canvas::Enabled(), (std::vector<Canvas*>{second}));
    outerCanvas->SetEnabled(true);
    EXPECT_EQ(Canvas::Enabled(), (std::vector<Canvas*>{second, outerCanvas}));
    outer.world().DestroyImmediate(second->gameObject());
    EXPECT_EQ(Canvas::Enabled(), (std::vector<Canvas*>{outerCanvas}));
}

}  // namespace
}  // namespace engine
