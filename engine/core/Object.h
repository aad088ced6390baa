#pragma once

#include <memory>

namespace engine {

// Root of everything the game looks up by type. Carries a liveness block so
// that Ref<T> handles can tell when the object has been destroyed.
class Object {
  public:
    Object() = default;
    // A copy is a new object: it shares no liveness with its source.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // True until Destroy bookkeeping (or the destructor) marks the object dead.
    bool IsAlive() const { return !life_ || (*life_)->alive; }

    struct Life {
        bool alive = true;
    };
    // Shared with Ref<T>; created on first use.
    std::shared_ptr<const Life> LifeToken() const;

  protected:
    // Marks the object dead for every Ref before its memory goes (deferred destruction).
    void MarkDead();

  private:
    // Held through one pointer, so an object that never hands out a token (most
    // records and items of a save) pays 8 bytes for it, not a shared pointer's 16.
    mutable std::unique_ptr<std::shared_ptr<Life>> life_;
};

// A weak handle that reads null once its object is destroyed, as the game
// expects of references to views, menus and list cards that may go away.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->LifeToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Get()), life_(ptr_ ? ptr_->LifeToken() : nullptr) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<const Object::Life> life_;
};

}  // namespace engine
