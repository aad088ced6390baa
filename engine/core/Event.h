#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A multicast event with the semantics of a C# event: handlers run in
// subscription order on the list as it was when the raise began, so a handler
// may subscribe, unsubscribe or raise again while it runs. Subscribing twice
// calls twice; removing takes out the last matching occurrence only.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Subscribes a handler; the returned id removes exactly this subscription.
    // An owner, when given, lets RemoveOwner drop all of its subscriptions.
    Id Add(Handler handler, const void* owner = nullptr) {
        Entry entry{++nextId_, owner, {}, false, std::move(handler)};
        return Push(std::move(entry));
    }

    // Subscribes a member function; the same (object, method) pair removes it,
    // as a delegate does.
    // A handler on an engine object is skipped once that object is destroyed, so a component
    // that went away without unsubscribing (a scene torn down in any order) is never called.
    template <class T>
    Id Add(T* object, void (T::*method)(Args...)) {
        Handler handler;
        if constexpr (std::is_base_of_v<Object, T>) {
            handler = [object, method, life = object->LifeToken()](Args... args) {
                if (life->alive)
                    (object->*method)(args...);
            };
        } else {
            handler = [object, method](Args... args) { (object->*method)(args...); };
        }
        Entry entry{++nextId_, object, KeyOf(method), true, std::move(handler)};
        return Push(std::move(entry));
    }

    bool Remove(Id id) {
        return RemoveLastWhere([id](const Entry& e) { return e.id == id; });
    }

    template <class T>
    bool Remove(T* object, void (T::*method)(Args...)) {
        const auto key = KeyOf(method);
        const void* owner = object;
        return RemoveLastWhere(
            [&](const Entry& e) { return e.isMethod && e.owner == owner && e.method == key; });
    }

    // Drops every subscription made with this owner.
    void RemoveOwner(const void* owner) {
        if (!owner || !list_)
            return;
        auto next = std::make_shared<List>(*list_);
        std::erase_if(*next, [owner](const Entry& e) { return e.owner == owner; });
        list_ = std::move(next);
    }

    void Clear() { list_.reset(); }
    bool Empty() const { return !list_ || list_->empty(); }
    std::size_t Count() const { return list_ ? list_->size() : 0; }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot)
            return;
        for (const Entry& entry : *snapshot) entry.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Id id;
        const void* owner;
        MethodKey method;
        bool isMethod;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member pointer too large for an event key");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    Id Push(Entry entry) {
        const Id id = entry.id;
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::move(entry));
        list_ = std::move(next);
        return id;
    }

    template <class Pred>
    bool RemoveLastWhere(Pred pred) {
        if (!list_)
            return false;
        auto it = std::find_if(list_->rbegin(), list_->rend(), pred);
        if (it == list_->rend())
            return false;
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
        list_ = std::move(next);
        return true;
    }

    std::shared_ptr<const List> list_;
    Id nextId_ = 0;
};

}  // namespace engine
