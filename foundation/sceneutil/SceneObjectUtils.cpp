/*
 * Stateless helpers over the engine's scene tree, its UI rectangles and its input. Destroying,
 * counting and reading positions touch direct children only, while layers and bounds cover the
 * whole subtree, the given object included. The direction of a destroying loop follows from when
 * children really leave the parent: deferred destruction may count up, immediate destruction has
 * to count down. The rectangle helpers meet in screen space and correct for the pivot through
 * CentreOffset.
 */
#include "foundation/sceneutil/SceneObjectUtils.h"

#include "engine/input/Input.h"
#include "engine/render/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/util/Exceptions.h"

using engine::Bounds;
using engine::Collider;
using engine::GameObject;
using engine::Renderer;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Works on the local pose, so a parented object ends up on its parent's origin and takes over the
// parent's rotation and scale.
void SceneObjectUtils::ResetTransform(Transform& transform) {
    transform.SetLocalPosition(Vector3::zero());
    transform.SetLocalRotation(engine::Quaternion::identity());
    transform.SetLocalScale(Vector3::one());
}

GameObject* SceneObjectUtils::InstantiateSceneObject(const GameObject& original, Transform* parent,
                                                     bool worldPositionStays) {
    return engine::Instantiate(&original, parent ? parent->gameObject() : nullptr, worldPositionStays);
}

GameObject* SceneObjectUtils::InstantiateSceneObject(const GameObject& original, Transform* parent,
                                                     Vector3 position, engine::Quaternion rotation,
                                                     bool worldPositionStays) {
    // Cloned without a parent first, so the pose set below is a world pose. Only then does
    // worldPositionStays decide what attaching does: with an unrotated, unscaled parent at x = 10
    // and a position of x = 1, true leaves the clone at 1 and false puts it at 11.
    GameObject* clone = engine::Instantiate(&original, nullptr, false);
    if (!clone)
        return nullptr;
    clone->transform()->SetPosition(position);
    clone->transform()->SetRotation(rotation);
    if (parent)
        clone->transform()->SetParent(parent, worldPositionStays);
    return clone;
}

Bounds ColliderUtils::GetBounds(const std::vector<Collider*>* colliders) {
    if (!colliders)
        throw Halvorn::ArgumentNullException("colliders");
    if (colliders->empty())
        return Bounds{};
    // Starts from a real box, since growing a zero box would pull the world origin in: boxes
    // spanning x 4 to 6 and 8 to 10 give 4 to 10, not 0 to 10.
    Bounds bounds = (*colliders)[0]->bounds;
    for (std::size_t i = 1; i < colliders->size(); ++i) bounds.Encapsulate((*colliders)[i]->bounds);
    return bounds;
}

Bounds SceneObjectUtils::GetCollidersBounds(const GameObject& sceneObject) {
    // Passing true counts inactive children as well. The list may be empty but its address is
    // never null, so the exception in GetBounds cannot arise from here.
    const std::vector<Collider*> colliders = sceneObject.GetComponentsInChildren<Collider>(true);
    return ColliderUtils::GetBounds(&colliders);
}

Bounds SceneObjectUtils::GetRenderersBounds(const GameObject& sceneObject) {
    // Renderer boxes are in world space already: they are combined as they are,
    // not scaled again by the object's local scale.
    Bounds bounds{};
    for (const Renderer* renderer : sceneObject.GetComponentsInChildren<Renderer>(true)) {
        // The zero box stands for "nothing taken yet", so the first renderer's box is adopted
        // whole instead of being joined to the origin.
        if (bounds == Bounds{}) {
            bounds = renderer->bounds;
        } else {
            bounds.Encapsulate(renderer->bounds);
        }
    }
    return bounds;
}

void SceneObjectUtils::DestroyAllChildren(Transform& transform) {
    // Counting up works because Destroy leaves the children in place until the end of the frame,
    // so neither the count nor the indices shift during the loop.
    for (int i = 0; i < transform.childCount(); ++i) engine::Destroy(transform.GetChild(i)->gameObject());
}

void SceneObjectUtils::DestroyAllChildren(Transform& transform,
                                          const std::function<bool(Transform&)>& matchChild) {
    for (int i = 0; i < transform.childCount(); ++i) {
        Transform* child = transform.GetChild(i);
        // The filter sees each direct child once, in order. An empty function throws
        // std::bad_function_call as soon as there is a child to test.
        if (matchChild(*child))
            engine::Destroy(child->gameObject());
    }
}

