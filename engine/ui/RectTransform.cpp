/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a local
 * position, and keeps both in step with the parent. Setters that can alter the rectangle store
 * their values, then call SyncLocalPosition to move the underlying Transform and DimensionsChanged
 * to drop the cached rectangle, mark layout and walk down to the children. A move made directly on
 * the Transform arrives through OnLocalPoseChanged, which derives the anchored position instead.
 * The syncing_ flag keeps these two directions from feeding each other.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/FastCast.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// The cache, the version and the queue stamp keep their defaults. A copied stamp could make
// MarkLayoutForRebuild take the new object for one already queued and skip it.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_) {}

RectTransform* RectTransform::parentRect() const {
    return FastCast<RectTransform>(parent());
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = parentRect();
    // With a zero parent size the anchors contribute nothing, so the size is the size delta alone.
    return p ? p->rect() : Rect();
}

Rect RectTransform::rect() const {
    if (rectValid_)
        return cachedRect_;
    const Vector2 parentSize = ParentRect().size();
    // With a parent 400 wide, anchors 0.25 to 0.75 and a delta of 20, the width is 200 + 20 = 220;
    // a pivot of 0.5 then puts the left edge at -110.
    const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    cachedRect_ = Rect(-Vector2::Scale(pivot_, size), size);
    rectValid_ = true;
    return cachedRect_;
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // The pivot picks the point between the anchors: anchors 0 to 1 with pivot 0.5 give the middle
    // of the parent.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parent.position() + Vector2::Scale(parent.size(), anchor);
}

void RectTransform::SyncLocalPosition() {
    const Vector2 at = AnchorReference() + anchoredPosition_;
    const Vector3 current = localPosition();
    if (current.x == at.x && current.y == at.y)
        return;
    // Keeps OnLocalPoseChanged from recomputing the anchored position out of the value just
    // derived from it.
    syncing_ = true;
    SetLocalPosition(Vector3(at.x, at.y, current.z));
    syncing_ = false;
}

void RectTransform::OnLocalPoseChanged() {
    if (syncing_)
        return;
    // Someone moved the local position directly: the anchored position follows.
    const Vector3 p = localPosition();
    anchoredPosition_ = Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::CopyPoseFrom(const Transform& other) {
    Transform::CopyPoseFrom(other);
    // The anchored position is set after the base copy, whose move may have rewritten it through
    // OnLocalPoseChanged. A plain Transform as source passes on only the base pose.
    if (const auto* rt = FastCast<RectTransform>(&other)) {
        anchorMin_ = rt->anchorMin_;
        anchorMax_ = rt->anchorMax_;
        pivot_ = rt->pivot_;
        sizeDelta_ = rt->sizeDelta_;
        anchoredPosition_ = rt->anchoredPosition_;
        SyncLocalPosition();
        DimensionsChanged();
    }
}

void RectTransform::OnTransformParentChanged() {
    rectValid_ = false;
    LayoutRebuilder::MarkLayoutForRebuild(parentRect());
    // The local position was kept or recomputed by the move; measure it from the new parent.
    OnLocalPoseChanged();
    DimensionsChanged();
}

// The opposite of a parent change: here the anchored position is kept and the local position is
// recomputed from it.
void RectTransform::OnPlaced() {
    rectValid_ = false;
    SyncLocalPosition();
    DimensionsChanged();
}

void RectTransform::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(parentRect());
}

void RectTransform::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(parentRect());
}

void RectTransform::DimensionsChanged() {
    // Must come before the children are visited, because their SyncLocalPosition reads this
    // rectangle through ParentRect.
    rectValid_ = false;
    ++dimensionsVersion_;
    // A layout group whose own rectangle changed lays its children out again
    // (changes made by the layout pass itself are not marked again).
    LayoutRebuilder::MarkLayoutForRebuild(this);
    const int count = childCount();
    for (int i = 0; i < count; ++i) {
        // The walk stops at a child that is no RectTransform, since what lies below it sees a zero
        // parent rectangle.
        if (auto* child = FastCast<RectTransform>(GetChild(i))) {
            child->SyncLocalPosition();
            child->DimensionsChanged();
        }
    }
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(anchorMin_, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_)
        return;
    anchorMin_ = min;
    anchorMax_ = max;
    SyncLocalPosition();
    DimensionsChanged();
}

// The anchored position stays, so the rectangle shifts around it: at width 100, going from pivot
// 0.5 to 0 moves the local left edge from -50 to 0.
void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot_)
        return;
    pivot_ = value;
    SyncLocalPosition();
    DimensionsChanged();
}

// Neither the size nor the children's local placement depends on this value, so DimensionsChanged
// is not needed.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    SyncLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta_)
        return;
    sizeDelta_ = value;
    SyncLocalPosition();
    DimensionsChanged();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and keeps the upper-right one. With position 10, delta 100 and pivot
// 0.5 the offsets are -40 and 60; setting -20 gives delta 80 and position 20, and the upper offset
// is still 60.
void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    SyncLocalPosition();
    DimensionsChanged();
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    SyncLocalPosition();
    DimensionsChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = axis == Axis::Horizontal ? 0 : 1;
    Vector2 delta = sizeDelta_;
    // Solves the size formula in rect() for the delta: a size of 300 in a parent of 400 with
    // anchors 0 to 1 needs -100.
    delta[a] = size - ParentRect().size()[a] * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromMax = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromMax ? 1.0f : 0.0f;
    Vector2 min = anchorMin_;
    Vector2 max = anchorMax_;
    min[axis] = anchor;
    max[axis] = anchor;
    Vector2 delta = sizeDelta_;
    delta[axis] = size;
    Vector2 position = anchoredPosition_;
    // The position names the pivot, not the edge. With inset 10, size 50 and pivot 0.5 it is 35
    // from the left edge and -35 from the right.
    position[axis] = fromMax ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    // Layout passes set the same values frame after frame: nothing to do then.
    if (min == anchorMin_ && max == anchorMax_ && delta == sizeDelta_ && position == anchoredPosition_)
        return;
    // Compared before the fields are overwritten. A pure move skips the walk through the children,
    // whose placement inside this rectangle stays the same.
    const bool resized = min != anchorMin_ || max != anchorMax_ || delta != sizeDelta_;
    anchorMin_ = min;
    anchorMax_ = max;
    sizeDelta_ = delta;
    anchoredPosition_ = position;
    rectValid_ = false;
    SyncLocalPosition();
    if (resized)
        DimensionsChanged();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = TransformPoint(c);
    return corners;
}

// Under rotation this is the enclosing box, larger than the rectangle itself: a square of side 100
// turned by 45 degrees gives about 141.
Rect RectTransform::WorldRect() const {
    return Rect::Enclosing(GetWorldCorners());
}

}  // namespace engine
