/*
 * Moves a content rectangle inside a view by dragging, by the wheel, from code and by its own
 * momentum. Each of these works out a wanted position, and SetContentAnchoredPosition applies it
 * and reports the change; CalculateOffset tells how far a position leaves a gap at the view's
 * edge. A drag places the content relative to where it began, while LateUpdate measures the
 * velocity that carries on after the drag ends.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/FastCast.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Rubber band: the further past the edge, the less it follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // With a view of 100, being 100 past the edge gives 1 - 1 / 1.55 = 0.355, so about 35.5 units.
    // The result nears viewSize as the distance grows and keeps the distance's sign.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Eases current towards target like a damped spring; the caller keeps velocity from one call to
// the next. e approximates exp(-x): for x = 1 it is 1 / 2.715 = 0.368.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // A step that passes the target stops there, and the velocity becomes 0 because result now
    // equals target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = (result - target) / std::max(dt, 1e-6f);
    }
    return result;
}

}  // namespace

// Copies the settings only. Velocity, drag state and onValueChanged keep their defaults, so a
// clone starts at rest.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity) {}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Map(content.Get());
    viewport = map.Map(viewport.Get());
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get())
        return v;
    return FastCast<RectTransform>(transform());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = ViewRect();
    return view ? view->rect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = ViewRect();
    const RectTransform* c = content.Get();
    if (!view || !c)
        return {};
    const auto corners = c->GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& w : corners) {
        // Going through world space brings the content's own scale and rotation into the bounds.
        const Vector3 p = view->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Content smaller than the view is treated as filling it, at its pivot.
    Rect bounds = Rect::MinMax(x0, y0, x1, y1);
    const Rect view2 = ViewBounds();
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // The pivot decides which side is padded: content 60 wide in a view of 100 gets all 40
        // units on the right with pivot x 0, and all on the left with pivot x 1.
        const float excess = view2.size()[axis] - bounds.size()[axis];
        if (excess > 0) {
            if (axis == 0) {
                bounds.x -= excess * pivot.x;
                bounds.width += excess;
            } else {
                bounds.y -= excess * pivot.y;
                bounds.height += excess;
            }
        }
    }
    return bounds;
}

// delta is a move that has not been made yet, so callers can test a position before applying it.
// If it would put the content's left edge at -30 in a view that starts at -50, the offset is -20.
// An axis that does not scroll gets 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    if (movementType == MovementType::Unrestricted)
        return {};
    const Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    bounds.x += delta.x;
    bounds.y += delta.y;
    Vector2 offset;
    if (horizontal) {
        if (bounds.xMin() > view.xMin()) {
            offset.x = view.xMin() - bounds.xMin();
        } else if (bounds.xMax() < view.xMax()) {
            offset.x = view.xMax() - bounds.xMax();
        }
    }
    if (vertical) {
        if (bounds.yMax() < view.yMax()) {
            offset.y = view.yMax() - bounds.yMax();
        } else if (bounds.yMin() > view.yMin()) {
            offset.y = view.yMin() - bounds.yMin();
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    if (!horizontal)
        position.x = c->anchoredPosition().x;
    if (!vertical)
        position.y = c->anchoredPosition().y;
    // Returning here keeps listeners from being told of a move that did not happen.
    if (position == c->anchoredPosition())
        return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.size()[axis] - view.size()[axis];
        // Without a range there is nothing to divide by, so the answer is just 0 or 1.
        const float v = range <= 0 ? (view.min()[axis] > bounds.min()[axis] ? 1.0f : 0.0f)
                                   : (view.min()[axis] - bounds.min()[axis]) / range;
        result[axis] = v;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vector2 anchored = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.size()[axis] - view.size()[axis];
        // For a view from -50 to 50 and content 300 tall, the range is 200. Position 1 wants the
        // content's bottom at -250, which puts its top at 50, level with the view's.
        const float wantMin = view.min()[axis] - position[axis] * range;
        anchored[axis] += wantMin - bounds.min()[axis];
    }
    SetContentAnchoredPosition(anchored);
    // Leftover momentum would carry the content away from the position just set.
    velocity_ = {};
}

Vector2 ScrollRect::LocalDelta(Vector2 screenDelta) const {
    const RectTransform* view = ViewRect();
    if (!view)
        return screenDelta;
    const Vector3 s = view->lossyScale();
    // At scale 2 a move of 10 pixels is 5 units. A zero scale gives 0 instead of a division by
    // zero.
    return {s.x != 0 ? screenDelta.x / s.x : 0, s.y != 0 ? screenDelta.y / s.y : 0};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != InputButton::Left || !content)
        return;
    // The content follows the pointer from where it was pressed.
    pointerStart_ = data.pressPosition;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content)
        return;
    // Measured from the start of the drag and not from the last event, so the damping past an edge
    // does not add up.
    const Vector2 delta = LocalDelta(data.position - pointerStart_);
    Vector2 position = contentStart_ + delta;
    // Past the edge an elastic view follows less and less.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content back at the edge. The rubber delta has the offset's sign, so
    // subtracting it lets the content out again by the damped amount.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button == InputButton::Left)
        dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content)
        return;
    // A wheel turned up (away) shows what is above: the content moves down.
    Vector2 delta = Vector2(data.delta.x, -data.delta.y) * scrollSensitivity;
    // With vertical scrolling only, a mainly sideways turn still scrolls, because the larger x
    // replaces y.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    Vector2 position = content->anchoredPosition() + delta;
    // Elastic content may pass the edge here, and LateUpdate then pulls it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c)
        return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2() || velocity_ != Vector2())) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1)
                    speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135. Speeds below 1 are cut to 0 so that the
                // glide comes to an end.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1)
                    velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vector2 newVelocity = (c->anchoredPosition() - previousPosition_) / dt;
        // Blending evens out jumps between frames: at a dt of 0.02, each frame takes in a fifth of
        // the newly measured speed.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    // Kept up to date outside a drag too, so the first frame of a drag does not measure older
    // movement.
    previousPosition_ = c->anchoredPosition();
}

}  // namespace engine
