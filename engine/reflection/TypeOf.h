/*
 * Maps a C++ type to its type description at compile time and hands out one static instance of it.
 * TypeOf picks a concrete class from detail by a chain of type tests. Lists, maps, optionals and
 * converted values call TypeOf again for the types inside them, so
 * std::vector<std::optional<int32_t>> yields three linked descriptions: List, Optional, Int32. The
 * concrete classes cast the type-erased storage pointer back to their own C++ type, unchecked, so
 * a caller must pair a pointer with the description of exactly that type. Descriptions hold no
 * field values, so one instance serves any number of fields.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflection/TypeInfo.h"
#include "engine/time/DateTime.h"

namespace engine {

// Declared ahead of its definition because the container classes below call it for their element,
// key and value types.
template <class T>
const TypeInfo& TypeOf();

namespace detail {

// Zeroes every reflected field of `record` whose registered class is `type`
// (nothing when the class is not registered).
void ZeroRegisteredFields(Object& record, std::type_index type);

// The false form has no Element, so code may name that member only once `value` is known to be
// true. The traits below work the same way.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsMap : std::false_type {};
// Comparator, hash and allocator are left open, so a map with a custom order or hash is still
// recognised.
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {
    using Key = K;
    using Value = V;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};

// Matches the default deleter only; a std::unique_ptr with a custom deleter fits no branch of
// TypeOf and fails to compile.
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {
    using Pointee = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Pointee = T;
};

// Nothing here checks that K is the kind documented for T; the branches of TypeOf keep the two in
// step.
template <class T, FieldKind K>
class ScalarType final : public TypeInfo {
  public:
    ScalarType() : TypeInfo(K, typeid(T), false) {}
    void Zero(void* storage) const override { *static_cast<T*>(storage) = T{}; }
};

template <class E>
class EnumType final : public EnumTypeInfo {
  public:
    using Underlying = std::underlying_type_t<E>;
    EnumType() : EnumTypeInfo(FieldKind::Enum, typeid(E), false) {}
    void Zero(void* storage) const override { *static_cast<E*>(storage) = E{}; }
    // Widening from the underlying type keeps the sign: -1 in an enum over int8_t comes back as
    // -1, and 255 in one over uint8_t as 255.
    int64_t Get(const void* storage) const override {
        return static_cast<int64_t>(static_cast<Underlying>(*static_cast<const E*>(storage)));
    }
    // The value is narrowed to the underlying type without a range check: 300 stored in an enum
    // over uint8_t becomes 44.
    void Set(void* storage, int64_t value) const override {
        *static_cast<E*>(storage) = static_cast<E>(static_cast<Underlying>(value));
    }
};

template <class T>
class ValueRecordType final : public RecordTypeInfo {
  public:
    ValueRecordType() : RecordTypeInfo(typeid(T), false, RecordHolder::Value, typeid(T)) {}
    // Works from the static type T: only fields known to T's registered class are zeroed, and
    // members that are not reflected keep their values.
    void Zero(void* storage) const override { ZeroRegisteredFields(*static_cast<T*>(storage), typeid(T)); }
    // The cast must go to T* first; the implicit conversion to Object* then adjusts the address if
    // the Object part does not sit at the start of T.
    Object* Get(void* storage) const override { return static_cast<T*>(storage); }
    const Object* Get(const void* storage) const override { return static_cast<const T*>(storage); }
    bool Set(void*, std::unique_ptr<Object>) const override { return false; }
};

// P is the smart pointer type kept in the field and B its declared pointee; one class serves both
// unique and shared holders.
template <class P, class B>
class PointerRecordType final : public RecordTypeInfo {
  public:
    PointerRecordType()
        : RecordTypeInfo(typeid(P), true,
                         IsUniquePtr<P>::value ? RecordHolder::UniquePtr : RecordHolder::SharedPtr,
                         typeid(B)) {}
    void Zero(void* storage) const override { static_cast<P*>(storage)->reset(); }
    Object* Get(void* storage) const override { return static_cast<P*>(storage)->get(); }
    const Object* Get(const void* storage) const override { return static_cast<const P*>(storage)->get(); }
    // Takes ownership in every case: when the type does not match, `value` still owns the record
    // and destroys it on return.
    bool Set(void* storage, std::unique_ptr<Object> value) const override {
        auto& slot = *static_cast<P*>(storage);
        if (!value) {
            slot.reset();
            return true;
        }
        B* typed = dynamic_cast<B*>(value.get());
        if (!typed)
            return false;
        // Released only after the type check has passed, so that exactly one owner exists when the
        // slot takes the pointer. For a shared holder, P(typed) starts a new count block.
        value.release();
        slot = P(typed);
        return true;
    }
    bool SetShared(void* storage, std::shared_ptr<Object> value) const override {
        if constexpr (IsUniquePtr<P>::value) {
            return false;
        } else {
            auto& slot = *static_cast<P*>(storage);
            if (!value) {
                slot.reset();
                return true;
            }
            // Casting the shared_ptr itself, not its raw pointer, keeps the existing count block,
            // so other owners of the record go on sharing it.
            std::shared_ptr<B> typed = std::dynamic_pointer_cast<B>(std::move(value));
            if (!typed)
                return false;
            slot = std::move(typed);
            return true;
        }
    }
};

template <class V>
class ListType final : public ListTypeInfo {
  public:
    using Item = typename V::value_type;
    // The element's description is fetched while this one is being constructed. This ends because
    // each step unwraps one layer and a record's description does not look into its fields.
    ListType() : ListTypeInfo(typeid(V), TypeOf<Item>()) {}
    void Zero(void* storage) const override { static_cast<V*>(storage)->clear(); }
    std::size_t Size(const void* storage) const override { return static_cast<const V*>(storage)->size(); }
    // at() checks the index and throws std::out_of_range for one that is not below Size().
    void* At(void* storage, std::size_t index) const override { return &static_cast<V*>(storage)->at(index); }
    const void* At(const void* storage, std::size_t index) const override {
        return &static_cast<const V*>(storage)->at(index);
    }
    void Clear(void* storage) const override { static_cast<V*>(storage)->clear(); }
    void Reserve(void* storage, std::size_t count) const override {
        static_cast<V*>(storage)->reserve(count);
    }
    // The returned pointer is valid only until the list grows past its capacity; a later append
    // may move the elements, so fill each one before adding the next.
    void* Append(void* storage) const override {
        auto& list = *static_cast<V*>(storage);
        list.emplace_back();
        // A new element may carry values from its member initialisers, which this clears.
        Element().Zero(&list.back());
        return &list.back();
    }
    void* AppendDefault(void* storage) const override { return &static_cast<V*>(storage)->emplace_back(); }
};

template <class M>
class MapType final : public MapTypeInfo {
  public:
    using KeyType = typename IsMap<M>::Key;
    using ValueType = typename IsMap<M>::Value;
    MapType() : MapTypeInfo(typeid(M), TypeOf<KeyType>(), TypeOf<ValueType>()) {}
    void Zero(void* storage) const override { static_cast<M*>(storage)->clear(); }
    std::size_t Size(const void* storage) const override { return static_cast<const M*>(storage)->size(); }
    void Clear(void* storage) const override { static_cast<M*>(storage)->clear(); }
    void ForEach(const void* storage,
                 const std::function<void(const void*, const void*)>& visit) const override {
        for (const auto& [key, value] : *static_cast<const M*>(storage)) visit(&key, &value);
    }
    void ForEach(void* storage, const std::function<void(const void*, void*)>& visit) const override {
        for (auto& [key, value] : *static_cast<M*>(storage)) visit(&key, &value);
    }
    // With a key already present the entry is left untouched and its current value returned:
    // inserting 7 twice gives the same storage both times. Unlike list elements, entries stay at
    // their address when others are added.
    void* Insert(void* storage, const void* key) const override {
        auto [it, inserted] = static_cast<M*>(storage)->try_emplace(*static_cast<const KeyType*>(key));
        // Zeroing only new entries protects the value already stored under a repeated key.
        if (inserted)
            Value().Zero(&it->second);
        return &it->second;
    }
};

template <class O>
class OptionalType final : public OptionalTypeInfo {
  public:
    using ValueType = typename O::value_type;
    OptionalType() : OptionalTypeInfo(typeid(O), TypeOf<ValueType>()) {}
    void Zero(void* storage) const override { static_cast<O*>(storage)->reset(); }
    bool HasValue(const void* storage) const override { return static_cast<const O*>(storage)->has_value(); }
    // The address is that of the value inside the optional, so it must not be used after Reset,
    // Zero or another Emplace.
    void* Get(void* storage) const override {
        auto& o = *static_cast<O*>(storage);
        return o ? &*o : nullptr;
    }
    const void* Get(const void* storage) const override {
        const auto& o = *static_cast<const O*>(storage);
        return o ? &*o : nullptr;
    }
    void* Emplace(void* storage) const override {
        auto& o = *static_cast<O*>(storage);
        // Any value held before is destroyed first, so nothing of it carries over.
        o.emplace();
        Value().Zero(&*o);
        return &*o;
    }
    void* EmplaceDefault(void* storage) const override { return &static_cast<O*>(storage)->emplace(); }
    void Reset(void* storage) const override { static_cast<O*>(storage)->reset(); }
};

// The return type must be exactly std::optional<T>; with any other, the conversion is treated as
// having only Load. If both functions exist, TryLoad is the one used.
template <class T>
concept HasTryLoad = requires(const typename ReflectedAs<T>::Stored& stored) {
    { ReflectedAs<T>::TryLoad(stored) } -> std::same_as<std::optional<T>>;
};
template <class T>
concept HasFormName = requires {
    { ReflectedAs<T>::kForm } -> std::convertible_to<const char*>;
};

template <class T>
class ConvertedType final : public ConvertedTypeInfo {
  public:
    using Conversion = ReflectedAs<T>;
    using StoredType = typename Conversion::Stored;
    // Stored must not lead back to T, for instance as a std::vector<T>, because TypeOf<T> would
    // then be entered again while its static is still being initialised.
    ConvertedType() : ConvertedTypeInfo(typeid(T), TypeOf<StoredType>()) {}
    void Zero(void* storage) const override { *static_cast<T*>(storage) = T{}; }
    void Store(const void* storage, void* stored) const override {
        *static_cast<StoredType*>(stored) = Conversion::Store(*static_cast<const T*>(storage));
    }
    void Load(void* storage, const void* stored) const override {
        const auto& form = *static_cast<const StoredType*>(stored);
        // A form that TryLoad turns down leaves the value as it was and is not reported here;
        // callers that need to know use LoadWith.
        if constexpr (HasTryLoad<T>) {
            if (std::optional<T> value = Conversion::TryLoad(form))
                *static_cast<T*>(storage) = std::move(*value);
        } else {
            *static_cast<T*>(storage) = Conversion::Load(form);
        }
    }
    bool LoadWith(void* storage, const std::function<bool(void*)>& read) const override {
        // The stored form starts as its type makes it; a reader that wants it zeroed zeroes it.
        StoredType form{};
        // The reader fills a local form, so a read that fails halfway never touches the field.
        if (!read(&form))
            return false;
        if constexpr (HasTryLoad<T>) {
            std::optional<T> value = Conversion::TryLoad(form);
            if (!value)
                return false;
            *static_cast<T*>(storage) = std::move(*value);
        } else {
            *static_cast<T*>(storage) = Conversion::Load(form);
        }
        return true;
    }
    void StoreWith(const void* storage, const std::function<void(const void*)>& visit) const override {
        // The form lives only for the duration of the visit, so the visitor must not keep the
        // pointer.
        const StoredType form = Conversion::Store(*static_cast<const T*>(storage));
        visit(&form);
    }
    std::string_view FormName() const override {
        if constexpr (HasFormName<T>)
            return Conversion::kForm;
        else
            return {};
    }
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

// T* or Ref<T> of an engine object.
template <class P, class Target>
class ReferenceType final : public ReferenceTypeInfo {
  public:
    ReferenceType() : ReferenceTypeInfo(typeid(P), typeid(Target)) {}
    void Zero(void* storage) const override { *static_cast<P*>(storage) = nullptr; }
    Object* Get(const void* storage) const override {
        if constexpr (IsRef<P>::value)
            return static_cast<const P*>(storage)->Get();
        else
            return *static_cast<const P*>(storage);
    }
    bool Set(void* storage, Object* target) const override {
        Target* typed = dynamic_cast<Target*>(target);
        // The cast gives null both for a null target and for one of another type. Only the second
        // is refused, so passing null clears the reference.
        if (target && !typed)
            return false;
        *static_cast<P*>(storage) = typed;
        return true;
    }
};

// Tests for Bind only, yet CallType also reads ReflectedCall<T>::kMany, so a specialization has to
// define both.
template <class T>
concept HasCallForm = requires(T& field, Object& target, std::function<void(Object&)> call) {
    ReflectedCall<T>::Bind(field, target, std::move(call));
};

template <class T>
class CallType final : public CallTypeInfo {
  public:
    CallType() : CallTypeInfo(typeid(T), ReflectedCall<T>::kMany) {}
    void Zero(void* storage) const override { *static_cast<T*>(storage) = T{}; }
    void Bind(void* storage, Object& target, std::function<void(Object&)> call) const override {
        ReflectedCall<T>::Bind(*static_cast<T*>(storage), target, std::move(call));
    }
};

// ReflectedAs is only declared for the general case, so naming Stored fails quietly and yields
// false for types without a specialization. The specialization must be visible before TypeOf<T> is
// first used.
template <class T>
concept HasReflectedForm = requires {
    typename ReflectedAs<T>::Stored;
};

// Passing this test is not enough by itself: the key also goes through TypeOf, which needs an
// exact match with a supported type.
template <class K>
constexpr bool IsMapKey = (std::is_integral_v<K> && !std::is_same_v<K, bool>) ||
                          std::is_same_v<K, std::string> || std::is_enum_v<K>;

// Depends on T so that the static_assert using it fires only when that branch is instantiated, not
// whenever the header is read.
template <class T>
constexpr bool AlwaysFalse = false;

}  // namespace detail

// The one TypeInfo of a reflectable C++ type. A type outside the supported
// kinds fails to compile with a message naming the rule.
template <class T>
const TypeInfo& TypeOf() {
    using namespace detail;
    // Tested first so that a specialization wins over the built-in forms: an enum with a
    // ReflectedAs is reflected as Converted, not as Enum. The statics in all branches are built on
    // first use, which C++ makes thread-safe.
    if constexpr (HasReflectedForm<T>) {
        static const ConvertedType<T> info;
        return info;
    } else if constexpr (HasCallForm<T>) {
        static const CallType<T> info;
        return info;
    } else if constexpr (IsRef<T>::value) {
        // The base test needs the complete type, so the target's class definition, not just a
        // forward declaration, has to be included where this is instantiated.
        static_assert(std::is_base_of_v<Object, typename IsRef<T>::Target>);
        static const ReferenceType<T, typename IsRef<T>::Target> info;
        return info;
    } else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_pointer_t<T>;
        static_assert(std::is_base_of_v<Object, Target> && !std::is_const_v<Target>,
                      "a reference field points to a non-const engine::Object");
        static const ReferenceType<T, Target> info;
        return info;
    } else if constexpr (std::is_same_v<T, bool>) {
        // The scalar tests want the exact type, without const and without conversions.
        static const ScalarType<T, FieldKind::Bool> info;
        return info;
    } else if constexpr (std::is_same_v<T, int8_t>) {
        static const ScalarType<T, FieldKind::Int8> info;
        return info;
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        static const ScalarType<T, FieldKind::UInt8> info;
        return info;
    } else if constexpr (std::is_same_v<T, int16_t>) {
        static const ScalarType<T, FieldKind::Int16> info;
        return info;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        static const ScalarType<T, FieldKind::UInt16> info;
        return info;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        static const ScalarType<T, FieldKind::Int32> info;
        return info;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        static const ScalarType<T, FieldKind::UInt32> info;
        return info;
    } else if constexpr (std::is_same_v<T, int64_t>) {
        static const ScalarType<T, FieldKind::Int64> info;
        return info;
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        static const ScalarType<T, FieldKind::UInt64> info;
        return info;
    } else if constexpr (std::is_same_v<T, float>) {
        static const ScalarType<T, FieldKind::Float> info;
        return info;
    } else if constexpr (std::is_same_v<T, double>) {
        static const ScalarType<T, FieldKind::Double> info;
        return info;
    } else if constexpr (std::is_same_v<T, std::string>) {
        static const ScalarType<T, FieldKind::String> info;
        return info;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        static const ScalarType<T, FieldKind::DateTime> info;
        return info;
    } else if constexpr (std::is_enum_v<T>) {
        static const EnumType<T> info;
        return info;
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<typename T::value_type, bool>,
                      "std::vector<bool> has no addressable elements; use std::vector<uint8_t>");
        static const ListType<T> info;
        return info;
    } else if constexpr (IsMap<T>::value) {
        static_assert(IsMapKey<typename IsMap<T>::Key>, "map keys must be integers, std::string or enums");
        static const MapType<T> info;
        return info;
    } else if constexpr (IsOptional<T>::value) {
        // Keeps one way to express a nullable record, so that Optional never wraps a Record held
        // by value.
        static_assert(!std::is_base_of_v<Object, typename T::value_type>,
                      "use std::unique_ptr for a record that may be null");
        static const OptionalType<T> info;
        return info;
    } else if constexpr (IsUniquePtr<T>::value || IsSharedPtr<T>::value) {
        using Pointee =
            typename std::conditional_t<IsUniquePtr<T>::value, IsUniquePtr<T>, IsSharedPtr<T>>::Pointee;
        static_assert(std::is_base_of_v<Object, Pointee>, "owning pointers must point to an engine::Object");
        static const PointerRecordType<T, Pointee> info;
        return info;
    } else if constexpr (std::is_base_of_v<Object, T>) {
        // Reached by a class derived from Object that matched none of the forms above, including
        // ReflectedAs and ReflectedCall.
        static const ValueRecordType<T> info;
        return info;
    } else {
        static_assert(AlwaysFalse<T>, "this type cannot be reflected");
    }
}

}  // namespace engine
