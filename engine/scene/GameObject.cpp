/*
 * Keeps the tree of scene objects: who owns whom, which objects are live, and how trees are
 * placed, moved and copied. An object is live when its own flag is set, its parent is live (or,
 * for a root, its scene is loaded) and it is not being destroyed. Create, Adopt, SetParent and
 * SetActive change links or flags and then call RefreshLive, which updates live_ through the
 * subtree before it runs component hooks. Moves go through DetachFromOwner and AttachTo, which
 * hand over the owning pointer and keep parent_ and scene_ in step with it. Clone builds a
 * detached copy that stays dormant until it is adopted.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

// Needs a non-null transform. It takes slot 0 of components_, which ReplaceTransform and
// CloneDetached count on.
GameObject::GameObject(Key, std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Marked first, so Ref handles read null while the members are being torn down.
    MarkDead();
    // Children first (last first), then components, the transform last.
    while (!children_.empty()) {
        // Moved out and popped before it is destroyed, so code run by its destructor never meets a
        // half-destroyed entry in the list.
        auto child = std::move(children_.back());
        children_.pop_back();
        child.reset();
    }
    while (!components_.empty()) {
        auto component = std::move(components_.back());
        components_.pop_back();
        component.reset();
    }
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Place(CreateDetached(std::move(name)), parent, false);
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(Key{}, std::move(name), std::make_unique<Transform>());
}

GameObject* GameObject::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent, bool worldPositionStays) {
    return Place(std::move(tree), parent, worldPositionStays);
}

// Shared end of Create and Adopt. The order matters: attach, fix the pose, then RefreshLive, so
// Awake and OnEnable already see the final parent and pose.
GameObject* GameObject::Place(std::unique_ptr<GameObject> tree, GameObject* parent, bool worldPositionStays) {
    if (!tree)
        return nullptr;
    GameObject* raw = tree.get();
    // A detached root's world pose is its local pose.
    const Vector3 position = raw->transform_->localPosition();
    const Quaternion rotation = raw->transform_->localRotation();
    const Vector3 scale = raw->transform_->localScale();
    if (parent)
        raw->AttachTo(parent, nullptr, std::move(tree));
    else
        raw->AttachTo(nullptr, SceneManager::CreationScene(), std::move(tree));
    if (worldPositionStays && parent) {
        Transform* p = parent->transform_;
        raw->transform_->SetLocalRotation(p->rotation().Inverse() * rotation);
        // With a uniform parent scale of 2, a tree of scale 4 gets local scale 2 and so keeps its
        // world size.
        raw->transform_->SetLocalScale(Vector3::SafeDivide(scale, p->lossyScale()));
        raw->transform_->SetLocalPosition(p->InverseTransformPoint(position));
    }
    raw->transform_->OnPlaced();
    raw->RefreshLive();
    return raw;
}

// Looks at flags only, so it can be true for a detached tree or one in an unloaded scene, where
// live_ is false.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (!go->activeSelf_)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // Under a parent that isn't live, RefreshLive finds no change and no hook runs; the flag
    // counts once the parent becomes live.
    if (!destroying_)
        RefreshLive();
}

Scene* GameObject::scene() const {
    // Only roots carry scene_, so the answer comes from the top of the parent chain.
    const GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go->scene_;
}

GameObject* GameObject::root() {
    GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go;
}

// An object counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* go = this; go; go = go->parent_)
        if (go == ancestor)
            return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/a//b/" finds the same object as "a/b".
        if (part.empty())
            continue;
        const GameObject* next = nullptr;
        // The first child of that name wins and there is no backtracking: if two children are
        // called "a" and only the second has a "b", "a/b" gives null.
        for (const auto& child : at->children_)
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        at = next;
    }
    // Still at the start means the path was empty or only slashes, and an object is not its own
    // descendant.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

namespace {

template <class Owner>
int IndexIn(const Owner& list, const GameObject* go) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == go)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

int GameObject::GetSiblingIndex() const {
    if (parent_)
        return IndexIn(parent_->children_, this);
    if (scene_)
        return IndexIn(scene_->roots_, this);
    // A detached root has no siblings.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list)
        return;
    const int from = IndexIn(*list, this);
    if (from < 0)
        return;
    const int last = static_cast<int>(list->size()) - 1;
    // Out-of-range indices go to the nearest end: among four siblings, -1 becomes 0 and 99 becomes
    // 3.
    const int to = std::clamp(index, 0, last);
    if (from == to)
        return;
    // The index is the final position, counted after removal. Moving A to 2 in A B C D leaves B C
    // D, then gives B C A D.
    auto self = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(self));
}

// Hands the owning pointer to the caller, who must keep it or the object dies. Null when neither a
// parent nor a scene owns the object, as with a tree its caller holds. live_ stays as it was until
// RefreshLive.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        const int i = IndexIn(list, this);
        if (i < 0)
            return;
        self = std::move(list[static_cast<std::size_t>(i)]);
        list.erase(list.begin() + i);
    };
    if (parent_)
        take(parent_->children_);
    else if (scene_)
        take(scene_->roots_);
    parent_ = nullptr;
    scene_ = nullptr;
    return self;
}

// Needs a parent or a scene. A negative or too large index appends; callers run RefreshLive
// afterwards, as no hooks run here.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index) {
    auto& list = parent ? parent->children_ : scene->roots_;
    parent_ = parent;
    scene_ = parent ? nullptr : scene;
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(std::move(self));
    else
        list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (destroying_)
        return;
    // A null parent is a no-op only for a root already in a scene; a detached root goes on to the
    // error below.
    if (parent == parent_ && (parent || scene_))
        return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make '" + name_ + "' a child of itself or of its own descendant.", name_);
        return;
    }
    if (!parent_ && !scene_) {
        Log::Error("'" + name_ + "' is detached; place it with GameObject::Adopt.", name_);
        return;
    }
    // World values depend on the parent chain, so they are read before the object leaves it.
    const Vector3 position = transform_->position();
    const Quaternion rotation = transform_->rotation();
    const Vector3 scale = transform_->lossyScale();
    // Looked up before detaching, which clears the links that scene() follows.
    Scene* targetScene = parent ? nullptr : scene();
    auto self = DetachFromOwner();
    AttachTo(parent, targetScene, std::move(self));
    if (worldPositionStays) {
        const Transform* p = parent ? parent->transform_ : nullptr;
        transform_->SetLocalRotation(p ? p->rotation().Inverse() * rotation : rotation);
        transform_->SetLocalScale(p ? Vector3::SafeDivide(scale, p->lossyScale()) : scale);
        transform_->SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
    }
    // Components hear of the new parent before any OnEnable or OnDisable that the move causes.
    NotifyParentChanged();
    RefreshLive();
}

void GameObject::NotifyParentChanged() {
    // Collected as Refs before any hook runs, since a hook may destroy components or rearrange the
    // tree being walked.
    std::vector<Ref<Component>> targets;
    VisitHierarchy(true, [&targets](const GameObject& go) {
        for (const auto& c : go.components_)
            if (c->awoken_)
                targets.emplace_back(c.get());
        return true;
    });
    for (const auto& ref : targets)
        if (Component* c = ref.Get())
            detail::InvokeHook(c, [c] { c->OnTransformParentChanged(); });
}

bool GameObject::ParentLive() const {
    if (parent_)
        return parent_->live_;
    // A root without a scene is never live, which keeps detached trees free of hooks.
    return scene_ && scene_->loaded_;
}

// Settles the flags of the whole subtree first and runs hooks second, so a hook that looks at
// other objects in the tree finds their new state. Refs cover objects destroyed by an earlier
// hook.
void GameObject::RefreshLive() {
    std::vector<Ref<GameObject>> changed;
    CollectLiveChanges(ParentLive(), changed);
    for (const auto& ref : changed)
        if (GameObject* go = ref.Get())
            go->RunLiveHooks();
}

void GameObject::CollectLiveChanges(bool parentLive, std::vector<Ref<GameObject>>& changed) {
    const bool now = activeSelf_ && parentLive && !destroying_;
    // Descendants depend on this object only through its live state, so an unchanged value ends
    // the descent. When a parent is switched off, a child that was already off is not visited
    // further.
    if (now == live_)
        return;
    live_ = now;
    changed.emplace_back(this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->CollectLiveChanges(now, changed);
}

void GameObject::RunLiveHooks() {
    // The state these hooks are for; the loop stops as soon as live_ no longer matches it.
    const bool target = live_;
    // A snapshot: a hook may remove components of this object; ones it adds run their own hooks.
    std::vector<Ref<Component>> snapshot(components_.size());
    for (std::size_t i = 0; i < components_.size(); ++i) snapshot[i] = Ref<Component>(components_[i].get());
    for (const auto& ref : snapshot) {
        // A hook that flipped this object's state has already run the hooks of the new state.
        if (live_ != target || destroying_)
            break;
        Component* c = ref.Get();
        if (!c)
            continue;
        if (target)
            c->BecomeLive();
        else
            c->BecomeDormant();
    }
}

void GameObject::AddComponentInternal(std::unique_ptr<Component> component) {
    if (!component)
        return;
    if (auto* t = dynamic_cast<Transform*>(component.get())) {
        // unique_ptr has no checked downcast, so ownership is released and taken up again under
        // the Transform type.
        component.release();
        ReplaceTransform(std::unique_ptr<Transform>(t));
        return;
    }
    Component* raw = component.get();
    // Must come before BecomeLive, which returns at once without an object. If the object isn't
    // live, the hooks wait for RunLiveHooks.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (live_ && !destroying_)
        raw->BecomeLive();
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    // The new transform takes over the pose while the old one still exists. The old one is
    // destroyed only after slot 0 and transform_ point to the replacement.
    transform->CopyPoseFrom(*transform_);
    transform->gameObject_ = this;
    Transform* raw = transform.get();
    auto old = std::move(components_.front());
    components_.front() = std::move(transform);
    transform_ = raw;
    old.reset();
    if (live_ && !destroying_)
        raw->BecomeLive();
}

// Only makes Ref handles read null; no memory is freed here.
void GameObject::MarkSubtreeDead() {
    MarkDead();
    for (const auto& c : components_) c->Kill();
    for (const auto& child : children_) child->MarkSubtreeDead();
}

std::unique_ptr<GameObject> GameObject::Clone() const {
    CloneMap map;
    bool ok = true;
    auto copy = CloneDetached(map, ok);
    if (!ok)
        return nullptr;
    // A second pass once every copy exists, because a component may refer to an object copied
    // after it. References outside the tree have no entry in the map and keep their target.
    copy->VisitHierarchy(true, [&map](const GameObject& go) {
        for (const auto& c : go.components_) c->RemapReferences(map);
        return true;
    });
    return copy;
}

// Copies this object and its children recursively, recording each source and copy in the map. A
// failure at any depth clears ok, and the partial copies are freed as the calls return.
std::unique_ptr<GameObject> GameObject::CloneDetached(CloneMap& map, bool& ok) const {
    auto transformCopy = transform_->Clone();
    auto* t = dynamic_cast<Transform*>(transformCopy.get());
    // A subclass that inherits its base's Clone would come back as the base.
    if (!t || typeid(*t) != typeid(*transform_)) {
        Log::Error("The transform of '" + name_ + "' cannot be cloned.", name_);
        ok = false;
        return nullptr;
    }
    transformCopy.release();
    auto copy = std::make_unique<GameObject>(Key{}, name_, std::unique_ptr<Transform>(t));
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    // The active flag is copied but live_ starts false, so the copy runs no hooks before it is
    // placed.
    copy->activeSelf_ = activeSelf_;
    copy->prefabName_ = prefabName_;
    map.Add(this, copy.get());
    map.Add(transform_, copy->transform_);
    // Starts at 1 because slot 0 is the transform, copied above.
    for (std::size_t i = 1; i < components_.size(); ++i) {
        auto c = components_[i]->Clone();
        // Named first: typeid of an expression with a call in it warns under clang.
        const Component* copied = c.get();
        const Component* original = components_[i].get();
        if (!copied || typeid(*copied) != typeid(*original)) {
            Log::Error("A component of '" + name_ + "' cannot be cloned.", name_);
            ok = false;
            return nullptr;
        }
        // Linked directly instead of through AddComponentInternal, as the copy is detached and has
        // no hooks to run.
        c->gameObject_ = copy.get();
        map.Add(components_[i].get(), c.get());
        copy->components_.push_back(std::move(c));
    }
    for (const auto& child : children_) {
        auto childCopy = child->CloneDetached(map, ok);
        if (!ok)
            return nullptr;
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

}  // namespace engine
