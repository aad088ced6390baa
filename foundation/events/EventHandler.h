#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

// A bus handler: a callable taking the sender (may be null) and the payload.
// Two handlers are equal when they call the same method on the same target,
// as delegates are; a handler made from a lambda equals only its own copies,
// so keep the handler to unsubscribe it later.
template <class TEventArgs>
class EventHandler {
  public:
    using Signature = void(engine::Object* sender, const TEventArgs& eventArgs);

    EventHandler() = default;

    template <class T>
    EventHandler(T* target, void (T::*method)(engine::Object*, const TEventArgs&))
        : kind_(Kind::Method),
          target_(target),
          key_(KeyOf(method)),
          call_(std::make_shared<Function>([target, method](engine::Object* sender, const TEventArgs& args) {
              (target->*method)(sender, args);
          })) {}

    template <class T>
    EventHandler(const T* target, void (T::*method)(engine::Object*, const TEventArgs&) const)
        : kind_(Kind::Method),
          target_(target),
          key_(KeyOf(method)),
          call_(std::make_shared<Function>([target, method](engine::Object* sender, const TEventArgs& args) {
              (target->*method)(sender, args);
          })) {}

    EventHandler(void (*function)(engine::Object*, const TEventArgs&))
        : kind_(Kind::Method),
          target_(nullptr),
          key_(KeyOf(function)),
          call_(function ? std::make_shared<Function>(function) : nullptr) {}

    // Any other callable (a lambda): identity is this handler and its copies.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, engine::Object*, const TEventArgs&> &&
                                                !std::is_pointer_v<std::decay_t<F>> &&
                                                !std::is_same_v<std::decay_t<F>, EventHandler>>>
    EventHandler(F&& callable)
        : kind_(Kind::Callable), call_(std::make_shared<Function>(std::forward<F>(callable))) {}

    explicit operator bool() const { return call_ != nullptr; }

    void operator()(engine::Object* sender, const TEventArgs& eventArgs) const {
        (*call_)(sender, eventArgs);
    }

    bool operator==(const EventHandler& other) const {
        if (kind_ != other.kind_)
            return false;
        if (kind_ == Kind::Callable)
            return call_ == other.call_;
        return target_ == other.target_ && key_ == other.key_;
    }

  private:
    using Function = std::function<Signature>;
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    enum class Kind { None, Method, Callable };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large for a handler key");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    Kind kind_ = Kind::None;
    const void* target_ = nullptr;
    Key key_{};
    std::shared_ptr<const Function> call_;
};
