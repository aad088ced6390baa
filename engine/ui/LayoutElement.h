/*
 * Holds fixed size answers for the layout system instead of measuring anything. The setters go
 * through one private helper that stores a changed value and marks the layout for rebuilding; the
 * getters then hand the stored numbers back when the next pass asks.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Layout.h"

namespace engine {

// Overrides the sizes a layout group sees for an object (negative: no
// override), or takes the object out of layout altogether.
class LayoutElement : public Cloneable<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
  public:
    LayoutElement() { receivesFrameCalls_ = false; }

    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int p);

    // Both input passes are empty because the sizes come from the setters and are ready before any
    // pass runs.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

    // A disabled component's ignoreLayout() does not count in LayoutGroup, so switching either way
    // can change which children are laid out.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

  private:
    void Set(float& field, float value);
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // One above the 0 that ILayoutElement and LayoutGroup answer by default.
    int layoutPriority_ = 1;
};

}  // namespace engine
