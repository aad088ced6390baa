/*
 * Checks the grid layout by building a real group under a canvas, forcing a rebuild at once and
 * reading back the cells' rectangles. The Grid helper creates the group and its cells and leaves
 * the cells in a shared vector, which the tests index in creation order. TopLeftOf turns a cell's
 * pivot-based position into distances from the group's top-left corner, so expected values can be
 * written as plain rows and columns.
 */
#include "ui/layout/FlexibleLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/testing/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::Vector2;

class FlexibleLayoutGroupTest : public engine::testing::UiFixture {
  protected:
    // A group of the given width and height with `children` cells, laid out.
    FlexibleLayoutGroup* Grid(int children, Vector2 size, int columns = 3) {
        // The cells start at 10 by 10, so any other size read later was set by the layout pass.
        RectTransform* rect = MakeRect("Grid", canvas->gameObject(), {0, 0}, size);
        auto* group = rect->gameObject()->AddComponent<FlexibleLayoutGroup>();
        group->SetConstraitCount(columns);
        group->SetChildAlignment(engine::TextAnchor::UpperCenter);
        for (int i = 0; i < children; ++i)
            cells.push_back(MakeRect("Cell" + std::to_string(i), rect->gameObject(), {0, 0}, {10, 10}));
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        return group;
    }
    // A cell's left and top edge in the group's rectangle (from its top-left corner).
    static Vector2 TopLeftOf(const RectTransform* cell) {
        // The anchored position is that of the pivot and y points up, hence the sign change. With
        // a centred pivot, a 100 by 100 cell at (150, -50) gives left 150 - 50 = 100 and top -(-50
        // + 50) = 0.
        const Vector2 pos = cell->anchoredPosition();
        const Vector2 size = cell->sizeDelta();
        return {pos.x - size.x * cell->pivot().x, -(pos.y + size.y * (1 - cell->pivot().y))};
    }

    engine::Canvas* canvas = MakeCanvas();
    std::vector<RectTransform*> cells;
};

TEST_F(FlexibleLayoutGroupTest, SevenChildrenOverThreeColumnsCentreTheLastRow) {
    FlexibleLayoutGroup* group = Grid(7, {300, 300});
    EXPECT_FLOAT_EQ(group->preferredWidth(), 300);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 300);
    // Seven cells make rows of 3, 3 and 1. The last row is 100 wide in 300, so it starts at (300 -
    // 100) / 2 = 100.
    const float rowTops[] = {0, 0, 0, 100, 100, 100, 200};
    const float lefts[] = {0, 100, 200, 0, 100, 200, 100};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(TopLeftOf(cells[i]).x, lefts[i]);
        EXPECT_FLOAT_EQ(TopLeftOf(cells[i]).y, rowTops[i]);
        EXPECT_EQ(cells[i]->sizeDelta(), Vector2(100, 100));
    }
}

TEST_F(FlexibleLayoutGroupTest, CellsShrinkToTheWidthDownToTheMinimum) {
    struct {
        float width;
        float cell;
        float preferredWidth;
    } cases[] = {{400, 100, 300}, {240, 80, 240}, {120, 50, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Grid appends to the vector, so without this cells[2] would still be a cell of the first
        // case.
        cells.clear();
        FlexibleLayoutGroup* group = Grid(3, {c.width, 400});
        EXPECT_FLOAT_EQ(group->actualCellSize.x, c.cell);
        EXPECT_FLOAT_EQ(group->preferredWidth(), c.preferredWidth);
        EXPECT_FLOAT_EQ(cells[2]->sizeDelta().x, c.cell);
    }
}

TEST_F(FlexibleLayoutGroupTest, RowsCountWholeRowsAndAShortLastOne) {
    struct {
        int children;
        float height;
    } cases[] = {{6, 200}, {7, 300}, {3, 100}, {1, 100}, {0, -0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children);
        FlexibleLayoutGroup* group = Grid(c.children, {300, 1000});
        EXPECT_FLOAT_EQ(group->preferredHeight(), c.height);
    }
}

TEST_F(FlexibleLayoutGroupTest, FewerChildrenThanColumnsGiveAWidthThatFitsThem) {
    // Two cells need 200 even though five columns are allowed. The 800 left over is split evenly,
    // which puts the first cell at 400.
    FlexibleLayoutGroup* group = Grid(2, {1000, 1000}, 5);
    EXPECT_FLOAT_EQ(group->preferredWidth(), 200);
    // Centred as a row of two.
    EXPECT_FLOAT_EQ(TopLeftOf(cells[0]).x, 400);
    EXPECT_FLOAT_EQ(TopLeftOf(cells[1]).x, 500);
}

TEST_F(FlexibleLayoutGroupTest, TheCellKeepsThePreferredAspectRatioByShrinkingOneSide) {
    // The ratio 100 / 50 is 2, so width 80 allows height 40; with 50 / 100 the height of 50 allows
    // only width 25.
    Vector2 area{80, 50};
    FlexibleLayoutGroup::PreserveAspectRatio(area, {100, 50, 0});
    EXPECT_EQ(area, Vector2(80, 40));
    Vector2 tall{80, 50};
    FlexibleLayoutGroup::PreserveAspectRatio(tall, {50, 100, 0});
    EXPECT_EQ(tall, Vector2(25, 50));

    RectTransform* rect = MakeRect("Grid", canvas->gameObject(), {0, 0}, {240, 500});
    auto* group = rect->gameObject()->AddComponent<FlexibleLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetPreserveCellAspectRatio(true);
    for (int i = 0; i < 3; ++i) cells.push_back(MakeRect("Cell", rect->gameObject(), {0, 0}, {10, 10}));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // The width gives 240 / 3 = 80 and the ratio then takes the height to 40. That is below the
    // default minimum height of 50, so the ratio wins over the minimum.
    EXPECT_EQ(group->actualCellSize, Vector2(80, 40));
    EXPECT_EQ(cells[0]->sizeDelta(), Vector2(80, 40));
}

TEST_F(FlexibleLayoutGroupTest, ChangingAPropertyAsksForARebuild) {
    FlexibleLayoutGroup* group = Grid(4, {300, 300});
    // Drops requests left by the set-up, so the counts below come from the two setter calls alone.
    engine::LayoutRebuilder::Clear();
    group->SetConstraitCount(3);
    EXPECT_EQ(engine::LayoutRebuilder::PendingCount(), 0u) << "the same value changes nothing";
    group->SetConstraitCount(2);
    EXPECT_EQ(engine::LayoutRebuilder::PendingCount(), 1u);
    engine::LayoutRebuilder::RebuildPending();
    EXPECT_FLOAT_EQ(group->preferredWidth(), 200);
    EXPECT_FLOAT_EQ(group->preferredHeight(), 200);
}

}  // namespace
