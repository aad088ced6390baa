#pragma once

#include <compare>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Halvorn::MiniJSON {

// Where the blocks of a tree come from. Outside a read every block comes from
// the heap. While the reader builds a tree, its blocks come from one arena:
// chunks filled in order, so building a tree costs no allocation per node, and
// the chunks go back in one step once the last block of the tree is freed. A
// value knows whether its block came from an arena, so arena blocks carry no
// header. A tree read on one thread may be changed and freed on any other.
namespace TreeMemory {
struct Block {
    void* data;
    bool inArena;
};
// Room for `bytes` with the given alignment (at most 8); bytes may not be 0.
Block Allocate(std::size_t bytes, std::size_t alignment = 8);
void Free(void* data, bool inArena) noexcept;

// Frees the blocks of a whole subtree with one update of its arena's count
// per run of blocks from the same arena, not one per block.
class FreeBatch {
  public:
    FreeBatch() = default;
    FreeBatch(const FreeBatch&) = delete;
    FreeBatch& operator=(const FreeBatch&) = delete;
    ~FreeBatch() { Flush(); }
    void Free(void* data, bool inArena) noexcept;

  private:
    void Flush() noexcept;
    void* arena_ = nullptr;
    std::size_t count_ = 0;
};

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

class JsonValue;
struct JsonMember;

// Text of the tree (a string value or a key) as a view: everything a
// std::string_view offers, and it becomes a std::string where one is asked for.
class JsonText : public std::string_view {
  public:
    using std::string_view::string_view;
    JsonText(std::string_view text) noexcept : std::string_view(text) {}
    operator std::string() const { return std::string(data(), size()); }
    std::string str() const { return std::string(data(), size()); }

    friend std::string operator+(std::string left, JsonText right) { return left.append(right); }
    friend std::string operator+(JsonText left, std::string_view right) {
        return std::string(left).append(right);
    }
    friend std::string operator+(const char* left, JsonText right) { return std::string(left).append(right); }
};

enum class JsonType : std::uint8_t { Null, Boolean, Integer, Float, Double, String, Array, Object };

namespace TreeLayout {
// Every value is 16 bytes: its type, a flags byte, a 32-bit size and an 8-byte
// payload (the number, or the block of a string, array or object). Short text
// lies within the value itself, from byte 2 on.
inline constexpr std::uint8_t kInArena = 0x01;  // the value's block came from an arena
inline constexpr std::uint8_t kShared = 0x02;   // text that lives for the run: not ours to free
inline constexpr std::uint8_t kInline = 0x04;   // text within the value; its length in the top bits
inline constexpr int kClassShift = 3;           // the top five bits: inline length or capacity class
inline constexpr std::size_t kInlineText = 14;

// A container's room: class 0 is exactly its size, class c is 2^(c-1) elements.
inline std::size_t CapacityOf(std::uint8_t flags, std::uint32_t size) {
    const unsigned c = flags >> kClassShift;
    return c == 0 ? size : std::size_t{1} << (c - 1);
}
// The smallest class that holds n (n > 0), as the flags' top bits.
std::uint8_t CapacityClassFor(std::size_t n);
}  // namespace TreeLayout

// What arrays and objects share: the handle of their block, laid out as a
// value (see TreeLayout) so a value holds a container as itself, and the
// moves and frees of that block. Derived is the container, Item its element.
template <class Derived, class Item, JsonType kType>
class ContainerHandle {
  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() noexcept {
        if (data_) {
            TreeMemory::FreeBatch batch;
            static_cast<Derived*>(this)->Release(batch);
        }
        Forget();
    }

  protected:
    ContainerHandle() noexcept = default;
    // The container's own copy constructor copies the items.
    ContainerHandle(const ContainerHandle&) = delete;
    ContainerHandle(ContainerHandle&& other) noexcept
        : flags_(other.flags_), size_(other.size_), data_(other.data_) {
        other.Forget();
    }
    ContainerHandle& operator=(const ContainerHandle& other) {
        if (this != &other) {
            Derived copy(static_cast<const Derived&>(other));
            *this = std::move(copy);
        }
        return *this;
    }
    ContainerHandle& operator=(ContainerHandle&& other) noexcept {
        if (this != &other) {
            ContainerHandle taken(std::move(other));  // `other` may live in one of our items
            clear();
            std::swap(flags_, taken.flags_);
            std::swap(size_, taken.size_);
            std::swap(data_, taken.data_);
        }
        return *this;
    }
    ~ContainerHandle() = default;  // the container frees its block (clear) before

