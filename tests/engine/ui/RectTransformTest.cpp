/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a rect
 * and world corners, and how it reads them back. The fixture puts a child under a 400 by 200
 * parent; the tests then set the child's values, resize the parent, or build objects from JSON
 * templates and compare the geometry. The expected numbers follow from the parent's rect, so a new
 * parent size in the fixture means new numbers in the tests. Template tests fill the shared
 * resource store and empty it, along with the template cache, when they finish.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

class RectTransformTest : public ::testing::Test {
protected:
    // The parent is never moved from the origin and its pivot is central, so world corners can be
    // compared directly with positions in the parent's space.
    RectTransformTest() {
        parentObj = engine.world().CreateGameObject("Parent");
        parent = parentObj->AddComponent<RectTransform>();
        parent->SetSizeDelta({400, 200});  // pivot at the centre: rect (-200, -100) .. (200, 100)
        child = engine.world().CreateGameObject("Child", parent)->AddComponent<RectTransform>();
    }
    // Comes first because the constructor body creates the objects in this engine's world. A new
    // fixture is built per test, so changes to the tree do not carry over.
    Engine engine;
    GameObject* parentObj;
    RectTransform* parent;
    RectTransform* child;
};

TEST_F(RectTransformTest, RectAndPlacementFromAnchorsAndPivot) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;          // in the child's space
        Vector2 lowerLeft;  // world corner 0 (parent at the origin)
    };
    // The size is the span between the anchors plus the size delta, and the rect starts at minus
    // pivot times size. The inset case gives 400 - 20 = 380 by 200 - 20 = 180, starting at (-190,
    // -90). In the top-right case the anchor (200, 100) plus (-5, -5) puts the pivot at (195, 95);
    // taking off 100 by 50 leaves (95, 45).
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {-50, -25}},
        {"bottom-left corner, pivot bottom-left",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {-190, -80}},
        {"top-right corner, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, 50},
         {-100, -50, 100, 50},
         {95, 45}},
        {"stretched full with a 10 px inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {-190, -90}},
        {"stretched across the top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {-200, -40, 400, 40}, {-200, 60}},
        {"left half, pivot right", {0, 0}, {0.5f, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 200, 200}, {-200, -100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One child goes through the cases in turn, so its anchors, pivot, size and position are
        // all set again; a value left out would carry over from the case before.
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(child->rect(), c.rect);
        const auto corners = child->GetWorldCorners();
        EXPECT_FLOAT_EQ(corners[0].x, c.lowerLeft.x);
        EXPECT_FLOAT_EQ(corners[0].y, c.lowerLeft.y);
        EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, c.rect.width);
        EXPECT_EQ(child->AnchoredPosition(), c.anchored);
    }
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
    child->SetAnchors({1, 1}, {1, 1});
    child->SetPivot({1, 1});
    child->SetSizeDelta({50, 50});
    child->SetAnchoredPosition({-10, -10});
    auto* stretched = engine.world().CreateGameObject("Fill", parent)->AddComponent<RectTransform>();
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetSizeDelta({0, 0});
    // Resizing after both children are placed is the point here. The parent's rect becomes (-300,
    // -150) .. (300, 150), so the corner child ends at 300 - 10 = 290, and the stretched one, with
    // no size delta, spans the full 600.
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->AnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_FLOAT_EQ(child->GetWorldCorners()[2].x, 290.0f);  // still 10 px inside the top-right corner
    EXPECT_FLOAT_EQ(stretched->rect().width, 600.0f);
    // Moving the local position (a tween) moves the anchored position with it.
    child->SetLocalPosition({0, 0, 0});
    // The anchor is the parent's corner at (300, 150), so a pivot at the local origin lies (-300,
    // -150) away from it.
    EXPECT_EQ(child->AnchoredPosition(), (Vector2{-300, -150}));
    // Offsets are the corners relative to the anchors.
    stretched->SetOffsetMin({10, 20});
    stretched->SetOffsetMax({-30, -40});
    // The corners land at (-290, -130) and (270, 110), which makes 560 by 240; the rect is
    // measured from the central pivot, hence the start at minus half the size.
    EXPECT_EQ(stretched->rect(), (Rect{-280, -120, 560, 240}));
    EXPECT_EQ(stretched->OffsetMin(), (Vector2{10, 20}));
}

TEST_F(RectTransformTest, ReplacesThePlainTransformAndReadsTemplateRects) {
    GameObject* o = engine.world().CreateGameObject("Plain", parent);
    // Set before the swap, so that the checks below can tell whether the new transform took over
    // the old one's position and parent.
    o->transform()->SetLocalPosition({5, 6, 0});
    auto* rt = o->AddComponent<RectTransform>();
    EXPECT_EQ(o->transform(), rt);
    EXPECT_EQ(rt->Parent(), parent);
    EXPECT_EQ(rt->AnchoredPosition(), (Vector2{5, 6}));

    Resources::Get().AddMemory("UI/TestPanel", Resources::Kind::Template, R"({
        "name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                  "anchoredPosition": [0, 12], "sizeDelta": [-40, 80]}})");
    GameObject* panel = Instantiate("UI/TestPanel", parent);
    ASSERT_NE(panel, nullptr);
    auto* prt = dynamic_cast<RectTransform*>(panel->transform());
    ASSERT_NE(prt, nullptr);
    // The anchors span the parent's bottom edge, so the width is 400 - 40 = 360, half of it left
    // of the pivot, while the height is the size delta alone.
    EXPECT_EQ(prt->rect(), (Rect{-180, 0, 360, 80}));
    EXPECT_EQ(prt->AnchoredPosition(), (Vector2{0, 12}));
    Resources::Get().ClearMemory();
    Template::ClearCache();
}

// A canvas in a template without a "rect" key gets its rect transform when it
// wakes, after its children were built against a plain transform; they must
// still land where their own rects say.
TEST_F(RectTransformTest, ChildrenOfARootThatGetsItsRectFromAComponentKeepTheirPlace) {
    Resources::Get().AddMemory("UI/TestHud", Resources::Kind::Template, R"({
        "name": "Hud", "components": [{"type": "Canvas"}],
        "children": [
            {"name": "Corner", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                        "anchoredPosition": [20, -30], "sizeDelta": [100, 40]}},
            {"name": "Band", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                      "anchoredPosition": [0, 12], "sizeDelta": [-40, 80]}}]})");
    GameObject* hud = Instantiate("UI/TestHud");
    ASSERT_NE(hud, nullptr);
    engine.Step(1.0f / 60);
    const auto* root = RectTransform::Of(hud->transform());
    ASSERT_NE(root, nullptr);
    const auto* corner = RectTransform::Of(root->Find("Corner"));
    const auto* band = RectTransform::Of(root->Find("Band"));
    ASSERT_TRUE(corner && band);
    EXPECT_EQ(corner->AnchoredPosition(), (Vector2{20, -30}));
    EXPECT_EQ(band->AnchoredPosition(), (Vector2{0, 12}));
    const auto box = root->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    const auto c = corner->GetWorldCorners();
    // The root's size is not assumed: the checks compare corners with the root's own. The top-left
    // corners are compared because anchor and pivot are both top-left.
    EXPECT_FLOAT_EQ(c[1].x - box[1].x, 20.0f);
    EXPECT_FLOAT_EQ(c[1].y - box[1].y, -30.0f);
    const auto b = band->GetWorldCorners();
    // The -40 size delta is shared evenly by the central pivot, which leaves 20 at either end of
    // the band.
    EXPECT_FLOAT_EQ(b[0].x - box[0].x, 20.0f);
    EXPECT_FLOAT_EQ(b[0].y - box[0].y, 12.0f);
    EXPECT_FLOAT_EQ(b[3].x - b[0].x, root->rect().width - 40.0f);
    Resources::Get().ClearMemory();
    Template::ClearCache();
}

}  // namespace
}  // namespace engine
