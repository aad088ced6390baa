#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/reflection/ReflectedAs.h"

namespace engine {

class Object;
class ClassInfo;
class EnumInfo;

// What a reflected value is. Each kind has one storage form, so code that
// walks records (the JSON mapper, the save serializer) switches on the kind and
// casts the type-erased storage pointer to exactly that C++ type.
enum class FieldKind {
    Bool,       // bool
    Int8,       // int8_t
    UInt8,      // uint8_t
    Int16,      // int16_t
    UInt16,     // uint16_t
    Int32,      // int32_t
    UInt32,     // uint32_t
    Int64,      // int64_t
    UInt64,     // uint64_t
    Float,      // float (kept apart from Double: it writes differently)
    Double,     // double
    String,     // std::string, UTF-8
    Enum,       // a registered enumeration; see EnumTypeInfo
    DateTime,   // engine::DateTime
    Record,     // a reflected class by value or owning pointer; see RecordTypeInfo
    List,       // std::vector<T>; see ListTypeInfo
    Map,        // std::map / std::unordered_map with integer, string or enum keys; see MapTypeInfo
    Optional,   // std::optional<T>; see OptionalTypeInfo
    Converted,  // a game value kept as a simpler one (a description id); see ConvertedTypeInfo
    Reference,  // a non-owning T* or Ref<T> to an object of the same tree; see ReferenceTypeInfo
    Call,       // a call bound to a registered method of a target; see CallTypeInfo
};

// Name of a kind for messages ("Int32", "List").
const char* FieldKindName(FieldKind kind);

class EnumTypeInfo;
class RecordTypeInfo;
class ListTypeInfo;
class MapTypeInfo;
class OptionalTypeInfo;
class ConvertedTypeInfo;
class ReferenceTypeInfo;
class CallTypeInfo;

// Describes one C++ type a field can have. Obtain it with TypeOf<T>(); one
// instance lives per type for the whole run, so pointers to it stay valid.
// Storage pointers (`void*`) always point at a value of exactly CppType().
class TypeInfo {
  public:
    TypeInfo(FieldKind kind, std::type_index cppType, bool nullable)
        : kind_(kind), cppType_(cppType), nullable_(nullable) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;
    virtual ~TypeInfo() = default;

    FieldKind Kind() const { return kind_; }
    std::type_index CppType() const { return cppType_; }
    // True for std::optional and for owning pointers, which can hold "no value".
    bool Nullable() const { return nullable_; }

    // Sets the value to zero, false, empty or null. A record held by value has
    // each of its reflected fields zeroed.
    virtual void Zero(void* storage) const = 0;

    // The kind-specific views; each returns null when the kind differs.
    virtual const EnumTypeInfo* AsEnum() const { return nullptr; }
    virtual const RecordTypeInfo* AsRecord() const { return nullptr; }
    virtual const ListTypeInfo* AsList() const { return nullptr; }
    virtual const MapTypeInfo* AsMap() const { return nullptr; }
    virtual const OptionalTypeInfo* AsOptional() const { return nullptr; }
    virtual const ConvertedTypeInfo* AsConverted() const { return nullptr; }
    virtual const ReferenceTypeInfo* AsReference() const { return nullptr; }
    virtual const CallTypeInfo* AsCall() const { return nullptr; }

  private:
    FieldKind kind_;
    std::type_index cppType_;
    bool nullable_;
};

// A registered enumeration stored as its own C++ enum type.
class EnumTypeInfo : public TypeInfo {
  public:
    using TypeInfo::TypeInfo;
    const EnumTypeInfo* AsEnum() const override { return this; }

    // The registered members; null when the enum was never registered.
    const EnumInfo* Enum() const;
    virtual int64_t Get(const void* storage) const = 0;
    // Stores any value, also one that names no member (as the platform allows).
    virtual void Set(void* storage, int64_t value) const = 0;
};

// How a record field holds its record.
enum class RecordHolder { Value, UniquePtr, SharedPtr };

// A reflected class, held by value (never null) or by std::unique_ptr /
// std::shared_ptr to a declared base class (null allowed, any registered
// subclass of the declared class accepted).
class RecordTypeInfo : public TypeInfo {
  public:
    RecordTypeInfo(std::type_index cppType, bool nullable, RecordHolder holder, std::type_index declared)
        : TypeInfo(FieldKind::Record, cppType, nullable), holder_(holder), declared_(declared) {}
    const RecordTypeInfo* AsRecord() const override { return this; }

    RecordHolder Holder() const { return holder_; }
    // The C++ type of the record (for a pointer, the pointee's declared type).
    std::type_index DeclaredType() const { return declared_; }
    // The registered class of DeclaredType(); null when it is not registered.
    const ClassInfo* DeclaredClass() const;
    // True when an instance of `cls` may be stored here (check before creating it).
    bool Accepts(const ClassInfo& cls) const;

    // The held record, or null for an empty pointer.
    virtual Object* Get(void* storage) const = 0;
    virtual const Object* Get(const void* storage) const = 0;
    // Stores `value` (null empties a pointer). Returns false, leaving the
    // storage as it was, when the record is not of the declared type or the
    // field holds its record by value.
    virtual bool Set(void* storage, std::unique_ptr<Object> value) const = 0;
    // As Set, for a field that holds its record by std::shared_ptr (the
    // record keeps its count block); false for any other holder.
    virtual bool SetShared(void* storage, std::shared_ptr<Object> value) const {
        (void)storage;
        (void)value;
        return false;
    }

