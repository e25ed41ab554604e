#include "game/menus/home/PageScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

// A 500 x 300 view over a row of six 500 x 300 pages (no spacing); nothing
// pulls the content back, so only the snapping moves it once the fling is gone.
class PageScrollRectTest : public engine::test::UIFixture {
protected:
    PageScrollRectTest() {
        view = Box("View", canvas, 100, 100, 500, 300);
        view->gameObject()->AddComponent<engine::RectMask>();
        content = Box("Content", view->gameObject(), 0, 0, 3000, 300, false);
        auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {500, 300};
        pages = view->gameObject()->AddComponent<PageScrollRect>();
        pages->SetContent(content);
        pages->movementType = engine::MovementType::Unrestricted;
        // A vertical snap would stop the horizontal motion too: a row scrolls one way.
        pages->vertical = false;
        Step();
    }
    float X() const { return content->AnchoredPosition().x; }
    // Steps until the view stands still; answers the frames it took.
    int RunUntilStill(int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            const float before = X();
            Step();
            if (X() == before && pages->velocity().x == 0) return i;
        }
        return limit;
    }

    engine::RectTransform* view = nullptr;
    engine::RectTransform* content = nullptr;
    PageScrollRect* pages = nullptr;
};

TEST_F(PageScrollRectTest, PageSizeComesFromTheGridAndTheViewStartsFree) {
    EXPECT_FLOAT_EQ(pages->pageWidth, 500.0f);
    EXPECT_FLOAT_EQ(pages->pageHeight, 300.0f);
    EXPECT_FALSE(pages->stopF);
    EXPECT_FALSE(pages->LoopMenuflag);
}

TEST_F(PageScrollRectTest, ASlowFlingGlidesOnToTheNextPageInItsDirectionAndStopsOnIt) {
    struct Case {
        float start, velocity, end;
    };
    // Moving slowly left from -950 goes on left to page -2; standing still at
    // -1050 glides right (the sign of 0 counts as +1) to the same page.
    for (const Case c : {Case{-950, -300, -1000}, Case{-1050, 0, -1000}}) {
        content->SetAnchoredPosition({c.start, 0});
        pages->SetVelocity({c.velocity, 0});
        pages->stopF = true;
        const float first = X();
        Step();
        // Driven at 945 units a second (less the frame's deceleration).
        const float moved = X() - first;
        EXPECT_NEAR(std::fabs(moved), 945.0f / 60.0f, 0.6f) << c.start;
        EXPECT_EQ(moved < 0, c.velocity < 0) << c.start;
        RunUntilStill();
        EXPECT_FLOAT_EQ(X(), c.end) << c.start;
        EXPECT_EQ(pages->pageIndex, -2);
    }
}

TEST_F(PageScrollRectTest, HalfWayBetweenPagesRoundsToTheEvenPage) {
    for (const float x : {-1250.0f, -750.0f}) {
        content->SetAnchoredPosition({x, 0});
        pages->StopMovement();
        pages->stopF = true;
        Step();
        EXPECT_EQ(pages->pageIndex, -2) << x;
    }
}

TEST_F(PageScrollRectTest, AFastFlingIsLeftToTheViewsOwnDeceleration) {
    content->SetAnchoredPosition({-1200, 0});
    pages->SetVelocity({-1500, 0});
    pages->stopF = true;
    Step();
    EXPECT_LT(pages->velocity().x, -1000.0f);
    EXPECT_GT(pages->velocity().x, -1500.0f);
}

TEST_F(PageScrollRectTest, ArrowsReplaceTheVelocityAtOnceAndEnterSnapping) {
    content->SetAnchoredPosition({-950, 0});
    pages->SetVelocity({-300, 20});
    pages->RightScroll();
    EXPECT_TRUE(pages->stopF);
    EXPECT_FLOAT_EQ(pages->velocity().x, -1835.0f);
    EXPECT_FLOAT_EQ(pages->velocity().y, 20.0f);
    pages->LeftScroll();
    EXPECT_FLOAT_EQ(pages->velocity().x, 1835.0f);
    RunUntilStill();
    EXPECT_FLOAT_EQ(std::fmod(X(), 500.0f), 0.0f);
}

TEST_F(PageScrollRectTest, ADragFreesTheViewAndItsEndSnaps) {
    pages->stopF = true;
    driver->Drag({400, 250}, {260, 250}, 30);  // a slow drag of 140 px to the left
    EXPECT_TRUE(pages->stopF);
    RunUntilStill();
    // The release still moves left: the glide goes on to the next page that way.
    EXPECT_FLOAT_EQ(X(), -500.0f);
}

TEST_F(PageScrollRectTest, VerticalPagesSnapWithinTheirOwnDistance) {
    pages->horizontal = false;
    pages->vertical = true;
    content->SetAnchoredPosition({0, 290});
    pages->StopMovement();
    pages->stopF = true;
    Step();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    EXPECT_EQ(pages->pageIndex, 1);
}

}  // namespace
