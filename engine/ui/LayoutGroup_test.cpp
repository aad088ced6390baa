/*
 * Builds small object trees under a canvas, runs the layout rebuild and compares the resulting
 * rectangles with expected numbers. The two table tests put the same children through several
 * settings and force the rebuild at once. The tests that call Frame() go through the pending queue
 * instead, so they also cover the marking that gets a group into it. Rectangles are compared from
 * the group's top-left corner with y downwards, while the world rectangles they come from have y
 * upwards.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

// SetUp gives each test its own canvas, which Group needs as the parent of what it makes. Trees
// are then built from the top down, since Child needs its group first.
class LayoutGroupTest : public testing::UiFixture {
  protected:
    void SetUp() override { canvas = MakeCanvas(); }

    template <class G>
    G* Group(Vector2 size, RectOffset padding = {}, TextAnchor alignment = TextAnchor::UpperLeft) {
        RectTransform* rt = MakeRect("group", canvas->gameObject(), {0, 0}, size);
        G* group = rt->gameObject()->AddComponent<G>();
        group->SetPadding(padding);
        group->SetChildAlignment(alignment);
        return group;
    }
    // The rectangle starts at 10 by 10, unlike the preferred sizes the tests pass in, so a placed
    // width of 50 shows that the group used the LayoutElement and not the old size.
    static RectTransform* Child(LayoutGroup* group, Vector2 preferred, const std::string& name = "child") {
        RectTransform* rt = MakeRect(name, group->gameObject(), {0, 0}, {10, 10});
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferred.x);
        e->SetPreferredHeight(preferred.y);
        return rt;
    }
    // A child's rectangle measured from the group's top-left corner, y downwards.
    static Rect FromTopLeft(const RectTransform* child, const LayoutGroup* group) {
        // World y grows upwards, so the distance down is the gap between the two top edges: a
        // group whose top is at 50 and a child whose top is at 40 give y = 10.
        const Rect p = group->rectTransform()->WorldRect();
        const Rect c = child->WorldRect();
        return Rect(c.x - p.x, p.yMax() - c.yMax(), c.width, c.height);
    }
    Canvas* canvas = nullptr;
};

// The tolerance absorbs float rounding from the trip through world corners. EXPECT_NEAR doesn't
// stop the test, so one run reports each field that is off.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

// The group is 300 by 100 with padding 10 and spacing 5, which leaves 280 by 80 inside. The
// children prefer 50 by 30 and 70 by 20.
TEST_F(LayoutGroupTest, HorizontalAndVerticalGroupsTable) {
    struct {
        const char* name;
        bool vertical;
        TextAnchor alignment;
        bool expandWidth;
        bool expandHeight;
        // Spare width in a row is 280 - (50 + 5 + 70) = 155. Centring starts the first child at 10
        // + 77.5 = 87.5, and right alignment at 10 + 155 = 165. Expanding gives each child half
        // the spare, so 50 becomes 127.5 and the second starts at 10 + 127.5 + 5 = 142.5. In a
        // column the spare height is 80 - 55 = 25, so each child grows by 12.5.
        Rect want0, want1;
        // Sums along the group's direction and takes the largest child across it, padding
        // included: a row wants 10 + 50 + 5 + 70 + 10 = 145 by 10 + 30 + 10 = 50, a column 90 by
        // 75. Alignment and expansion leave these numbers alone.
        float wantPreferredWidth, wantPreferredHeight;
    } cases[] = {
        {"row, upper left",
         false,
         TextAnchor::UpperLeft,
         false,
         false,
         {10, 10, 50, 30},
         {65, 10, 70, 20},
         145,
         50},
        {"row, centred",
         false,
         TextAnchor::MiddleCenter,
         false,
         false,
         {87.5f, 35, 50, 30},
         {142.5f, 40, 70, 20},
         145,
         50},
        {"row, lower right",
         false,
         TextAnchor::LowerRight,
         false,
         false,
         {165, 60, 50, 30},
         {220, 70, 70, 20},
         145,
         50},
        {"row, widths expand",
         false,
         TextAnchor::UpperLeft,
         true,
         false,
         {10, 10, 127.5f, 30},
         {142.5f, 10, 147.5f, 20},
         145,
         50},
        {"row, heights expand",
         false,
         TextAnchor::UpperLeft,
         false,
         true,
         {10, 10, 50, 80},
         {65, 10, 70, 80},
         145,
         50},
        {"column, upper left",
         true,
         TextAnchor::UpperLeft,
         false,
         false,
         {10, 10, 50, 30},
         {10, 45, 70, 20},
         90,
         75},
        {"column, centred",
         true,
         TextAnchor::MiddleCenter,
         false,
         false,
         {125, 22.5f, 50, 30},
         {115, 57.5f, 70, 20},
         90,
         75},
        {"column, heights expand",
         true,
         TextAnchor::UpperLeft,
         false,
         true,
         {10, 10, 50, 42.5f},
         {10, 57.5f, 70, 32.5f},
         90,
         75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast on one branch is needed because the two group types are siblings: the
        // conditional operator finds no common type for their pointers until one of them is the
        // base.
        HorizontalOrVerticalLayoutGroup* group =
            c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                             Group<VerticalLayoutGroup>({300, 100}, {10, 10, 10, 10}, c.alignment))
                       : Group<HorizontalLayoutGroup>({300, 100}, {10, 10, 10, 10}, c.alignment);
        group->SetSpacing(5);
        group->SetChildForceExpandWidth(c.expandWidth);
        group->SetChildForceExpandHeight(c.expandHeight);
        RectTransform* a = Child(group, {50, 30});
        RectTransform* b = Child(group, {70, 20});
        // Rebuilds this group directly, without waiting for a frame or going through the pending
        // queue.
        LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
        ExpectRect(FromTopLeft(a, group), c.want0);
        ExpectRect(FromTopLeft(b, group), c.want1);
        EXPECT_NEAR(group->preferredWidth(), c.wantPreferredWidth, 1e-3);
        EXPECT_NEAR(group->preferredHeight(), c.wantPreferredHeight, 1e-3);
        // The canvas is shared by the whole table, so each case removes its group before the next
        // one is built.
        DestroyImmediate(group->gameObject());
    }
}

// These children carry no LayoutElement, so their sizes can only come from their own rectangles.
// Middle alignment centres each one by its own height: (100 - 20) / 2 = 40 and (100 - 40) / 2 =
// 30.
TEST_F(LayoutGroupTest, ChildrenKeepTheirOwnSizeWhenTheGroupDoesNotControlIt) {
    auto* group = Group<HorizontalLayoutGroup>({300, 100});
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::MiddleLeft);
    RectTransform* a = MakeRect("a", group->gameObject(), {0, 0}, {40, 20});
    RectTransform* b = MakeRect("b", group->gameObject(), {0, 0}, {60, 40});
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
    ExpectRect(FromTopLeft(a, group), {0, 40, 40, 20});
    ExpectRect(FromTopLeft(b, group), {40, 30, 60, 40});
}

TEST_F(LayoutGroupTest, GridTable) {
    struct {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        TextAnchor alignment;
        // Cells of 40 with gaps of 10 repeat every 50. Three columns and two rows make a block of
        // 140 by 90, centred in 300 by 200 at (80, 55). The start corner only changes the filling
        // order inside the block: from the lower right the first cell is at (100, 50), while the
        // block stays at the upper left.
        Rect want[5];
    } cases[] = {
        {"three columns from the upper left",
         GridLayoutGroup::Constraint::FixedColumnCount,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{0, 0, 40, 40}, {50, 0, 40, 40}, {100, 0, 40, 40}, {0, 50, 40, 40}, {50, 50, 40, 40}}},
        {"centred block",
         GridLayoutGroup::Constraint::FixedColumnCount,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::MiddleCenter,
         {{80, 55, 40, 40}, {130, 55, 40, 40}, {180, 55, 40, 40}, {80, 105, 40, 40}, {130, 105, 40, 40}}},
        {"from the lower right",
         GridLayoutGroup::Constraint::FixedColumnCount,
         GridLayoutGroup::Corner::LowerRight,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{100, 50, 40, 40}, {50, 50, 40, 40}, {0, 50, 40, 40}, {100, 0, 40, 40}, {50, 0, 40, 40}}},
        {"two rows, filled by columns",
         GridLayoutGroup::Constraint::FixedRowCount,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         TextAnchor::UpperLeft,
         {{0, 0, 40, 40}, {0, 50, 40, 40}, {50, 0, 40, 40}, {50, 50, 40, 40}, {100, 0, 40, 40}}},
        {"flexible: as many columns as fit",
         GridLayoutGroup::Constraint::Flexible,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         TextAnchor::UpperLeft,
         {{0, 0, 40, 40}, {50, 0, 40, 40}, {100, 0, 40, 40}, {150, 0, 40, 40}, {200, 0, 40, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* grid = Group<GridLayoutGroup>({300, 200}, {}, c.alignment);
        grid->SetCellSize({40, 40});
        grid->SetSpacing({10, 10});
        grid->SetConstraint(c.constraint);
        // Two rows put five cells into three columns. The flexible case also receives 3 but
        // expects five cells in one row: 6 cells need 6 * 40 + 5 * 10 = 290, which fits in 300.
        grid->SetConstraintCount(c.constraint == GridLayoutGroup::Constraint::FixedRowCount ? 2 : 3);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        std::vector<RectTransform*> cells;
        // The 1 by 1 start size shows that the grid imposes its cell size. The cells are expected
        // to be filled in the order they are made here.
        for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("cell", grid->gameObject(), {0, 0}, {1, 1}));
        LayoutRebuilder::ForceRebuildLayoutImmediate(grid->rectTransform());
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            ExpectRect(FromTopLeft(cells[static_cast<std::size_t>(i)], grid), c.want[i]);
        }
        DestroyImmediate(grid->gameObject());
    }
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenTakeNoPart) {
    auto* group = Group<HorizontalLayoutGroup>({300, 100});
    // With expansion on, the spare 230 would be shared out and b would no longer start right after
    // a.
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child(group, {50, 30}, "a");
    RectTransform* ignored = Child(group, {70, 30}, "ignored");
    ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // An offset the group would overwrite if it placed this child, so finding it unchanged later
    // proves the child was skipped.
    ignored->SetAnchoredPosition({123, 0});
    RectTransform* hidden = Child(group, {70, 30}, "hidden");
    hidden->gameObject()->SetActive(false);
    RectTransform* b = Child(group, {20, 30}, "b");
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
    ASSERT_EQ(group->rectChildren().size(), 2u);
    // Only a's 50 lies before b. Counting the ignored child would give 120, and counting the
    // hidden one as well 190. The preferred width is likewise 50 + 20 = 70.
    EXPECT_NEAR(FromTopLeft(b, group).x, 50, 1e-3);
    EXPECT_EQ(ignored->anchoredPosition(), Vector2(123, 0)) << "left where it was";
    EXPECT_NEAR(group->preferredWidth(), 70, 1e-3);
    (void)a;
}

TEST_F(LayoutGroupTest, NestedGroupsUseTheInnerGroupsSizesAndRebuildWhenMarked) {
    auto* column = Group<VerticalLayoutGroup>({400, 300});
    column->SetChildForceExpandHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetSpacing(10);
    // The row starts at 10 by 10, so the width checked below has to come from its content, by way
    // of the column.
    GameObject* rowObject = MakeRect("row", column->gameObject(), {0, 0}, {10, 10})->gameObject();
    auto* row = rowObject->AddComponent<HorizontalLayoutGroup>();
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    RectTransform* icon = Child(row, {30, 30}, "icon");
    auto* label = MakeGraphic<Text>("label", rowObject, {0, 0}, {1, 1});
    label->SetFontSize(20);
    label->SetText("Hello");
    RectTransform* below = Child(column, {100, 40}, "below");
    Frame();
    // Read from the label because the width of the text depends on the font; the expectations are
    // built on it instead of on a fixed number.
    const float labelWidth = label->preferredWidth();
    EXPECT_GT(labelWidth, 0);
    EXPECT_NEAR(row->rectTransform()->rect().width, 30 + labelWidth, 1e-3)
        << "the row is as wide as its content";
    EXPECT_NEAR(FromTopLeft(label->rectTransform(), column).x, 30, 1e-3);
    // The row is as tall as its taller child, and the column adds its spacing of 10 before the
    // next one.
    const float rowHeight = std::max(30.0f, label->preferredHeight());
    EXPECT_NEAR(FromTopLeft(below, column).y, rowHeight + 10, 1e-3);
    // Changing a size marks the layout; the next frame rebuilds it.
    icon->GetComponent<LayoutElement>()->SetPreferredWidth(60);
    // The mark climbs from the icon past the row to the column, the topmost group, so one root is
    // queued and not one for each level.
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 1u);
    Frame();
    EXPECT_NEAR(FromTopLeft(label->rectTransform(), column).x, 60, 1e-3);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);
}

TEST_F(LayoutGroupTest, GroupsLayOutAgainWhenChildrenComeAndGoOrTheirRectangleChanges) {
    auto* row = Group<HorizontalLayoutGroup>({300, 100});
    row->SetChildControlWidth(false);
    row->SetChildForceExpandWidth(false);
    RectTransform* a = MakeRect("a", row->gameObject(), {0, 0}, {40, 10});
    RectTransform* b = MakeRect("b", row->gameObject(), {0, 0}, {60, 10});
    Frame();
    EXPECT_NEAR(FromTopLeft(b, row).x, 40, 1e-3);
    // This child has no layout component to report the change; RectTransform::OnDisable marks the
    // parent row.
    a->gameObject()->SetActive(false);
    Frame();
    EXPECT_NEAR(FromTopLeft(b, row).x, 0, 1e-3) << "a plain child leaving the row";
    a->gameObject()->SetActive(true);
    Frame();
    EXPECT_NEAR(FromTopLeft(b, row).x, 40, 1e-3);
    // A stretched row inside a resized parent: its alignment follows the new width.
    row->SetChildAlignment(TextAnchor::UpperRight);
    Frame();
    // The children total 100, so right alignment starts them at 200 and puts b at 200 + 40 = 240.
    // At a width of 500 the same sum gives 440.
    EXPECT_NEAR(FromTopLeft(b, row).x, 240, 1e-3);
    row->rectTransform()->SetSizeDelta({500, 100});
    Frame();
    EXPECT_NEAR(FromTopLeft(b, row).x, 440, 1e-3);
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u) << "the rebuild's own changes ask for nothing more";
}

}  // namespace
}  // namespace engine