    void Forget() noexcept {
        flags_ = 0;
        size_ = 0;
        data_ = nullptr;
    }

    [[maybe_unused]] std::uint8_t type_ = static_cast<std::uint8_t>(kType);
    std::uint8_t flags_ = 0;
    [[maybe_unused]] std::uint8_t spare_[2] = {};
    std::uint32_t size_ = 0;
    Item* data_ = nullptr;
};

// The elements of a JSON array: a vector-like sequence of values.
class JsonArray : public ContainerHandle<JsonArray, JsonValue, JsonType::Array> {
  public:
    using value_type = JsonValue;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = JsonValue&;
    using const_reference = const JsonValue&;
    using iterator = JsonValue*;
    using const_iterator = const JsonValue*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    JsonArray() noexcept = default;
    JsonArray(std::initializer_list<JsonValue> values);
    template <class Iterator>
    JsonArray(Iterator first, Iterator last) {
        if constexpr (std::is_base_of_v<std::forward_iterator_tag,
                                        typename std::iterator_traits<Iterator>::iterator_category>)
            reserve(static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) emplace_back(*first);
    }
    JsonArray(const JsonArray& other);
    JsonArray(JsonArray&& other) noexcept = default;
    JsonArray& operator=(const JsonArray& other) = default;
    JsonArray& operator=(JsonArray&& other) noexcept = default;
    ~JsonArray() { clear(); }

    std::size_t capacity() const { return TreeLayout::CapacityOf(flags_, size_); }
    JsonValue* data() { return data_; }
    const JsonValue* data() const { return data_; }
    // Defined after JsonValue, which must be complete first.
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    JsonValue& operator[](std::size_t i);
    const JsonValue& operator[](std::size_t i) const;
    JsonValue& front() { return (*this)[0]; }
    const JsonValue& front() const { return (*this)[0]; }
    JsonValue& back() { return (*this)[size_ - 1]; }
    const JsonValue& back() const { return (*this)[size_ - 1]; }

    void reserve(std::size_t n);
    void push_back(const JsonValue& value);
    void push_back(JsonValue&& value);
    template <class... Args>
    JsonValue& emplace_back(Args&&... args);
    void pop_back();
    void resize(std::size_t n);
    iterator erase(const_iterator at);
    iterator erase(const_iterator first, const_iterator last);
    iterator insert(const_iterator at, JsonValue value);
    // Moves the given values in at the end; into an empty array with one
    // allocation of the exact size. The values are left null.
    void MoveIn(JsonValue* added, std::size_t count);

    bool operator==(const JsonArray& other) const;

  private:
    friend class JsonValue;
    friend ContainerHandle;

    // Room for at least n elements; what is there is moved over.
    void Grow(std::size_t n);
    void Release(TreeMemory::FreeBatch& batch) noexcept;
};

// A string-keyed map that keeps its keys in order of first appearance. Setting
// a key that is already there replaces its value in place. Small objects (the
// common case for save records) are searched linearly; larger ones carry a
// hash index after their members, so reading a big map stays linear in its size.
class JsonObject : public ContainerHandle<JsonObject, JsonMember, JsonType::Object> {
  public:
    using Member = JsonMember;
    using iterator = JsonMember*;
    using const_iterator = const JsonMember*;

    JsonObject() noexcept = default;
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept = default;
    JsonObject& operator=(const JsonObject& other) = default;
    JsonObject& operator=(JsonObject&& other) noexcept = default;
    ~JsonObject() { clear(); }

    // Sets key to value; a repeated key keeps its first position and the last value.
    void Set(std::string_view key, JsonValue value);
    // Appends without looking for an earlier equal key (the caller knows it is new).
    void AddUnique(std::string_view key, JsonValue value);
    // The value stored under key, added as null at the end when the key is new.
    JsonValue& Slot(std::string_view key);
    // Moves the given members in, in their order, as Set would one by one (a
    // repeated key, also within them, keeps its first place and takes the
    // last value), with one allocation of the exact size where it can.
    void MoveIn(JsonMember* added, std::size_t count);

    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key);

    void reserve(std::size_t n);

    // Defined after JsonMember, which must be complete first.
    const_iterator begin() const;
    const_iterator end() const;
    iterator begin();
    iterator end();

    bool operator==(const JsonObject& other) const;

  private:
    friend class JsonValue;
    friend ContainerHandle;

    // Up to this many members an object is searched linearly; beyond it a hash index pays off.
    static constexpr std::size_t kLinearLimit = 12;

