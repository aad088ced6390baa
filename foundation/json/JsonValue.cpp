#include "foundation/json/JsonValue.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace Halvorn::MiniJSON {

// ---- TreeMemory -------------------------------------------------------------

namespace TreeMemory {
namespace {

class Arena;

// Every block starts with the arena it came from, or null for the heap.
struct alignas(8) BlockHeader {
    Arena* arena;
};

// The arena of the read running on this thread, if any.
thread_local Arena* tCurrentArena = nullptr;

// Chunks filled in order. While its read runs, the blocks are counted on the
// reading thread alone; once the read ends the count becomes shared, and the
// block that brings it to zero frees the chunks.
class Arena {
  public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() {
        for (void* chunk : chunks_) std::free(chunk);
    }

    void* Allocate(std::size_t bytes) {
        const std::size_t need = (sizeof(BlockHeader) + bytes + 7) & ~std::size_t{7};
        if (need > left_)
            AddChunk(need);
        auto* header = reinterpret_cast<BlockHeader*>(cursor_);
        cursor_ += need;
        left_ -= need;
        header->arena = this;
        ++blocksWhileReading_;
        return header + 1;
    }

    void Release() noexcept {
        // Before Close only the reading thread can see the tree.
        if (!closed_) {
            --blocksWhileReading_;
            return;
        }
        if (liveBlocks_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    // The read is over: from now on any thread may free the blocks.
    void Close() noexcept {
        closed_ = true;
        if (blocksWhileReading_ == 0) {
            delete this;
            return;
        }
        liveBlocks_.store(blocksWhileReading_, std::memory_order_release);
    }

  private:
    static constexpr std::size_t kFirstChunk = 16 * 1024;
    static constexpr std::size_t kLargestChunk = 1024 * 1024;

    void AddChunk(std::size_t need) {
        // Chunks double up to a cap, so small texts stay small and large ones take few chunks.
        std::size_t size = chunks_.empty() ? kFirstChunk : std::min(kLargestChunk, nextChunk_);
        nextChunk_ = std::min(kLargestChunk, size * 2);
        size = std::max(size, need);
        void* chunk = std::malloc(size);
        if (!chunk)
            throw std::bad_alloc();
        chunks_.push_back(chunk);
        cursor_ = static_cast<char*>(chunk);
        left_ = size;
    }

    std::vector<void*> chunks_;
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
    std::size_t nextChunk_ = kFirstChunk * 2;
    std::size_t blocksWhileReading_ = 0;
    bool closed_ = false;
    std::atomic<std::size_t> liveBlocks_{0};
};

}  // namespace

void* Allocate(std::size_t bytes) {
    if (Arena* arena = tCurrentArena)
        return arena->Allocate(bytes);
    auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + bytes));
    if (!header)
        throw std::bad_alloc();
    header->arena = nullptr;
    return header + 1;
}

void Free(void* block) noexcept {
    if (!block)
        return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    if (header->arena) {
        header->arena->Release();
    } else {
        std::free(header);
    }
}

ArenaScope::ArenaScope() : arena_(new Arena), previous_(tCurrentArena) {
    tCurrentArena = static_cast<Arena*>(arena_);
}

ArenaScope::~ArenaScope() {
    tCurrentArena = static_cast<Arena*>(previous_);
    static_cast<Arena*>(arena_)->Close();
}

}  // namespace TreeMemory

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
// The smallest index: room for a few more members than the linear-search size.
constexpr std::size_t kMinIndexCapacity = 32;

std::size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

// A copy of an index block (its slot count and its slots), or null for none.
std::unique_ptr<std::uint32_t[]> CopyIndex(const std::unique_ptr<std::uint32_t[]>& index) {
    if (!index)
        return nullptr;
    const std::size_t length = index[0] + 1;
    auto copy = std::make_unique_for_overwrite<std::uint32_t[]>(length);
    std::copy_n(index.get(), length, copy.get());
    return copy;
}

}  // namespace

// ---- JsonObject -------------------------------------------------------------

JsonObject::JsonObject(const JsonObject& other) : members_(other.members_), index_(CopyIndex(other.index_)) {}

JsonObject& JsonObject::operator=(const JsonObject& other) {
    if (this != &other) {
        members_ = other.members_;
        index_ = CopyIndex(other.index_);
    }
    return *this;
}

JsonObject::~JsonObject() = default;

void JsonObject::clear() {
    members_.clear();
    index_.reset();
}

std::size_t JsonObject::IndexOf(std::string_view key) const {
    if (!index_) {
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (members_[i].first == key)
                return i;
        }
        return kNotFound;
    }
    const std::uint32_t* index = IndexSlots();
    const std::size_t mask = IndexCapacity() - 1;
    for (std::size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index[slot];
        if (entry == 0)
            return kNotFound;
        if (members_[entry - 1].first == key)
            return entry - 1;
    }
}

