#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Halvorn::MiniJSON {

// How the tree holds its containers. Outside a read every block comes from the
// heap. While the reader builds a tree, its blocks come from one arena, a few
// large chunks filled in order: building a tree costs no allocation per node,
// and the chunks go back in one step once the last block of the tree is freed.
// A tree read on one thread may be changed and freed on any other.
namespace TreeMemory {
void* Allocate(std::size_t bytes);
void Free(void* block) noexcept;

// While one lives on a thread, the tree blocks allocated there come from its arena.
class ArenaScope {
  public:
    ArenaScope();
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

  private:
    void* arena_;
    void* previous_;
};
}  // namespace TreeMemory

template <class T>
struct TreeAllocator {
    using value_type = T;
    TreeAllocator() noexcept = default;
    template <class U>
    TreeAllocator(const TreeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TreeMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t) noexcept { TreeMemory::Free(block); }
    template <class U>
    bool operator==(const TreeAllocator<U>&) const noexcept {
        return true;
    }
};

class JsonValue;
using JsonArray = std::vector<JsonValue, TreeAllocator<JsonValue>>;

// A string-keyed map that keeps its keys in order of first appearance. Setting
// a key that is already there replaces its value in place. Small objects (the
// common case for save records) are searched linearly; larger ones get a hash
// index so reading a big map stays linear in its size.
class JsonObject {
  public:
    using Member = std::pair<std::string, JsonValue>;
    using Members = std::vector<Member, TreeAllocator<Member>>;

    JsonObject();
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept;
    ~JsonObject();

    // Sets key to value; a repeated key keeps its first position and the last value.
    void Set(std::string key, JsonValue value);
    // Appends without looking for an earlier equal key (the caller knows it is new).
    void AddUnique(std::string key, JsonValue value);
    // The value stored under key, added as null at the end when the key is new.
    JsonValue& Slot(std::string key);
    // Moves the given members in, in their order, as Set would one by one (a
    // repeated key, also within them, keeps its first place and takes the
    // last value), but with one allocation of the exact size where it can.
    void MoveIn(std::span<Member> added);

    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);

    // Defined after JsonValue, which must be complete first.
    std::size_t size() const;
    bool empty() const;
    void reserve(std::size_t n);
    void clear();

    Members::const_iterator begin() const;
    Members::const_iterator end() const;
    Members::iterator begin();
    Members::iterator end();

    bool operator==(const JsonObject& other) const;

  private:
    // Up to this many members an object is searched linearly; beyond it a hash index pays off.
    static constexpr std::size_t kLinearLimit = 12;

    std::size_t IndexOf(std::string_view key) const;
    // Rebuilds the index with room for at least `room` members.
    void Reindex(std::size_t room);
    std::size_t IndexCapacity() const { return index_[0]; }
    std::uint32_t* IndexSlots() const { return index_.get() + 1; }

    Members members_;
    // Open-addressing table of member index + 1 (0 = empty slot), in one
    // block: element 0 holds the number of slots (a power of two), the slots
    // follow. Built only once the object grows past the linear-search size,
    // so small objects pay one pointer for it.
    std::unique_ptr<std::uint32_t[]> index_;
};

// One value of the JSON tree: null, boolean, 64-bit integer, 32-bit float,
// 64-bit float, string (UTF-8), array or object. The two float kinds stay apart
// because the writer prints them with different precision.
class JsonValue {
  public:
    enum class Type : std::uint8_t { Null, Boolean, Integer, Float, Double, String, Array, Object };

    JsonValue() noexcept : type_(Type::Null) { u_.integer = 0; }
    JsonValue(std::nullptr_t) noexcept : JsonValue() {}
    JsonValue(bool value) noexcept : type_(Type::Boolean) { u_.boolean = value; }
    // A single character is a one-character string, as the writer expects.
    JsonValue(char value) : type_(Type::String) { new (&u_.string) std::string(1, value); }
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                               int> = 0>
    JsonValue(T value) noexcept : type_(Type::Integer) {
        u_.integer = static_cast<std::int64_t>(value);
    }
    JsonValue(float value) noexcept : type_(Type::Float) { u_.single = value; }
    JsonValue(double value) noexcept : type_(Type::Double) { u_.dbl = value; }
    JsonValue(std::string value) : type_(Type::String) { new (&u_.string) std::string(std::move(value)); }
    JsonValue(std::string_view value) : type_(Type::String) { new (&u_.string) std::string(value); }
    JsonValue(const char* value) : JsonValue(std::string_view(value)) {}
    JsonValue(JsonArray value) : type_(Type::Array) { new (&u_.array) JsonArray(std::move(value)); }
    JsonValue(JsonObject value) : type_(Type::Object) { new (&u_.object) JsonObject(std::move(value)); }
    // A string value that refers to text living for the rest of the run (a
    // record's class tag): it is neither copied nor freed with the tree.
    static JsonValue Shared(const std::string& immortal) noexcept {
        JsonValue value;
        value.type_ = Type::String;
        value.shared_ = true;
        value.u_.shared = &immortal;
        return value;
    }

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue() {
        if (type_ >= Type::String)
            Destroy();
    }