    std::size_t Capacity() const { return TreeLayout::CapacityOf(flags_, size_); }
    std::size_t IndexOf(std::string_view key) const;
    // The index slots (member index + 1, 0 for none) after the members, when the room calls for them.
    std::uint32_t* IndexSlots() const;
    void IndexMember(std::size_t at);
    void Reindex();
    // Room for at least n members in a power-of-two block; what is there is moved over.
    void Grow(std::size_t n);
    void Release(TreeMemory::FreeBatch& batch) noexcept;
};

// One value of the JSON tree: null, boolean, 64-bit integer, 32-bit float,
// 64-bit float, string (UTF-8), array or object, in 16 bytes. The two float
// kinds stay apart because the writer prints them with different precision.
class JsonValue {
  public:
    using Type = JsonType;

    JsonValue() noexcept : raw_{} {}
    JsonValue(std::nullptr_t) noexcept : JsonValue() {}
    JsonValue(bool value) noexcept : JsonValue() {
        raw_.type = static_cast<std::uint8_t>(Type::Boolean);
        raw_.payload.boolean = value;
    }
    // A single character is a one-character string, as the writer expects.
    JsonValue(char value) : JsonValue(std::string_view(&value, 1)) {}
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>,
                               int> = 0>
    JsonValue(T value) noexcept : JsonValue() {
        raw_.type = static_cast<std::uint8_t>(Type::Integer);
        raw_.payload.integer = static_cast<std::int64_t>(value);
    }
    JsonValue(float value) noexcept : JsonValue() {
        raw_.type = static_cast<std::uint8_t>(Type::Float);
        raw_.payload.single = value;
    }
    JsonValue(double value) noexcept : JsonValue() {
        raw_.type = static_cast<std::uint8_t>(Type::Double);
        raw_.payload.dbl = value;
    }
    JsonValue(std::string_view value);
    JsonValue(const std::string& value) : JsonValue(std::string_view(value)) {}
    JsonValue(const char* value) : JsonValue(std::string_view(value)) {}
    JsonValue(JsonArray value) noexcept;
    JsonValue(JsonObject value) noexcept;
    // An empty array or object, made in the place it is returned to: the
    // reader fills its containers where they stand.
    static JsonValue EmptyContainer(Type type) noexcept {
        JsonValue value;
        value.raw_.type = static_cast<std::uint8_t>(type == Type::Object ? Type::Object : Type::Array);
        return value;
    }
    // A string value that refers to text living for the rest of the run (a
    // record's class tag): it is neither copied nor freed with the tree.
    static JsonValue Shared(const std::string& immortal) noexcept {
        JsonValue value;
        value.raw_.type = static_cast<std::uint8_t>(Type::String);
        value.raw_.flags = TreeLayout::kShared;
        value.raw_.payload.shared = &immortal;
        return value;
    }

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept {
        raw_ = other.raw_;
        other.raw_ = Raw{};
    }
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept {
        if (this != &other) {
            // `other` may live inside this value (an element of our own array):
            // take its bytes before freeing what we hold.
            const Raw taken = other.raw_;
            other.raw_ = Raw{};
            if (HoldsBlock())
                Destroy();
            raw_ = taken;
        }
        return *this;
    }
    ~JsonValue() {
        if (HoldsBlock())
            Destroy();
    }

