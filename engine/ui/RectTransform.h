#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Transform.h"
#include "engine/ui/Geometry.h"

namespace engine {

// The transform of a UI object: a rectangle placed in its parent's rectangle
// by anchors (fractions of the parent's size), a pivot (the fraction of its own
// rectangle that its position names), an anchored position (the pivot's offset
// from the anchor reference point) and a size delta (its size minus the span
// of its anchors). The anchored position is what it keeps when the parent's
// rectangle changes; the local position follows from it.
class RectTransform : public Transform {
  public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // The offsets of the rectangle's corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    // Size along an axis that keeps the anchors (changes the size delta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both corners to one parent edge, `inset` in from it, with a size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // The world-space rectangle spanned by the corners (exact without rotation).
    Rect WorldRect() const;

    // The parent's rectangle (a zero rectangle when the parent is no rect transform).
    Rect ParentRect() const;
    RectTransform* parentRect() const;

    // Raised after the rectangle's size or placement changed (layout, masks, canvases listen).
    int dimensionsVersion() const { return dimensionsVersion_; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }
    void CopyPoseFrom(const Transform& other) override;
    void OnTransformParentChanged() override;
    // A tree built without a parent keeps its anchored positions: laid out against the new parent.
    void OnPlaced() override;
    // Joining or leaving a layout group's children, or resizing a group, asks for a rebuild.
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void OnLocalPoseChanged() override;

  private:
    friend class LayoutRebuilder;

    // Where the anchored position is measured from, in the parent's local space.
    Vector2 AnchorReference() const;
    // Puts the local position where the anchored position says.
    void SyncLocalPosition();
    // The rectangle changed: children follow.
    void DimensionsChanged();

    Vector2 anchorMin_ = Vector2::half();
    Vector2 anchorMax_ = Vector2::half();
    Vector2 pivot_ = Vector2::half();
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    bool syncing_ = false;
    int dimensionsVersion_ = 0;
    // rect() is read far more often than it changes: kept until something it depends on changes.
    mutable Rect cachedRect_;
    mutable bool rectValid_ = false;
    // The rebuild generation this rectangle was queued in as a layout root (0: never; copies start unqueued).
    std::uint64_t layoutQueued_ = 0;
};

}  // namespace engine