    Type type() const { return type_; }
    bool IsNull() const { return type_ == Type::Null; }
    bool IsBoolean() const { return type_ == Type::Boolean; }
    bool IsInteger() const { return type_ == Type::Integer; }
    bool IsFloat() const { return type_ == Type::Float; }
    bool IsDouble() const { return type_ == Type::Double; }
    bool IsNumber() const { return type_ == Type::Integer || type_ == Type::Float || type_ == Type::Double; }
    bool IsString() const { return type_ == Type::String; }
    bool IsArray() const { return type_ == Type::Array; }
    bool IsObject() const { return type_ == Type::Object; }

    // Unchecked accessors: the caller has tested the type.
    bool AsBoolean() const { return u_.boolean; }
    std::int64_t AsInteger() const { return u_.integer; }
    float AsFloat() const { return u_.single; }
    double AsDouble() const { return u_.dbl; }
    const std::string& AsString() const { return shared_ ? *u_.shared : u_.string; }
    // Writable text: a shared string becomes the value's own copy first.
    std::string& AsString() {
        if (shared_)
            Unshare();
        return u_.string;
    }
    const JsonArray& AsArray() const { return u_.array; }
    JsonArray& AsArray() { return u_.array; }
    const JsonObject& AsObject() const { return u_.object; }
    JsonObject& AsObject() { return u_.object; }

    // Checked accessors: null when the value is of another type.
    const std::string* TryString() const { return type_ == Type::String ? &AsString() : nullptr; }
    const JsonArray* TryArray() const { return type_ == Type::Array ? &u_.array : nullptr; }
    const JsonObject* TryObject() const { return type_ == Type::Object ? &u_.object : nullptr; }

    // Deep equality; the number kinds are compared as kinds, so 1 and 1.0 differ.
    bool operator==(const JsonValue& other) const;

    // Name of the type, for error messages ("Int64", "String", ...).
    static const char* TypeName(Type type);

  private:
    void Destroy() noexcept;
    void MoveFrom(JsonValue&& other) noexcept;
    void CopyFrom(const JsonValue& other);
    void Unshare();

    Type type_;
    // A string that is not the value's own: u_.shared points at it.
    bool shared_ = false;
    union Storage {
        Storage() {}
        ~Storage() {}
        bool boolean;
        std::int64_t integer;
        float single;
        double dbl;
        std::string string;
        const std::string* shared;
        JsonArray array;
        JsonObject object;
    } u_;
};

inline JsonObject::JsonObject() = default;
inline JsonObject::JsonObject(JsonObject&& other) noexcept = default;
inline JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
inline std::size_t JsonObject::size() const {
    return members_.size();
}
inline bool JsonObject::empty() const {
    return members_.empty();
}
inline void JsonObject::reserve(std::size_t n) {
    members_.reserve(n);
    // A large object gets its index sized up front too, so filling it never rebuilds the index.
    if (n > kLinearLimit && (!index_ || IndexCapacity() < n * 2))
        Reindex(n);
}
inline JsonObject::Members::const_iterator JsonObject::begin() const {
    return members_.begin();
}
inline JsonObject::Members::const_iterator JsonObject::end() const {
    return members_.end();
}
inline JsonObject::Members::iterator JsonObject::begin() {
    return members_.begin();
}
inline JsonObject::Members::iterator JsonObject::end() {
    return members_.end();
}

inline void JsonValue::Destroy() noexcept {
    switch (type_) {
        case Type::String:
            if (!shared_)
                u_.string.~basic_string();
            shared_ = false;
            break;
        case Type::Array:
            u_.array.~JsonArray();
            break;
        case Type::Object:
            u_.object.~JsonObject();
            break;
        default:
            break;
    }
    type_ = Type::Null;
}

inline void JsonValue::MoveFrom(JsonValue&& other) noexcept {
    type_ = other.type_;
    switch (type_) {
        case Type::String:
            if (other.shared_) {
                shared_ = true;
                u_.shared = other.u_.shared;
                other.shared_ = false;
            } else {
                new (&u_.string) std::string(std::move(other.u_.string));
            }
            break;
        case Type::Array:
            new (&u_.array) JsonArray(std::move(other.u_.array));
            break;
        case Type::Object:
            new (&u_.object) JsonObject(std::move(other.u_.object));
            break;
        default:
            u_.integer = other.u_.integer;
            return;
    }
    // What is left in `other` holds no memory: it becomes null, so freeing it later costs nothing.
    other.type_ = Type::Null;
}

inline JsonValue::JsonValue(JsonValue&& other) noexcept {
    MoveFrom(std::move(other));
}

inline JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this == &other)
        return *this;
    if (type_ < Type::String) {
        MoveFrom(std::move(other));  // nothing held here that `other` could live in
        return *this;
    }
    // `other` may live inside this value (an element of our own array), so
    // take it out before destroying what we hold.
    JsonValue taken;
    taken.MoveFrom(std::move(other));
    Destroy();
    MoveFrom(std::move(taken));
    return *this;
}

}  // namespace Halvorn::MiniJSON
