#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

// A piece of behaviour or data on a scene object. The object owns it. Its
// hooks run in the engine's order:
//   Awake       once, when the object is first active in a loaded scene (or at
//               AddComponent on such an object), even while disabled;
//   OnEnable    each time it becomes enabled on an active object (after Awake);
//   Start       once, at the start of the first frame in which it is enabled,
//               before its first Update;
//   FixedUpdate at every fixed step once started (as often as the fixed time
//               step says, independent of the frame rate), before Update;
//   Update, LateUpdate   every frame while enabled on an active object;
//   OnDisable   when disabled, when the object (or a parent) is deactivated,
//               and before OnDestroy;
//   OnDestroy   when destroyed, if Awake ran.
// OnApplicationPause(bool) and OnApplicationQuit go to every awake component of
// an active object. An exception from a hook is logged and the frame goes on.
class Component : public Object {
  public:
    Component() = default;
    // A copy (for cloning) takes the source's enabled flag and nothing else.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // The name of the object the component is on.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an active object in a loaded scene, with OnEnable run.
    bool isActiveAndEnabled() const { return onEnabled_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a routine owned by this component; its first step runs now. It
    // stops when StopRoutine/StopAllRoutines is called, when the object is
    // deactivated and when the component is destroyed. On an inactive object
    // nothing starts, an error is logged and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this component started (a handle of another owner is ignored).
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Cloning support (GameObject::Clone): a component that can be copied
    // returns a copy of itself; the default says it cannot.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a clone, points references into the source tree at the copies.
    virtual void RemapReferences(const CloneMap& map) { (void)map; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // After the object (or a parent) moved to another parent.
    virtual void OnTransformParentChanged() {}

  protected:
    // Components that never need Update/LateUpdate (transforms, pure data) can
    // turn this off in their constructor to stay out of the frame's update list.
    bool receivesFrameCalls_ = true;

  private:
    friend class GameObject;
    friend class SceneLoop;
    friend void DestroyImmediate(GameObject* object);
    friend void DestroyImmediate(Component* component);
    friend void Destroy(Component* component);

    void Kill() { MarkDead(); }
    void BecomeLive();
    void BecomeDormant();
    void Schedule();
    void Unschedule();

    GameObject* gameObject_ = nullptr;
    int updateIndex_ = -1;
    // Slot in the pending starts (or, once RunStarts swapped them, the batch) while startQueued_.
    int startIndex_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    bool ownsRoutines_ = false;
};

// Maps objects of a cloned tree to their copies.
class CloneMap {
  public:
    void Add(const Object* source, Object* copy) { pairs_.push_back({source, copy}); }
    // The copy of a source object, or the object itself when it is outside the cloned tree.
    template <class T>
    T* Map(T* source) const {
        for (const auto& p : pairs_)
            if (p.source == source)
                return dynamic_cast<T*>(p.copy);
        return source;
    }

  private:
    struct Pair {
        const Object* source;
        Object* copy;
    };
    std::vector<Pair> pairs_;
};

// A component copyable with its copy constructor: class Foo : public Cloneable<Foo> {...};
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

// GameObject.h defines the query templates declared above.
#include "engine/scene/GameObject.h"
