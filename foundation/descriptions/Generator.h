#pragma once

#include <coroutine>
#include <exception>
#include <iterator>
#include <utility>

namespace Halvorn::Descriptions {

// A lazy sequence written as a coroutine: nothing of its body runs until the
// walk starts, and each step runs only as far as the next element. Errors
// thrown by the body surface where the walk is.
template <class T>
class Generator {
  public:
    struct promise_type {
        T value{};
        std::exception_ptr error;

        Generator get_return_object() { return Generator{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T v) noexcept {
            value = std::move(v);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    class iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(Handle h) : h_(h) {}
        const T& operator*() const { return h_.promise().value; }
        iterator& operator++() {
            Advance(h_);
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !h_ || h_.done(); }

      private:
        Handle h_{};
    };

    Generator() = default;
    explicit Generator(Handle h) : h_(h) {}
    Generator(Generator&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            if (h_)
                h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() {
        if (h_)
            h_.destroy();
    }

    // Starts the walk; a sequence is walked once.
    iterator begin() {
        if (!h_)
            return iterator{};
        Advance(h_);
        return iterator{h_};
    }
    std::default_sentinel_t end() const { return {}; }

    // The first element, or a value-initialised T when the sequence is empty.
    T First() {
        for (const T& item : *this) return item;
        return T{};
    }

  private:
    static void Advance(Handle h) {
        h.resume();
        if (h.promise().error)
            std::rethrow_exception(std::exchange(h.promise().error, nullptr));
    }

    Handle h_{};
};

}  // namespace Halvorn::Descriptions
