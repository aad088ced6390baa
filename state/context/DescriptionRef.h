#pragma once

#include <cstdint>

#include "engine/reflection/TypeInfo.h"
#include "state/costs/BalanceData.h"

// A reference from one piece of balance data to a description, as content
// writes it: by id. It is looked up in the held description database on first
// use, so descriptions can name each other without caring which loads first.
// A reference made in code from a description object needs no look-up.
template <class T>
class DescriptionRef {
  public:
    DescriptionRef() = default;
    DescriptionRef(const T* description) : id_(description ? description->Id() : 0), resolved_(description) {}

    static DescriptionRef ById(int id) {
        DescriptionRef ref;
        ref.id_ = id;
        return ref;
    }

    int id() const { return id_; }
    // The description, or none when the id is 0 or names nothing of class T.
    const T* get() const {
        if (!resolved_ && id_ != 0)
            resolved_ = FindBalanceData<T>(id_);
        return resolved_;
    }
    operator const T*() const { return get(); }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *get(); }

    // Two references are the same when they name the same id (or are both empty).
    bool SameAs(const DescriptionRef& other) const {
        return id_ == other.id_ && (id_ != 0 || get() == other.get());
    }

  private:
    int id_ = 0;
    mutable const T* resolved_ = nullptr;
};

// Balance data writes a reference as the description's id (0 for none).
template <class T>
struct engine::ReflectedAs<DescriptionRef<T>> {
    using Stored = std::int32_t;
    static Stored Store(const DescriptionRef<T>& ref) { return ref.id(); }
    static DescriptionRef<T> Load(Stored id) {
        return id != 0 ? DescriptionRef<T>::ById(id) : DescriptionRef<T>();
    }
};