  private:
    RecordHolder holder_;
    std::type_index declared_;
};

// A std::vector of any reflected type.
class ListTypeInfo : public TypeInfo {
  public:
    ListTypeInfo(std::type_index cppType, const TypeInfo& element)
        : TypeInfo(FieldKind::List, cppType, false), element_(element) {}
    const ListTypeInfo* AsList() const override { return this; }

    const TypeInfo& Element() const { return element_; }
    virtual std::size_t Size(const void* storage) const = 0;
    virtual void* At(void* storage, std::size_t index) const = 0;
    virtual const void* At(const void* storage, std::size_t index) const = 0;
    virtual void Clear(void* storage) const = 0;
    virtual void Reserve(void* storage, std::size_t count) const = 0;
    // Appends a zeroed element and returns its storage.
    virtual void* Append(void* storage) const = 0;
    // Appends an element as its type makes it (a record's member initialisers applied).
    virtual void* AppendDefault(void* storage) const = 0;

  private:
    const TypeInfo& element_;
};

// A std::map or std::unordered_map keyed by an integer, a string or an enum.
class MapTypeInfo : public TypeInfo {
  public:
    MapTypeInfo(std::type_index cppType, const TypeInfo& key, const TypeInfo& value)
        : TypeInfo(FieldKind::Map, cppType, false), key_(key), value_(value) {}
    const MapTypeInfo* AsMap() const override { return this; }

    const TypeInfo& Key() const { return key_; }
    const TypeInfo& Value() const { return value_; }
    virtual std::size_t Size(const void* storage) const = 0;
    virtual void Clear(void* storage) const = 0;
    // Visits every entry in the map's own order (sorted for std::map).
    virtual void ForEach(const void* storage,
                         const std::function<void(const void* key, const void* value)>& visit) const = 0;
    virtual void ForEach(void* storage,
                         const std::function<void(const void* key, void* value)>& visit) const = 0;
    // Returns the value stored under `key` (of Key()'s type), inserting a
    // zeroed one first when the key is new.
    virtual void* Insert(void* storage, const void* key) const = 0;

  private:
    const TypeInfo& key_;
    const TypeInfo& value_;
};

// std::optional<T>: a value type that may hold nothing.
class OptionalTypeInfo : public TypeInfo {
  public:
    OptionalTypeInfo(std::type_index cppType, const TypeInfo& value)
        : TypeInfo(FieldKind::Optional, cppType, true), value_(value) {}
    const OptionalTypeInfo* AsOptional() const override { return this; }

    const TypeInfo& Value() const { return value_; }
    virtual bool HasValue(const void* storage) const = 0;
    // The held value's storage, or null when empty.
    virtual void* Get(void* storage) const = 0;
    virtual const void* Get(const void* storage) const = 0;
    // Makes the optional hold a zeroed value and returns its storage.
    virtual void* Emplace(void* storage) const = 0;
    // Makes the optional hold a value as its type makes it and returns its storage.
    virtual void* EmplaceDefault(void* storage) const = 0;
    virtual void Reset(void* storage) const = 0;

  private:
    const TypeInfo& value_;
};

// A value reflected through ReflectedAs: mappers read and write its stored form.
class ConvertedTypeInfo : public TypeInfo {
  public:
    ConvertedTypeInfo(std::type_index cppType, const TypeInfo& stored)
        : TypeInfo(FieldKind::Converted, cppType, false), stored_(stored) {}
    const ConvertedTypeInfo* AsConverted() const override { return this; }

    // The type of the stored form.
    const TypeInfo& Stored() const { return stored_; }
    // Writes the value's stored form into `stored` (of Stored()'s type).
    virtual void Store(const void* storage, void* stored) const = 0;
    // Sets the value from its stored form.
    virtual void Load(void* storage, const void* stored) const = 0;
    // Sets the value from a stored form that `read` fills in (a zeroed value
    // of Stored()'s type). False, with the value left as it was, when `read`
    // fails or the stored form makes no value (see ReflectedAs::TryLoad).
    virtual bool LoadWith(void* storage, const std::function<bool(void* stored)>& read) const = 0;
    // Visits the value's stored form (of Stored()'s type).
    virtual void StoreWith(const void* storage,
                           const std::function<void(const void* stored)>& visit) const = 0;
    // What the stored form must look like, for messages; empty when any stored value will do.
    virtual std::string_view FormName() const = 0;

  private:
    const TypeInfo& stored_;
};

// A non-owning reference (T* or Ref<T>) to an engine object, which readers
// resolve once the objects it may point at exist (a part of the same template).
class ReferenceTypeInfo : public TypeInfo {
  public:
    ReferenceTypeInfo(std::type_index cppType, std::type_index target)
        : TypeInfo(FieldKind::Reference, cppType, true), target_(target) {}
    const ReferenceTypeInfo* AsReference() const override { return this; }

    // The C++ type referred to (a component class, or GameObject).
    std::type_index TargetType() const { return target_; }
    virtual Object* Get(const void* storage) const = 0;
    // Points the reference at `target`; false, leaving it as it was, when the
    // target is not of TargetType().
    virtual bool Set(void* storage, Object* target) const = 0;

  private:
    std::type_index target_;
};

// A field that holds calls bound to a target's registered method (see ReflectedCall).
class CallTypeInfo : public TypeInfo {
  public:
    CallTypeInfo(std::type_index cppType, bool many)
        : TypeInfo(FieldKind::Call, cppType, false), many_(many) {}
    const CallTypeInfo* AsCall() const override { return this; }

    // True when the field holds a list of calls, each added in turn.
    bool Many() const { return many_; }
    virtual void Bind(void* storage, Object& target, std::function<void(Object&)> call) const = 0;

  private:
    bool many_;
};

}  // namespace engine
