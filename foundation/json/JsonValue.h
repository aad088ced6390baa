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

class JsonValue;
using JsonArray = std::vector<JsonValue>;

// A string-keyed map that keeps its keys in order of first appearance. Setting
// a key that is already there replaces its value in place. Small objects (the
// common case for save records) are searched linearly; larger ones get a hash
// index so reading a big map stays linear in its size.
class JsonObject {
  public:
    using Member = std::pair<std::string, JsonValue>;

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

    std::vector<Member>::const_iterator begin() const;
    std::vector<Member>::const_iterator end() const;
    std::vector<Member>::iterator begin();
    std::vector<Member>::iterator end();

    bool operator==(const JsonObject& other) const;

  private:
    // Up to this many members an object is searched linearly; beyond it a hash index pays off.
    static constexpr std::size_t kLinearLimit = 12;

    std::size_t IndexOf(std::string_view key) const;
    // Rebuilds the index with room for at least `room` members.
    void Reindex(std::size_t room);
    std::size_t IndexCapacity() const { return index_[0]; }
    std::uint32_t* IndexSlots() const { return index_.get() + 1; }

    std::vector<Member> members_;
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
    const std::string& AsString() const { return u_.string; }
    std::string& AsString() { return u_.string; }
    const JsonArray& AsArray() const { return u_.array; }
    JsonArray& AsArray() { return u_.array; }
    const JsonObject& AsObject() const { return u_.object; }
    JsonObject& AsObject() { return u_.object; }

    // Checked accessors: null when the value is of another type.
    const std::string* TryString() const { return type_ == Type::String ? &u_.string : nullptr; }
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

    Type type_;
    union Storage {
        Storage() {}
        ~Storage() {}
        bool boolean;
        std::int64_t integer;
        float single;
        double dbl;
        std::string string;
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
inline std::vector<JsonObject::Member>::const_iterator JsonObject::begin() const {
    return members_.begin();
}
inline std::vector<JsonObject::Member>::const_iterator JsonObject::end() const {
    return members_.end();
}
inline std::vector<JsonObject::Member>::iterator JsonObject::begin() {
    return members_.begin();
}
inline std::vector<JsonObject::Member>::iterator JsonObject::end() {
    return members_.end();
}

inline void JsonValue::Destroy() noexcept {
    switch (type_) {
        case Type::String:
            u_.string.~basic_string();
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
            new (&u_.string) std::string(std::move(other.u_.string));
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