void SceneObjectUtils::DestroyAllChildrenImmediate(Transform& transform) {
    // Counts down because each call shortens the child list. Counting up over A, B, C would remove
    // A, then find C at index 1, and stop with B still there.
    for (int i = transform.childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(transform.GetChild(i)->gameObject());
}

void SceneObjectUtils::DestroyAllChildrenImmediate(Transform& transform,
                                                   const std::function<bool(Transform&)>& matchChild) {
    for (int i = transform.childCount() - 1; i >= 0; --i) {
        Transform* child = transform.GetChild(i);
        if (matchChild(*child))
            engine::DestroyImmediate(child->gameObject());
    }
}

// Overwrites the layer of the root and of its descendants at any depth; earlier differences
// between them are lost.
void SceneObjectUtils::SetLayerRecursively(Transform& root, int layer) {
    root.gameObject()->SetLayer(layer);
    for (int i = 0; i < root.childCount(); ++i) SetLayerRecursively(*root.GetChild(i), layer);
}

engine::Canvas* SceneUtils::GetActiveSceneRootCanvas() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene)
        return nullptr;
    const std::vector<GameObject*> roots = scene->GetRootGameObjects();
    // Two passes, so a canvas directly on a later root wins over one nested under an earlier root.
    // The nested search also accepts inactive objects.
    for (GameObject* root : roots) {
        if (auto* canvas = root->GetComponent<engine::Canvas>())
            return canvas;
    }
    for (GameObject* root : roots) {
        if (auto* canvas = root->GetComponentInChildren<engine::Canvas>(true))
            return canvas;
    }
    return nullptr;
}

std::vector<Vector3> TransformUtils::GetChildrenPositions(const Transform& parent) {
    std::vector<Vector3> positions;
    for (int i = 0; i < parent.childCount(); ++i) positions.push_back(parent.GetChild(i)->position());
    return positions;
}

int TransformUtils::Count(const Transform& transform, const std::function<bool(Transform&)>& match) {
    int count = 0;
    for (int i = 0; i < transform.childCount(); ++i) {
        if (match(*transform.GetChild(i)))
            ++count;
    }
    return count;
}

namespace {

// The way from the pivot to the centre, as the rectangle is measured from its pivot. A 100 by 50
// rectangle with its pivot in the lower left corner gives (50, 25); a centred pivot gives (0, 0).
Vector2 CentreOffset(const engine::RectTransform& rect) {
    const engine::Rect r = rect.rect();
    return {r.xMin() + r.width / 2, r.yMin() + r.height / 2};
}

}  // namespace

Vector2 RectTransformUtils::SwitchToRectTransform(const engine::RectTransform& from,
                                                  const engine::RectTransform& to) {
    const Vector2 screenPoint =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, from.position()) + CentreOffset(from);
    Vector2 localPoint;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(&to, screenPoint, nullptr, localPoint);
    // The local point is the distance from to's pivot to the target, so adding it would bring the
    // pivot there. Subtracting to's own offset brings its centre there instead.
    return to.anchoredPosition() + localPoint - CentreOffset(to);
}

Vector2 RectTransformUtils::AnchorPosToScreenPos(const engine::RectTransform& rectTransform,
                                                 const engine::Camera* camera) {
    return engine::RectTransformUtility::WorldToScreenPoint(camera, rectTransform.position()) +
           CentreOffset(rectTransform);
}

namespace {

// A touch in that phase this frame where touch is supported, else a change of
// that kind on one of the three mouse buttons.
bool AnyPointer(engine::TouchPhase phase, bool (*mouseButton)(int)) {
    if (engine::Input::touchSupported()) {
        for (const engine::Touch& touch : engine::Input::touches()) {
            if (touch.phase == phase)
                return true;
        }
        // With touch support, no matching touch is a final no; the mouse buttons are not a
        // fallback.
        return false;
    }
    for (int button = 0; button < 3; ++button) {
        if (mouseButton(button))
            return true;
    }
    return false;
}

}  // namespace

bool InputUtils::IsAnyPointerDown() {
    return AnyPointer(engine::TouchPhase::Began, &engine::Input::GetMouseButtonDown);
}

bool InputUtils::IsAnyPointerUp() {
    return AnyPointer(engine::TouchPhase::Ended, &engine::Input::GetMouseButtonUp);
}
