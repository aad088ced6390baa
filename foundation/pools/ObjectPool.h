#pragma once

#include <algorithm>
#include <vector>

// Keeps idle objects for reuse instead of making and destroying them. The
// idle list works last-in first-out. Subclasses say how an object is made,
// destroyed, handed out and parked. T is a pointer-like handle (a component
// or scene-object pointer); the pool does not own what it holds, Clear()
// destroys through DestroyObject.
template <class T>
class ObjectPool {
  public:
    virtual ~ObjectPool() = default;

    // Makes `amount` objects and parks them.
    void Prefill(int amount) {
        if (amount <= 0)
            return;
        const auto count = static_cast<std::size_t>(amount);
        pooledObjects.reserve(pooledObjects.capacity() + count);
        borrowedObjects.reserve(borrowedObjects.capacity() + count);
        for (std::size_t i = 0; i < count; ++i) {
            T created = CreateNewObject();
            DeactivateObject(created);
            pooledObjects.push_back(created);
        }
    }

    // The last parked object, or a new one when none is parked.
    T BorrowObject() {
        T borrowed;
        if (pooledObjects.empty()) {
            borrowed = CreateNewObject();
        } else {
            borrowed = pooledObjects.back();
            pooledObjects.pop_back();
        }
        ActivateObject(borrowed);
        borrowedObjects.push_back(borrowed);
        return borrowed;
    }

    // Parks a borrowed object. An object that is not borrowed (never, or
    // already returned) changes nothing, so no object reaches two borrowers.
    void ReturnObject(T returnedObject) {
        const auto it = std::find(borrowedObjects.begin(), borrowedObjects.end(), returnedObject);
        if (it == borrowedObjects.end())
            return;
        borrowedObjects.erase(it);
        DeactivateObject(returnedObject);
        pooledObjects.push_back(returnedObject);
    }

    template <class Range>
    void ReturnObjects(const Range& returnedObjects) {
        for (const auto& returned : returnedObjects) ReturnObject(returned);
    }

    void ReturnAllObjects() {
        std::vector<T> borrowed;
        borrowed.swap(borrowedObjects);
        for (const T& object : borrowed) {
            DeactivateObject(object);
            pooledObjects.push_back(object);
        }
    }

    // Forgets the object without any callback; true when the pool knew it.
    // The list's last element moves into the freed place.
    bool RemoveObject(T objectToRemove) {
        return SwapRemove(borrowedObjects, objectToRemove) || SwapRemove(pooledObjects, objectToRemove);
    }

    int GetNumTotal() const { return GetNumPooled() + GetNumActive(); }
    int GetNumPooled() const { return static_cast<int>(pooledObjects.size()); }
    int GetNumActive() const { return static_cast<int>(borrowedObjects.size()); }
    // The borrowed list itself, not a copy.
    const std::vector<T>& GetBorrowedObjects() const { return borrowedObjects; }
    bool ContainsBorrowedObject(T borrowedObject) const {
        return std::find(borrowedObjects.begin(), borrowedObjects.end(), borrowedObject) !=
               borrowedObjects.end();
    }

    // Destroys every idle object, then every borrowed one, and empties both lists.
    void Clear() {
        std::vector<T> pooled;
        std::vector<T> borrowed;
        pooled.swap(pooledObjects);
        borrowed.swap(borrowedObjects);
        for (const T& object : pooled) DestroyObject(object);
        for (const T& object : borrowed) DestroyObject(object);
    }

  protected:
    // Subclasses call Prefill from their own constructor, once what
    // CreateNewObject needs is in place (a virtual call from the base
    // constructor would not reach them).
    ObjectPool() = default;

    virtual T CreateNewObject() = 0;
    virtual void DestroyObject(T) {}
    virtual void ActivateObject(T) {}
    virtual void DeactivateObject(T) {}

  private:
    static bool SwapRemove(std::vector<T>& list, const T& object) {
        const auto it = std::find(list.begin(), list.end(), object);
        if (it == list.end())
            return false;
        *it = list.back();
        list.pop_back();
        return true;
    }

    std::vector<T> pooledObjects;
    std::vector<T> borrowedObjects;
};
