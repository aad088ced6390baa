/*
 * Measures and places the children of row, column and grid groups. The horizontal input pass
 * collects the participating children, and the later passes work from that list. Each input pass
 * turns the children's needs into minimum, preferred and flexible totals per axis (0 is x, 1 is
 * y), which the group reports to its own parent and reads again when placing. Input for an axis
 * must therefore run before placement on it. The grid also reads its settled width while computing
 * its height, so horizontal placement has to come before vertical input.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/FastCast.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {
namespace {

// One enabled ignorer that says yes is enough to leave the object out; a disabled one has no say.
bool IgnoresLayout(const GameObject* go) {
    bool ignores = false;
    ForEachComponent<ILayoutIgnorer>(go, [&ignores](ILayoutIgnorer* ignorer, Component* c) {
        ignores = ignores || (c->enabled() && ignorer->ignoreLayout());
    });
    return ignores;
}

}  // namespace

// The child list and the totals are not copied: the pointers refer to the source's children. A
// copy starts with an empty list until its own horizontal input pass fills it.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other),
      ILayoutElement(other),
      ILayoutGroup(other),
      padding_(other.padding_),
      childAlignment_(other.childAlignment_) {
    receivesFrameCalls_ = false;
}

void LayoutGroup::SetDirty() {
    if (RectTransform* rt = rectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Cleared before the early return, so a group without a RectTransform ends up with no children
    // rather than a stale list.
    rectChildren_.clear();
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    for (int i = 0; i < rt->childCount(); ++i) {
        auto* child = FastCast<RectTransform>(rt->GetChild(i));
        // The group is active (it is being laid out): the child's own flag decides.
        if (!child || !child->gameObject()->activeSelf())
            continue;
        if (IgnoresLayout(child->gameObject()))
            continue;
        rectChildren_.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

// Reads the anchor's value as a cell in a table of three columns: the remainder is the column, the
// quotient the row. Value 5 gives 5 % 3 = 2, so 1.0 on x, and 5 / 3 = 1, so 0.5 on y. Reordering
// the enum would break this.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Takes the content size without padding and adds the padding itself, so callers must not include
// it. With width 200, padding 10 on both sides, content 100 and centre alignment, the surplus is
// 80 and the start is 10 + 40 = 50. If the content does not fit, the surplus is negative, and
// centred content moves back towards the leading edge and past it.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const RectTransform* rt = rectTransform();
    const float available = rt ? rt->rect().size()[axis] : 0;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size,
                                             float scale) const {
    if (!child)
        return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size * (scale != 0 ? 1 : 1));
    (void)scale;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    SetChildAlongAxisWithScale(child, axis, pos, 1);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scale) const {
    if (!child)
        return;
    // Uses the same sizeDelta that GetChildSizes reports for an axis the group does not control,
    // so measuring and placing agree.
    const float size = child->sizeDelta()[axis];
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
    (void)scale;
}

// An uncontrolled child reports its current size as both minimum and preferred, so it never
// shrinks. Force expand applies to uncontrolled children too: their slot grows while they keep
// their size, and placement aligns them inside the slot.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (!control_[axis]) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (forceExpand_[axis])
        flexible = std::max(flexible, 1.0f);
}

// Sums the children along the stacking direction and takes the largest across it. With padding 10
// in total, spacing 5 and preferred sizes 50 and 30, the sum is 10 + 55 + 35 - 5 = 95, while
// across the stack it is max(60, 40) = 60.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when this axis runs across the stack: x for a column, y for a row.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    auto& cache = sizes_[axis];
    cache.clear();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, min, preferred, flexible);
        // Cached before scaling, because the placement pass applies the child's scale itself;
        // storing scaled sizes would apply it twice.
        cache.push_back(ChildSizes{min, preferred, flexible});
        const float s =
            scale_[axis] ? child->localScale().x * (axis == 0) + child->localScale().y * (axis == 1) : 1;
        min *= s;
        preferred *= s;
        flexible *= s;
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, so the last one is taken off. An empty group added
    // none and must keep just its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may prefer less than its minimum; the total must not, since placement interpolates
    // from minimum to preferred.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Relies on the totals and child list from the input passes. Across the stack each child is fitted
// on its own; along it, one position moves from child to child.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const float size = rt->rect().size()[axis];
    const bool controlSize = control_[axis];
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    const auto& cache = sizes_[axis];
    // The cache is matched to children by index, so it is used only when the counts agree;
    // otherwise the sizes are measured again.
    const bool cached = cache.size() == children.size();
    auto sizesOf = [&](int i, float& min, float& preferred, float& flexible) {
        if (cached) {
            const ChildSizes& c = cache[static_cast<std::size_t>(i)];
            min = c.min;
            preferred = c.preferred;
            flexible = c.flexible;
        } else {
            GetChildSizes(children[static_cast<std::size_t>(i)], axis, min, preferred, flexible);
        }
    };
    auto scaleOf = [&](const RectTransform* child) {
        return scale_[axis] ? (axis == 0 ? child->localScale().x : child->localScale().y) : 1.0f;
    };
    if (alongOtherAxis) {
        const float innerSize =
            size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = children[static_cast<std::size_t>(i)];
            float min, preferred, flexible;
            sizesOf(i, min, preferred, flexible);
            const float s = scaleOf(child);
            // The child takes the inner size within its own limits. With inner size 80, minimum 20
            // and preferred 50, it gets 50 when not flexible and 80 when flexible.
            const float required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float startOffset = GetStartOffset(axis, required * s);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, startOffset, required, s);
            } else {
                // Aligns a child that keeps its size within its slot: a 50 wide child in an 80
                // wide slot, centred, moves by 15.
                const float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, s);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Nobody can absorb the free space, so the whole block is aligned in it. The preferred
        // total includes padding, which is subtracted here because GetStartOffset adds it again.
        if (GetTotalFlexibleSize(axis) == 0) {
            pos = GetStartOffset(
                axis, GetTotalPreferredSize(axis) -
                          static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // Free space per unit of flexibility: a surplus of 60 over flexible sizes 1 and 2
            // gives 20 per unit, so the children gain 20 and 40.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    // How far children grow from minimum (0) to preferred (1). With totals of 100 and 200 and a
    // size of 150 it is 0.5, so each child gets halfway. The test for equal totals avoids dividing
    // by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    }
    for (int k = 0; k < count; ++k) {
        // Reversing changes only the order of the visit; positions still advance from the leading
        // edge, and the index still matches the cached sizes.
        const int i = reverse_ ? count - 1 - k : k;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        float min, preferred, flexible;
        sizesOf(i, min, preferred, flexible);
        const float s = scaleOf(child);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, s);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, s);
        }
        // Advances by the scaled slot, not by the child's own size, so a smaller uncontrolled
        // child does not pull the next one closer.
        pos += childSize * s + spacing_;
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up to hold all the children: 7 in 3 rows need 3 columns. The small subtraction
        // keeps a quotient slightly above a whole number from adding a column. SetConstraintCount
        // keeps the divisor at 1 or more.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        // Free to wrap, the grid can shrink to one column but prefers a nearly square shape: 10
        // children ask for 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding().horizontal());
    // Each column counts a cell and a gap, less the gap after the last: 3 columns of 100 with
    // spacing 10 need 320 plus padding. The flexible size of -1 means no opinion.
    SetLayoutInputForAxis(
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = rectTransform() ? rectTransform()->rect().width : 0;
        // One spacing is added to the width because the last column needs no gap. With cells of
        // 100 and spacing 10, a width of 320 gives 330 / 110 = 3 columns; the 0.001 keeps such an
        // exact fit from rounding down to 2. At least one column is kept however narrow the group
        // is.
        const int cellCountX = std::max(
            1, static_cast<int>(
                   std::floor((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                              (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
    }
    const float pad = static_cast<float>(padding().vertical());
    const float minSpace = pad + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    // Minimum and preferred are equal, since the number of rows is already decided by this point.
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// Positions on both axes are set in the vertical pass, because the cell counts can depend on both
// width and height.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // The cells' size and anchors; positions come in the vertical pass.
        for (RectTransform* child : children) {
            child->SetAnchors(Vector2(0, 1), Vector2(0, 1));
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    const RectTransform* rt = rectTransform();
    // Returning on zero children also keeps the clamps below valid, as their upper bounds come
    // from the count and must be at least 1.
    if (!rt || count == 0)
        return;
    const float width = rt->rect().width;
    const float height = rt->rect().height;
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX)
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY)
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // When cell plus spacing is zero or negative, another cell takes up no more room, so the
        // count is unlimited and the division is avoided. The clamps below bring the number back
        // to what the children use.
        cellCountX =
            cellSize_.x + spacing_.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                  (cellSize_.x + spacing_.x))));
        cellCountY =
            cellSize_.y + spacing_.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor(
                                  (height - static_cast<float>(padding().vertical()) + spacing_.y + 0.001f) /
                                  (cellSize_.y + spacing_.y))));
    }
    // The corner's value holds two flags: the remainder is 1 for the right corners and the
    // quotient is 1 for the lower ones.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    auto ceilDiv = [](int a, int b) {
        return static_cast<int>(std::ceil(static_cast<float>(a) / static_cast<float>(b)));
    };
    // Limits the grid to the cells the children can occupy, so that alignment works on the used
    // block and not on every cell that would fit. With 7 children, 3 columns and room for 5 rows,
    // filling by rows uses 3 by 3.
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, ceilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, ceilDiv(count, cellsPerMainAxis));
    }
    // The block's size without padding, which GetStartOffset adds: 3 columns of 100 with spacing
    // 10 make 320.
    const Vector2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        // Child 5 with 3 cells per line lands at column 2, row 1 when filling rows, and at column
        // 1, row 2 when filling columns.
        if (startAxis_ == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Starting from the right or bottom mirrors the index within the used cells: with 3
        // columns, column 0 becomes 2. Positions are still measured from the left and top edges.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        RectTransform* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace engine
