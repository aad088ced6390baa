#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;
class Transform;

// A scene object: a name, a layer, a tag, an own active flag, ordered children
// and components (the first is always its Transform, or a subclass of it).
//
// Ownership: a loaded scene owns its root objects, every object owns its
// children and components. An object made with CreateDetached belongs to the
// caller (a prefab factory building a tree); nothing runs on it until it is
// placed in a loaded scene with Adopt. Components get their lifecycle hooks
// only while their object is active in a loaded scene.
class GameObject final : public Object {
  public:
    // Makes an object at the root of the scene being built or loaded (the
    // active scene outside a load), or under a parent. Lifecycle hooks of
    // components added later run at once when the object is live.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    template <class TTransform>
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr) {
        return Place(CreateDetached<TTransform>(std::move(name)), parent, false);
    }
    // Makes an object in no scene, owned by the caller.
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject");
    template <class TTransform>
    static std::unique_ptr<GameObject> CreateDetached(std::string name = "GameObject") {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return std::make_unique<GameObject>(Key{}, std::move(name), std::make_unique<TTransform>());
    }
    // Puts a detached tree under a parent (or at the root of the scene being
    // built or the active scene) and runs the hooks its flags call for.
    static GameObject* Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr,
                             bool worldPositionStays = false);

    // Construction goes through Create/CreateDetached; the key keeps it so.
    class Key {
        friend class GameObject;
        Key() = default;
    };
    GameObject(Key, std::string name, std::unique_ptr<Transform> transform);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    // Own flag and every parent's flag set.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // The scene that owns this object's root; null for a detached tree.
    Scene* scene() const;
    GameObject* root();

    // Children in sibling order.
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const {
        if (index < 0 || index >= childCount())
            return nullptr;
        return children_[static_cast<std::size_t>(index)].get();
    }
    // Moves the object under a new parent (null: the root of its scene), keeping
    // its world pose when worldPositionStays. Refuses to move it under itself.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const GameObject* ancestor) const;
    // A descendant by "child/grandchild" path of names.
    GameObject* Find(std::string_view path) const;

    // Adds a component; Awake and OnEnable run at once when the object is
    // live. Adding a Transform subclass replaces the object's transform.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponentInternal(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        AddComponentInternal(std::move(component));
        return raw;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* found = GetComponent<T>())
            return found;
        return AddComponent<T>();
    }

    // First component assignable to T (a class or an interface), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Own components first, then children depth first; inactive objects are
    // skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitHierarchy(includeInactive, [&found](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitHierarchy(includeInactive, [&out](const GameObject& go) {
            go.AppendComponents(out);
            return true;
        });
        return out;
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy())
                continue;
            if (T* found = go->GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* go = this; go; go = go->parent_)
            if (includeInactive || go->activeInHierarchy())
                go->AppendComponents(out);
        return out;
    }

    int componentCount() const { return static_cast<int>(components_.size()); }
    // Inline: the UI walks every component of every object each frame.
    Component* GetComponentAt(int index) const {
        if (index < 0 || index >= componentCount())
            return nullptr;
        return components_[static_cast<std::size_t>(index)].get();
    }

    // A deep copy of this tree, detached: components that implement Clone are
    // copied, references inside the tree are remapped. Null (and an error) when
    // a component cannot be cloned.
    std::unique_ptr<GameObject> Clone() const;

    // Visits this object and its descendants depth first; the visitor returns
    // false to stop. Inactive subtrees are skipped unless includeInactive.
    template <class F>
    bool VisitHierarchy(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy())
            return true;
        return VisitFrom(includeInactive, visit);
    }

    // Prefab name this tree was built from, if any.
    const std::string& prefabName() const { return prefabName_; }
    void SetPrefabName(std::string name) { prefabName_ = std::move(name); }

  private:
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class SceneLoop;
    friend void DestroyImmediate(GameObject* object);
    friend void DestroyImmediate(Component* component);
    friend void Destroy(GameObject* object);
    friend void DontDestroyOnLoad(GameObject* object);

    static GameObject* Place(std::unique_ptr<GameObject> tree, GameObject* parent, bool worldPositionStays);

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    template <class F>
    bool VisitFrom(bool includeInactive, F& visit) const {
        if (!visit(*this))
            return false;
        for (std::size_t i = 0; i < children_.size(); ++i) {
            const GameObject& child = *children_[i];
            if (!includeInactive && !child.activeSelf_)
                continue;
            if (!child.VisitFrom(includeInactive, visit))
                return false;
        }
        return true;
    }

    void AddComponentInternal(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    // Recomputes whether this subtree is live and runs the hooks of what changed.
    void RefreshLive();
    void CollectLiveChanges(bool parentLive, std::vector<Ref<GameObject>>& changed);
    void RunLiveHooks();
    bool ParentLive() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index = -1);
    void NotifyParentChanged();
    void MarkSubtreeDead();
    std::unique_ptr<GameObject> CloneDetached(CloneMap& map, bool& ok) const;

    std::string name_;
    std::string tag_ = "Untagged";
    std::string prefabName_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool live_ = false;
    bool destroying_ = false;
    bool destroyRequested_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Destroys an object (with its children) or a component at the end of the
// current frame; until then it keeps working and Ref handles still see it.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Either of the above, for a handle of unknown kind.
void Destroy(Object* object);
// Destroys at once: OnDisable, then OnDestroy, in hierarchy order; Ref handles
// read null afterwards. Do not destroy the object whose hook is running this way.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps the object's root across single scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#include "engine/scene/ComponentQueries.inl"
