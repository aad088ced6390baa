#pragma once

namespace engine {

// How a type the reflection does not know by itself is reflected: as a
// simpler stored value. Specialize it next to the type:
//
//   template <class T> struct engine::ReflectedAs<DescriptionRef<T>> {
//       using Stored = int32_t;
//       static Stored Store(const DescriptionRef<T>& ref) { return ref.id(); }
//       static DescriptionRef<T> Load(Stored id) { return DescriptionRef<T>::ById(id); }
//   };
//
// A form that not every stored value makes (two numbers for a point, a colour
// code) gives `static std::optional<T> TryLoad(const Stored&)` in place of
// Load, and `static constexpr const char* kForm` names what it wants for the
// messages ("[x, y]").
template <class T>
struct ReflectedAs;

// How a call bound to a target's registered method is kept in a field (the
// click of a button, the end of a tutorial step). Specialize it next to the
// type: `static void Bind(T& field, Object& target, std::function<void(Object&)> call)`.
template <class T>
struct ReflectedCall;

}  // namespace engine
