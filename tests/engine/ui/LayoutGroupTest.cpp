/*
 * Checks the layout groups and the content size fitter by building small trees of boxes and
 * comparing the resulting sizes and corners with hand-worked pixels. Changes to components only
 * mark what is wanted; positions are read after Step has run a frame, or after a forced rebuild.
 * Screen y grows upwards, so a list that fills from the top has its first child at the highest y.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine {
namespace {

class LayoutGroupTest : public test::UIFixture {
protected:
    // The lower-left corner of a child in screen pixels.
    static Vector2 Corner(const RectTransform* rt) {
        // Corner 0 is the lower left; a caller gets world coordinates, not ones relative to the
        // parent.
        const auto c = rt->GetWorldCorners();
        return {c[0].x, c[0].y};
    }
    static Vector2 Size(const RectTransform* rt) { return {rt->rect().width, rt->rect().height}; }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    RectTransform* list = Box("List", canvas, 0, 0, 300, 500);
    auto* v = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The two tens narrow the children to 300 - 20 = 280, and the 20 is kept free at the top.
    v->padding = {10, 10, 20, 0};
    v->spacing = 5;
    v->childControlWidth = true;
    v->childControlHeight = true;
    // With forced expansion off, spare height goes only to children with a flexible height, which
    // here is B alone.
    v->childForceExpandHeight = false;
    RectTransform* a = Box("A", list->gameObject(), 0, 0, 10, 10);
    RectTransform* b = Box("B", list->gameObject(), 0, 0, 10, 10);
    RectTransform* c = Box("C", list->gameObject(), 0, 0, 10, 10);
    a->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 100;
    auto* eb = b->gameObject()->AddComponent<LayoutElement>();
    eb->preferredHeight = 50;
    eb->flexibleHeight = 1;  // takes the spare height
    c->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 60;
    Step();  // laid out after LateUpdate
    EXPECT_EQ(Size(a), (Vector2{280, 100}));
    EXPECT_EQ(Corner(a), (Vector2{10, 500 - 20 - 100}));
    // Spare height: 500 - 20 - 210 - 10 = 260, all to B.
    EXPECT_EQ(Size(b), (Vector2{280, 310}));
    // A's lower edge is at 500 - 20 - 100 = 380. Below it come the spacing of 5 and B's 310,
    // giving 65, and C then ends exactly at 65 - 5 - 60 = 0.
    EXPECT_EQ(Corner(b), (Vector2{10, 380 - 5 - 310}));
    EXPECT_EQ(Corner(c), (Vector2{10, 0}));
    // A deactivated child leaves the layout.
    b->gameObject()->SetActive(false);
    // C moves up to B's place, directly under A, at 380 - 5 - 60 = 315, and only one gap is
    // counted.
    Step();
    EXPECT_EQ(Corner(c), (Vector2{10, 380 - 5 - 60}));
}

TEST_F(LayoutGroupTest, HorizontalGroupAlignsUncontrolledChildrenInTheirCells) {
    RectTransform* row = Box("Row", canvas, 0, 0, 400, 100);
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->childForceExpandWidth = true;
    h->childForceExpandHeight = false;
    h->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = Box("A", row->gameObject(), 0, 0, 50, 40);
    RectTransform* b = Box("B", row->gameObject(), 0, 0, 50, 40);
    // Lays out at once, without running a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_EQ(Size(a), (Vector2{50, 40}));
    // The forced width makes two cells of 200. The child keeps its 50 by 40, so it sits at (200 -
    // 50) / 2 = 75 and (100 - 40) / 2 = 30; B is one cell further, at 275.
    EXPECT_EQ(Corner(a), (Vector2{75, 30}));  // centred in the left half
    EXPECT_EQ(Corner(b), (Vector2{275, 30}));
}

TEST_F(LayoutGroupTest, GridFillsRowsAndAFitterSizesTheContent) {
    RectTransform* content = Box("Content", canvas, 0, 0, 0, 0, false);
    // Pivoting on the top-left corner keeps that corner at (0, 800) while the fitter changes the
    // size, so the cell positions below can be counted from it.
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 800});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = FitMode::PreferredSize;
    fit->verticalFit = FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Box("Cell" + std::to_string(i), content->gameObject(), 0, 0, 1, 1));
    Step();
    // Seven cells in three columns need three rows: 3 * 100 + 2 * 10 = 320 wide and 3 * 50 + 2 * 5
    // = 160 high.
    EXPECT_EQ(Size(content), (Vector2{320, 160}));  // 3 columns, 3 rows
    EXPECT_EQ(Size(cells[4]), (Vector2{100, 50}));
    EXPECT_EQ(Corner(cells[0]), (Vector2{0, 800 - 50}));
    // Index 4 is the second column of the second row, one step of 110 across and one of 55 down.
    EXPECT_EQ(Corner(cells[4]), (Vector2{110, 800 - 55 - 50}));
    EXPECT_EQ(Corner(cells[6]), (Vector2{0, 800 - 110 - 50}));

    grid->startCorner = GridCorner::UpperRight;
    Step();
    // Filling now begins at the right edge: 320 - 100 = 220.
    EXPECT_EQ(Corner(cells[0]), (Vector2{220, 750}));

    // A text sized by a fitter grows with its string.
    RectTransform* label = Box("Label", canvas, 500, 0, 10, 10, false);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Hello");
    auto* tf = label->gameObject()->AddComponent<ContentSizeFitter>();
    tf->horizontalFit = FitMode::PreferredSize;
    tf->verticalFit = FitMode::PreferredSize;
    Step();
    EXPECT_EQ(Size(label), (Vector2{55, 24}));
    EXPECT_TRUE(text->Fits());
}

}  // namespace
}  // namespace engine
