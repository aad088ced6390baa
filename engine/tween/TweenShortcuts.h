#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

// Ready-made tweens of scene objects, each targeting (and linked to) the
// object it moves, so Tweens::Kill(object) stops them and destroying the
// object kills them. Each is playing and under the manager when returned.
namespace Tw {

// Moves in world space, local space, or a rect transform's anchored position.
Tween::Ptr Move(Transform* transform, Vector3 endValue, float duration, bool snapping = false);
Tween::Ptr LocalMove(Transform* transform, Vector3 endValue, float duration, bool snapping = false);
Tween::Ptr AnchorPos(RectTransform* rect, Vector2 endValue, float duration, bool snapping = false);
Tween::Ptr SizeDelta(RectTransform* rect, Vector2 endValue, float duration);
// Hops to the end in numJumps arcs of jumpPower height (world space or anchored position).
Tween::Ptr Jump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration);
Tween::Ptr JumpAnchorPos(RectTransform* rect, Vector2 endValue, float jumpPower, int numJumps,
                         float duration);
Tween::Ptr Scale(Transform* transform, Vector3 endValue, float duration);
Tween::Ptr Scale(Transform* transform, float endValue, float duration);
// Rotation to Euler angles in degrees (world or local).
Tween::Ptr Rotate(Transform* transform, Vector3 endEuler, float duration);
Tween::Ptr LocalRotate(Transform* transform, Vector3 endEuler, float duration);
// A scale pushed by `punch` and springing back to where it was, vibrating
// `vibrato` times; elasticity 0..1 is how far it swings past the start.
Tween::Ptr PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween::Ptr PunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
// A rotation shaken by up to `strength` degrees per axis, changing direction
// `vibrato` times a second, fading out when asked, ending where it started.
Tween::Ptr ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
Tween::Ptr ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
Tween::Ptr Fade(CanvasGroup* group, float endAlpha, float duration);
Tween::Ptr Fade(Graphic* graphic, float endAlpha, float duration);
Tween::Ptr ColorTo(Graphic* graphic, Color endValue, float duration);

}  // namespace Tw
}  // namespace engine
