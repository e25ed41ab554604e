/*
 * Lays children out in equal cells. CalculateLayoutInput reports the space the grid wants on one
 * axis, and SetLayout then applies that axis. The horizontal pass must finish before the vertical
 * one, because a flexible grid derives its row count from the final width. Children get only their
 * widths in the first pass; SetCells places them on both axes in the second, when width and height
 * are both known.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/core/EnumJson.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int n = static_cast<int>(RectChildren().size());
    // A constraint count below 1 is read as 1, which also keeps it usable as a divisor.
    const int count = std::max(constraintCount, 1);
    // Integer division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
    auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : a; };
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = std::max(ceilDiv(n, count), 1);
        } else {
            minColumns = 1;
            // Prefers a roughly square grid: 10 children give a root of 3.16, so 4 columns, while
            // the minimum stays at one.
            preferredColumns = std::max(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))), 1);
        }
        const float pad = static_cast<float>(padding.Horizontal());
        // Each column brings one spacing, and the last one's is taken off again. With cells of
        // 100, spacing 10 and padding 20, three columns need 20 + 330 - 10 = 340.
        SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                              pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, 0, 0);
        return;
    }
    int minRows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        minRows = ceilDiv(n, count);
    } else if (constraint == GridConstraint::FixedRowCount) {
        minRows = count;
    } else {
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0;
        // Adding one spacing makes up for the last column having none after it: at width 340 with
        // the numbers above, 330 / 110 gives 3. The 0.001 keeps a rounding error from turning an
        // exact fit into one column fewer, and the lower bound on the divisor prevents division by
        // zero.
        const int perRow = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                                           std::max(cellSize.x + spacing.x, 0.0001f))));
        minRows = ceilDiv(n, perRow);
    }
    const float space =
        static_cast<float>(padding.Vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    // Minimum and preferred height are the same, since the number of rows is already settled by
    // now.
    SetLayoutInputForAxis(space, space, 0, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
    if (axis == 0) {
        for (RectTransform* c : RectChildren()) {
            Vector2 mn = c->AnchorMin(), mx = c->AnchorMax();
            // With both x anchors on the left edge, the size delta set below is the width itself
            // and no longer depends on the parent's. The y values are left for the vertical pass.
            mn.x = mx.x = 0;
            c->SetAnchors(mn, mx);
            c->SetSizeDelta({cellSize.x, c->SizeDelta().y});
        }
        return;
    }
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto children = RectChildren();
    const int n = static_cast<int>(children.size());
    // Also needed by the clamps below, whose upper bound n must be at least 1.
    if (n == 0) return;
    const Rect r = rt->rect();
    int cellsX = 1, cellsY = 1;
    const int count = std::max(constraintCount, 1);
    if (constraint == GridConstraint::FixedColumnCount) {
        cellsX = count;
        // Up to one full row of children keeps the single row set above; 7 children in 3 columns
        // give 2 full rows and one more for the remainder.
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellsY = count;
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        // Uses the same width formula as CalculateLayoutInput. The two must agree, or the height
        // reported would not match the rows laid out here.
        cellsX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (r.width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (r.height - static_cast<float>(padding.Vertical()) + spacing.y + 0.001f) /
                                       (cellSize.y + spacing.y))));
    }
    // The corner's number is read as a column bit plus twice a row bit, so the enum's order
    // matters: 3 gives 1 and 1, which mirrors both axes.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        // perMainAxis is how many children go in before the line wraps. The actual counts shrink
        // to what is occupied, so 2 children in a 5-column grid are aligned as a block 2 columns
        // wide.
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, (n + perMainAxis - 1) / perMainAxis);
    }
    // Size of the occupied block without padding, with one spacing fewer than cells: 3 columns of
    // 100 with spacing 10 take 320.
    const Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == GridAxis::Horizontal) {
            // With 3 per line, child 5 lands in column 2 of row 1 when filling by rows, and in
            // column 1 of row 2 when filling by columns.
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors within the occupied block, not the whole rect: with 3 columns, column 0 becomes
        // 2. The fill order stays the same and only the starting side changes.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        // Steps by cell plus spacing from the aligned start and forces the cell size, overriding
        // whatever size the child had.
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

bool FromJson(const nlohmann::json& j, GridCorner& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"UpperLeft", GridCorner::UpperLeft},
                         {"UpperRight", GridCorner::UpperRight},
                         {"LowerLeft", GridCorner::LowerLeft},
                         {"LowerRight", GridCorner::LowerRight}});
}
bool FromJson(const nlohmann::json& j, GridAxis& v, std::string& err) {
    return ReadEnumJson(j, v, err, {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
}
bool FromJson(const nlohmann::json& j, GridConstraint& v, std::string& err) {
    return ReadEnumJson(j, v, err,
                        {{"Flexible", GridConstraint::Flexible},
                         {"FixedColumnCount", GridConstraint::FixedColumnCount},
                         {"FixedRowCount", GridConstraint::FixedRowCount}});
}

ENGINE_REGISTER(GridLayoutGroup) {
    r.Base<LayoutGroup>();
    r.Field("startCorner", &GridLayoutGroup::startCorner);
    r.Field("startAxis", &GridLayoutGroup::startAxis);
    r.Field("cellSize", &GridLayoutGroup::cellSize);
    r.Field("spacing", &GridLayoutGroup::spacing);
    r.Field("constraint", &GridLayoutGroup::constraint);
    // Stored as given; both layout steps apply the minimum of 1 when they read it.
    r.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