    Type type() const { return static_cast<Type>(raw_.type); }
    bool IsNull() const { return type() == Type::Null; }
    bool IsBoolean() const { return type() == Type::Boolean; }
    bool IsInteger() const { return type() == Type::Integer; }
    bool IsFloat() const { return type() == Type::Float; }
    bool IsDouble() const { return type() == Type::Double; }
    bool IsNumber() const { return IsInteger() || IsFloat() || IsDouble(); }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }

    // Unchecked accessors: the caller has tested the type.
    bool AsBoolean() const { return raw_.payload.boolean; }
    std::int64_t AsInteger() const { return raw_.payload.integer; }
    float AsFloat() const { return raw_.payload.single; }
    double AsDouble() const { return raw_.payload.dbl; }
    JsonText AsString() const {
        if (raw_.flags & TreeLayout::kInline)
            return JsonText(InlineText(), raw_.flags >> TreeLayout::kClassShift);
        if (raw_.flags & TreeLayout::kShared)
            return JsonText(*raw_.payload.shared);
        return JsonText(raw_.payload.text, raw_.size);
    }
    const JsonArray& AsArray() const { return array_; }
    JsonArray& AsArray() { return array_; }
    const JsonObject& AsObject() const { return object_; }
    JsonObject& AsObject() { return object_; }

    // Checked accessors: none when the value is of another type.
    std::optional<JsonText> TryString() const;
    const JsonArray* TryArray() const { return IsArray() ? &array_ : nullptr; }
    const JsonObject* TryObject() const { return IsObject() ? &object_ : nullptr; }

    // Deep equality; the number kinds are compared as kinds, so 1 and 1.0 differ.
    bool operator==(const JsonValue& other) const;

    // Name of the type, for error messages ("Int64", "String", ...).
    static const char* TypeName(Type type);

  private:
    friend class JsonArray;
    friend class JsonObject;

    struct Raw {
        std::uint8_t type = 0;
        std::uint8_t flags = 0;
        std::uint8_t text[2] = {};
        std::uint32_t size = 0;
        union Payload {
            bool boolean;
            std::int64_t integer;
            float single;
            double dbl;
            const char* text;
            const std::string* shared;
        } payload{.integer = 0};
    };

    // Owned text, an array or an object: something to free.
    bool HoldsBlock() const {
        return raw_.type >= static_cast<std::uint8_t>(Type::String) &&
               !(raw_.flags & (TreeLayout::kInline | TreeLayout::kShared));
    }
    const char* InlineText() const { return reinterpret_cast<const char*>(&raw_) + 2; }
    void Destroy() noexcept;
    // Frees what the value holds into the batch; the value is left as it was.
    void Release(TreeMemory::FreeBatch& batch) noexcept {
        if (HoldsBlock())
            ReleaseBlock(batch);
    }
    void ReleaseBlock(TreeMemory::FreeBatch& batch) noexcept;
    void CopyFrom(const JsonValue& other);

    union {
        Raw raw_;
        JsonArray array_;
        JsonObject object_;
    };
};

static_assert(sizeof(JsonValue) == 16);

// The key of an object member: text kept as a string value is.
class JsonKey {
  public:
    JsonKey() = default;
    explicit JsonKey(std::string_view text) : text_(text) {}
    JsonText view() const { return text_.AsString(); }
    operator JsonText() const { return view(); }
    operator std::string() const { return str(); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const { return view().size(); }
    bool empty() const { return view().empty(); }
    const char* data() const { return view().data(); }
    bool operator==(const JsonKey& other) const { return view() == other.view(); }
    friend bool operator==(const JsonKey& key, std::string_view text) { return key.view() == text; }
    friend std::strong_ordering operator<=>(const JsonKey& key, std::string_view text) {
        return key.view() <=> text;
    }
    friend std::string operator+(std::string left, const JsonKey& right) { return left.append(right.view()); }
    friend std::string operator+(const JsonKey& left, std::string_view right) {
        return left.str().append(right);
    }
    friend std::string operator+(const char* left, const JsonKey& right) {
        return std::string(left).append(right.view());
    }

  private:
    friend class JsonObject;
    JsonValue text_;
};

struct JsonMember {
    JsonKey first;
    JsonValue second;
};

static_assert(sizeof(JsonMember) == 32);

inline JsonArray::iterator JsonArray::begin() {
    return data_;
}
inline JsonArray::iterator JsonArray::end() {
    return data_ + size_;
}
inline JsonArray::const_iterator JsonArray::begin() const {
    return data_;
}
inline JsonArray::const_iterator JsonArray::end() const {
    return data_ + size_;
}
inline JsonValue& JsonArray::operator[](std::size_t i) {
    return data_[i];
}
inline const JsonValue& JsonArray::operator[](std::size_t i) const {
    return data_[i];
}
inline JsonObject::const_iterator JsonObject::begin() const {
    return data_;
}
inline JsonObject::const_iterator JsonObject::end() const {
    return data_ + size_;
}
inline JsonObject::iterator JsonObject::begin() {
    return data_;
}
inline JsonObject::iterator JsonObject::end() {
    return data_ + size_;
}

template <class... Args>
JsonValue& JsonArray::emplace_back(Args&&... args) {
    JsonValue value(std::forward<Args>(args)...);
    if (size_ == capacity())
        Grow(size_ + 1);
    JsonValue* slot = data_ + size_;
    std::memcpy(static_cast<void*>(slot), static_cast<const void*>(&value), sizeof(JsonValue));
    new (&value) JsonValue();  // its bytes moved to the slot
    ++size_;
    return *slot;
}

inline void JsonArray::push_back(JsonValue&& value) {
    emplace_back(std::move(value));
}

inline void JsonArray::push_back(const JsonValue& value) {
    emplace_back(value);
}

}  // namespace Halvorn::MiniJSON
