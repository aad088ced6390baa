#pragma once

#include <optional>
#include <vector>

#include "engine/reflection/ReflectedAs.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/FastCast.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Space kept free inside a layout group's rectangle.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// The base of layout groups: padding, child alignment, the children that take
// part (active rect children not ignoring layout, in sibling order), and the
// operations groups place children with. A group is also a layout element:
// its sizes are what its children need.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
  public:
    LayoutGroup() { receivesFrameCalls_ = false; }
    LayoutGroup(const LayoutGroup& other);

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { SetProperty(padding_, padding); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

    // Collects the children that take part; groups extend this and call it first.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    RectTransform* rectTransform() const { return FastCast<RectTransform>(transform()); }
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    // Rectangles whose placement this group drove in its last pass.
    const std::vector<RectTransform*>& drivenChildren() const { return rectChildren_; }

    void SetDirty();
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

  protected:
    // Where content of this size starts along an axis: the leading padding plus
    // the alignment's share of the free space.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along an axis, from the child alignment (axis 1 counts from the top).
    float GetAlignmentOnAxis(int axis) const;
    // Anchors the child to the left (x) or top (y) edge, at pos, with a size.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float size, float scale) const;
    // As above, keeping the child's own size.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    void SetChildAlongAxisWithScale(RectTransform* child, int axis, float pos, float scale) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

    // Stores a property and marks the layout for rebuilding when it changed.
    template <class T>
    void SetProperty(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetDirty();
    }

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// Children in a row (horizontal) or a column (vertical), with spacing; the
// group can control the children's sizes and expand them into free space.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float v) { SetProperty(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandWidth(bool v) { SetProperty(forceExpand_[0], v); }
    void SetChildForceExpandHeight(bool v) { SetProperty(forceExpand_[1], v); }
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlWidth(bool v) { SetProperty(control_[0], v); }
    void SetChildControlHeight(bool v) { SetProperty(control_[1], v); }
    bool childScaleWidth() const { return scale_[0]; }
    bool childScaleHeight() const { return scale_[1]; }
    void SetChildScaleWidth(bool v) { SetProperty(scale_[0], v); }
    void SetChildScaleHeight(bool v) { SetProperty(scale_[1], v); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { SetProperty(reverse_, v); }

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                       float& flexible) const;
    struct ChildSizes {
        float min, preferred, flexible;
    };
    // The children's sizes as the input pass found them, reused by the placement pass.
    std::vector<ChildSizes> sizes_[2];

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool control_[2] = {true, true};
    bool scale_[2] = {false, false};
    bool reverse_ = false;
};

class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
  public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in cells of one size, filling rows (or columns) from a start corner;
// the number of columns or rows can be fixed.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup> {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 v) { SetProperty(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 v) { SetProperty(spacing_, v); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner v) { SetProperty(startCorner_, v); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis v) { SetProperty(startAxis_, v); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint v) { SetProperty(constraint_, v); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int v) { SetProperty(constraintCount_, v < 1 ? 1 : v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  private:
    void SetCellsAlongAxis(int axis);

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine

// Content writes an offset (a layout group's padding) as [left, right, top, bottom].
template <>
struct engine::ReflectedAs<engine::RectOffset> {
    using Stored = std::vector<std::int32_t>;
    static constexpr const char* kForm = "[left, right, top, bottom]";
    static Stored Store(const RectOffset& o) { return {o.left, o.right, o.top, o.bottom}; }
    static std::optional<RectOffset> TryLoad(const Stored& s) {
        if (s.size() != 4)
            return std::nullopt;
        return RectOffset{s[0], s[1], s[2], s[3]};
    }
};
