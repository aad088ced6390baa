/*
 * Keeps only the local pose and works out world values on demand by recursing up the parent chain,
 * so no cached world pose can go stale when an ancestor moves. World setters convert their
 * argument into the parent's space and pass it to the local setters, which raise hasChanged and
 * call the OnLocalPoseChanged hook. The hierarchy methods hold no links of their own but forward
 * to the GameObject, and give null, zero or no effect when there is none.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {

Transform::Transform() {
    receivesFrameCalls_ = false;
}

// hasChanged is not copied: it takes its default of true, so a copy starts out as changed whatever
// the source's flag was.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    receivesFrameCalls_ = false;
}

// Writes all three parts before the single hook call, so a subclass never reacts to a half-copied
// pose.
void Transform::CopyPoseFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    hasChanged = true;
    OnLocalPoseChanged();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    hasChanged = true;
    OnLocalPoseChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalising here keeps rounding errors from building up when rotations are multiplied
    // repeatedly.
    localRotation_ = q.Normalized();
    hasChanged = true;
    OnLocalPoseChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    hasChanged = true;
    OnLocalPoseChanged();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // The order is scale, rotate, translate. With position (10,0,0), 90 degrees about z and scale
    // 2, the point (1,0,0) becomes (2,0,0), then (0,2,0), then (10,2,0).
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    // Undoes TransformPoint in reverse, so the outermost ancestor is undone first and this
    // transform's own translation, rotation and scale last.
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return Vector3::SafeDivide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    // Leaves out the translation, since a vector has length and direction but no place.
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformVector(world) : world;
    return Vector3::SafeDivide(localRotation_.Inverse() * inParent, localScale_);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    // Starts at the parent because this transform's own rotation and scale do not move its origin.
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse must stand on the left;
    // swapping the factors gives another rotation.
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Transform* Transform::parent() const {
    const GameObject* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (GameObject* go = gameObject())
        go->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    // The walk begins at a const this, which is also the result for a transform without a parent;
    // the cast restores the non-const return type.
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return gameObject() ? gameObject()->childCount() : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* child = gameObject() ? gameObject()->GetChild(index) : nullptr;
    return child ? child->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return gameObject() ? gameObject()->GetSiblingIndex() : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (gameObject())
        gameObject()->SetSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
    // An index beyond any realistic child count means the end, so this relies on GameObject
    // accepting indexes past the last child.
    if (gameObject())
        gameObject()->SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return ancestor && gameObject() && gameObject()->IsChildOf(ancestor->gameObject());
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject() ? gameObject()->Find(path) : nullptr;
    return found ? found->transform() : nullptr;
}

}  // namespace engine