void JsonObject::Reindex(std::size_t room) {
    // At most half the slots in use keeps the probe runs short.
    std::size_t capacity = kMinIndexCapacity;
    while (capacity < std::max(room, members_.size()) * 2) capacity *= 2;
    if (!index_ || IndexCapacity() != capacity) {
        index_ = std::make_unique_for_overwrite<std::uint32_t[]>(capacity + 1);
        index_[0] = static_cast<std::uint32_t>(capacity);
    }
    std::uint32_t* index = IndexSlots();
    std::fill_n(index, capacity, 0u);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        std::size_t slot = HashKey(members_[i].first) & mask;
        while (index[slot] != 0) slot = (slot + 1) & mask;
        index[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

void JsonObject::AddUnique(std::string key, JsonValue value) {
    members_.emplace_back(std::move(key), std::move(value));
    if (index_) {
        if (members_.size() * 2 > IndexCapacity()) {
            Reindex(members_.size());
        } else {
            std::uint32_t* index = IndexSlots();
            const std::size_t mask = IndexCapacity() - 1;
            std::size_t slot = HashKey(members_.back().first) & mask;
            while (index[slot] != 0) slot = (slot + 1) & mask;
            index[slot] = static_cast<std::uint32_t>(members_.size());
        }
    } else if (members_.size() > kLinearLimit) {
        Reindex(members_.size());
    }
}

void JsonObject::Set(std::string key, JsonValue value) {
    const std::size_t at = IndexOf(key);
    if (at != kNotFound) {
        members_[at].second = std::move(value);
        return;
    }
    AddUnique(std::move(key), std::move(value));
}

JsonValue& JsonObject::Slot(std::string key) {
    const std::size_t at = IndexOf(key);
    if (at != kNotFound)
        return members_[at].second;
    AddUnique(std::move(key), JsonValue());
    return members_.back().second;
}

void JsonObject::MoveIn(std::span<Member> added) {
    // The common case: a small object read whole, every key new.
    if (members_.empty() && added.size() <= kLinearLimit) {
        bool repeated = false;
        for (std::size_t i = 1; i < added.size() && !repeated; ++i) {
            for (std::size_t j = 0; j < i && !repeated; ++j) repeated = added[i].first == added[j].first;
        }
        if (!repeated) {
            members_.assign(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
            return;
        }
    }
    reserve(members_.size() + added.size());
    for (Member& member : added) Slot(std::move(member.first)) = std::move(member.second);
}

const JsonValue* JsonObject::Find(std::string_view key) const {
    const std::size_t at = IndexOf(key);
    return at == kNotFound ? nullptr : &members_[at].second;
}

JsonValue* JsonObject::Find(std::string_view key) {
    const std::size_t at = IndexOf(key);
    return at == kNotFound ? nullptr : &members_[at].second;
}

bool JsonObject::Remove(std::string_view key) {
    const std::size_t at = IndexOf(key);
    if (at == kNotFound)
        return false;
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(at));
    if (index_) {
        if (members_.size() > kLinearLimit) {
            Reindex(members_.size());
        } else {
            index_.reset();
        }
    }
    return true;
}

bool JsonObject::operator==(const JsonObject& other) const {
    if (members_.size() != other.members_.size())
        return false;
    for (const auto& [key, value] : members_) {
        const JsonValue* theirs = other.Find(key);
        if (!theirs || !(*theirs == value))
            return false;
    }
    return true;
}

// ---- JsonValue --------------------------------------------------------------

void JsonValue::CopyFrom(const JsonValue& other) {
    switch (other.type_) {
        case Type::String:
            if (other.shared_) {
                u_.shared = other.u_.shared;
                shared_ = true;
            } else {
                new (&u_.string) std::string(other.u_.string);
            }
            break;
        case Type::Array:
            new (&u_.array) JsonArray(other.u_.array);
            break;
        case Type::Object:
            new (&u_.object) JsonObject(other.u_.object);
            break;
        default:
            u_.integer = other.u_.integer;
            break;
    }
    type_ = other.type_;
}

JsonValue::JsonValue(const JsonValue& other) : type_(Type::Null) {
    CopyFrom(other);
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        JsonValue copy(other);
        Destroy();
        MoveFrom(std::move(copy));
    }
    return *this;
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (type_ != other.type_)
        return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return u_.boolean == other.u_.boolean;
        case Type::Integer:
            return u_.integer == other.u_.integer;
        case Type::Float:
            return u_.single == other.u_.single;
        case Type::Double:
            return u_.dbl == other.u_.dbl;
        case Type::String:
            return AsString() == other.AsString();
        case Type::Array:
            return u_.array == other.u_.array;
        case Type::Object:
            return u_.object == other.u_.object;
    }
    return false;
}

void JsonValue::Unshare() {
    const std::string* text = u_.shared;
    new (&u_.string) std::string(*text);
    shared_ = false;
}

const char* JsonValue::TypeName(Type type) {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "Boolean";
        case Type::Integer:
            return "Int64";
        case Type::Float:
            return "Single";
        case Type::Double:
            return "Double";
        case Type::String:
            return "String";
        case Type::Array:
            return "List";
        case Type::Object:
            return "Dictionary";
    }
    return "?";
}

}  // namespace Halvorn::MiniJSON
