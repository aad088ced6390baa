/*
 * Builds, copies, compares and frees a JSON tree whose nodes are 16-byte values owning at most one
 * block each. Blocks come from the heap or, while an ArenaScope lives on the thread, from its
 * arena, and a flag kept beside the pointer tells the free path which. Arrays and objects share
 * the value's layout, so elements are moved as raw bytes and the source is zeroed or forgotten;
 * one block must never end up with two owners. Frees walk the tree children first into a
 * FreeBatch, which passes arena counts on in bulk. Copying, freeing and comparing recurse as deep
 * as the tree is nested.
 */
#include "foundation/json/JsonValue.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <functional>
#include <span>
#include <stdexcept>

namespace Halvorn::MiniJSON {

// ---- TreeMemory -------------------------------------------------------------

namespace TreeMemory {
namespace {

// Arena chunks are aligned to their size, so a block finds its arena from its address alone.
constexpr std::size_t kChunkBytes = 64 * 1024;
// Larger blocks come from the heap, also during a read: they are few, and a chunk holds many of the rest.
constexpr std::size_t kLargestArenaBlock = kChunkBytes / 8;

class Arena;

// Sits at the start of a chunk, where ArenaOf finds it. Its size is a multiple of 16, so the first
// block after it starts well aligned.
struct alignas(16) ChunkHead {
    Arena* arena;
    ChunkHead* next;
};

// The arena of the read running on this thread, if any.
thread_local Arena* tCurrentArena = nullptr;

// Chunks filled in order. While its read runs, the blocks are counted on the
// reading thread alone; once the read ends the count becomes shared, and the
// release that brings it to zero frees the chunks.
class Arena {
  public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    // Gives back the chunks only; no destructor runs for what was stored in them. By then every
    // block must have been counted out.
    ~Arena() {
        while (chunks_) {
            // The link lies within the chunk about to be freed, so it is read first.
            ChunkHead* next = chunks_->next;
            std::free(chunks_);
            chunks_ = next;
        }
    }

    // Takes the next aligned bytes of the newest chunk, or starts a new chunk when they do not
    // fit; the old chunk's tail then stays unused. A block must fit in a fresh chunk after its
    // head, which the kLargestArenaBlock test in TreeMemory::Allocate ensures. If AddChunk throws,
    // nothing has been counted.
    void* Allocate(std::size_t bytes, std::size_t alignment) {
        char* at = Aligned(cursor_, alignment);
        if (!at || at + bytes > limit_) {
            AddChunk();
            at = Aligned(cursor_, alignment);
        }
        cursor_ = at + bytes;
        ++blocksWhileReading_;
        return at;
    }

    void Release(std::size_t blocks) noexcept {
        // Before Close only the reading thread can see the tree.
        if (!closed_) {
            // Reaching zero here frees nothing: the scope still uses the arena, and Close settles
            // that case. The space of a freed block is not handed out again.
            blocksWhileReading_ -= blocks;
            return;
        }
        // fetch_sub returns the count from before, so a batch of 3 that finds 3 was the last.
        // Acquire and release together make every other thread's use of the blocks happen before
        // the chunks are freed.
        if (liveBlocks_.fetch_sub(blocks, std::memory_order_acq_rel) == blocks)
            delete this;
    }

    // The read is over: from now on any thread may free the blocks.
    void Close() noexcept {
        closed_ = true;
        // With no block left there will be no later Release to delete the arena, so it goes now.
        if (blocksWhileReading_ == 0) {
            delete this;
            return;
        }
        // Only from here on does liveBlocks_ hold the true count. The tree may reach another
        // thread only after this store.
        liveBlocks_.store(blocksWhileReading_, std::memory_order_release);
    }

  private:
    // Rounds up to a multiple of alignment, which must be a power of two: address 13 with
    // alignment 8 gives 20 & ~7 = 16. A null pointer stays null, which is how Allocate notices
    // that there is no chunk yet.
    static char* Aligned(char* p, std::size_t alignment) {
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        return reinterpret_cast<char*>((address + alignment - 1) & ~(alignment - 1));
    }

    void AddChunk() {
        // aligned_alloc wants a size that is a multiple of the alignment; here the two are equal.
        // ArenaOf depends on this alignment.
        void* chunk = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (!chunk)
            throw std::bad_alloc();
        chunks_ = new (chunk) ChunkHead{this, chunks_};
        cursor_ = static_cast<char*>(chunk) + sizeof(ChunkHead);
        limit_ = static_cast<char*>(chunk) + kChunkBytes;
    }

    ChunkHead* chunks_ = nullptr;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    std::size_t blocksWhileReading_ = 0;
    bool closed_ = false;
    std::atomic<std::size_t> liveBlocks_{0};
};

// Clears the low 16 bits of the address to reach the chunk's head: a block at 0x2A010 lies in the
// chunk at 0x20000. Valid only for blocks that came from an arena; a heap address would lead to
// unrelated memory.
Arena* ArenaOf(void* data) {
    const auto chunk = reinterpret_cast<std::uintptr_t>(data) & ~(kChunkBytes - 1);
    return reinterpret_cast<ChunkHead*>(chunk)->arena;
}

}  // namespace

// Decides for each block whether it comes from the arena. The caller must keep the returned
// inArena and pass it to Free, since the block itself carries no mark.
Block Allocate(std::size_t bytes, std::size_t alignment) {
    if (Arena* arena = tCurrentArena; arena && bytes <= kLargestArenaBlock)
        return {arena->Allocate(bytes, alignment), true};
    void* data = std::malloc(bytes);
    if (!data)
        throw std::bad_alloc();
    return {data, false};
}

void Free(void* data, bool inArena) noexcept {
    if (!data)
        return;
    if (inArena) {
        ArenaOf(data)->Release(1);
    } else {
        std::free(data);
    }
}

// Heap blocks are freed at once, arena blocks are only counted. The arena cannot go away between
// the calls, because the counted blocks are still outstanding in its own count until Flush.
void FreeBatch::Free(void* data, bool inArena) noexcept {
    if (!data)
        return;
    if (!inArena) {
        std::free(data);
        return;
    }
    void* arena = ArenaOf(data);
    if (arena != arena_) {
        Flush();
        arena_ = arena;
    }
    ++count_;
}

// Release may delete the arena, so the pointer is dropped afterwards and the batch can start a new
// run.
void FreeBatch::Flush() noexcept {
    if (count_ != 0)
        static_cast<Arena*>(arena_)->Release(count_);
    count_ = 0;
    arena_ = nullptr;
}

// Remembers the arena that was current before, so scopes may nest. They must end in reverse order
// and on the thread that opened them, as tCurrentArena is per thread.
ArenaScope::ArenaScope() : arena_(new Arena), previous_(tCurrentArena) {
    tCurrentArena = static_cast<Arena*>(arena_);
}

ArenaScope::~ArenaScope() {
    // Restored before Close, which may delete the arena; the thread must not be left pointing at
    // it.
    tCurrentArena = static_cast<Arena*>(previous_);
    static_cast<Arena*>(arena_)->Close();
}

}  // namespace TreeMemory

namespace TreeLayout {
// For n = 5, bit_width(4) + 1 gives class 4, whose room is 2^3 = 8; n = 1 gives class 1, room 1.
// The limit of 2^30 lands in class 31, the largest that fits the five bits above kClassShift.
std::uint8_t CapacityClassFor(std::size_t n) {
    if (n > (std::size_t{1} << 30))
        throw std::length_error("JSON container too large");
    const unsigned c = static_cast<unsigned>(std::bit_width(n - 1)) + 1;
    return static_cast<std::uint8_t>(c << kClassShift);
}
}  // namespace TreeLayout

namespace {

using TreeLayout::kInArena;

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
// The smallest index: room for a few more members than the linear-search size.
constexpr std::size_t kMinIndexCapacity = 32;

std::size_t HashKey(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

// Slots of the index of an object with room for `capacity` members: at most half of them in use.
std::size_t IndexCapacityFor(std::size_t capacity) {
    // A power of two, so that slot numbers wrap with a mask. Room for 16 members gives 32 slots,
    // room for 17 gives 64. The slots left empty are what ends a search for an absent key.
    return std::max(kMinIndexCapacity, std::bit_ceil(capacity * 2));
}

void MoveBytes(void* to, void* from, std::size_t bytes) {
    // The ranges may overlap when a gap is opened or closed, which memcpy does not allow.
    std::memmove(to, from, bytes);
}

// Leaves n values (or members) as null, their bytes having moved elsewhere.
template <class T>
void LeaveNull(T* items, std::size_t n) {
    // All-zero bytes are a null value that holds no block, so destroying the source later frees
    // nothing.
    std::memset(static_cast<void*>(items), 0, n * sizeof(T));
}

}  // namespace

// ---- JsonArray --------------------------------------------------------------

JsonArray::JsonArray(std::initializer_list<JsonValue> values) {
    reserve(values.size());
    for (const JsonValue& value : values) emplace_back(value);
}

JsonArray::JsonArray(const JsonArray& other) : ContainerHandle() {
    // An empty array needs no block, and Allocate may not be asked for 0 bytes.
    if (other.size_ == 0)
        return;
    const TreeMemory::Block block = TreeMemory::Allocate(other.size_ * sizeof(JsonValue));
    data_ = static_cast<JsonValue*>(block.data);
    flags_ = block.inArena ? kInArena : 0;  // room for exactly its size
    try {
        // size_ advances with each finished element, so after a throw clear() frees just those and
        // the block. The destructor would not do it, as the constructor has not completed.
        for (; size_ < other.size_; ++size_) new (data_ + size_) JsonValue(other.data_[size_]);
    } catch (...) {
        clear();
        throw;
    }
}

// Children go first because they lie in the block freed last. The handle keeps its old pointer and
// size, so the caller must reset it afterwards, as clear() and JsonValue::Destroy do.
void JsonArray::Release(TreeMemory::FreeBatch& batch) noexcept {
    for (std::uint32_t i = 0; i < size_; ++i) data_[i].Release(batch);
    batch.Free(data_, flags_ & kInArena);
}

// At least doubles the room, so a run of appends costs linear time overall: a full array of 8
// asked for 9 gets 16. Whatever can throw runs before any change, so a failure leaves the array as
// it was. Pointers and references to elements are invalid afterwards.
void JsonArray::Grow(std::size_t n) {
    const std::uint8_t c = TreeLayout::CapacityClassFor(std::max({n, capacity() * 2, std::size_t{4}}));
    const std::size_t room = TreeLayout::CapacityOf(c, 0);
    const TreeMemory::Block block = TreeMemory::Allocate(room * sizeof(JsonValue));
    if (size_ != 0)
        std::memcpy(block.data, static_cast<void*>(data_), size_ * sizeof(JsonValue));
    // The elements now belong to the new block, so the old one is freed without running their
    // destructors.
    TreeMemory::Free(data_, flags_ & kInArena);
    data_ = static_cast<JsonValue*>(block.data);
    flags_ = static_cast<std::uint8_t>(c | (block.inArena ? kInArena : 0));
}

// The given values must not lie in this array, since growing may free the block they are in.
void JsonArray::MoveIn(JsonValue* added, std::size_t count) {
    const std::size_t n = count;
    if (n == 0)
        return;
    // Tests the block, not the size: an array emptied by pop_back still owns one, which the path
    // below would overwrite.
    if (data_ != nullptr) {
        reserve(size_ + n);
        for (std::size_t i = 0; i < n; ++i) emplace_back(std::move(added[i]));
        return;
    }
    const TreeMemory::Block block = TreeMemory::Allocate(n * sizeof(JsonValue));
    std::memcpy(block.data, static_cast<void*>(added), n * sizeof(JsonValue));
    LeaveNull(added, n);
    data_ = static_cast<JsonValue*>(block.data);
    size_ = static_cast<std::uint32_t>(n);
    // Class 0: the room is exactly size_, so the next append grows.
    flags_ = block.inArena ? kInArena : 0;
}

void JsonArray::reserve(std::size_t n) {
    if (n > capacity())
        Grow(n);
}

// The array must not be empty, or the unsigned size_ would wrap around. In class 0 the capacity
// shrinks along with the size.
void JsonArray::pop_back() {
    --size_;
    data_[size_].~JsonValue();
}

void JsonArray::resize(std::size_t n) {
    while (size_ > n) pop_back();
    // Does nothing after shrinking. When it grows, the room gets a class of its own and stays
    // fixed while size_ rises below.
    reserve(n);
    for (; size_ < n; ++size_) new (data_ + size_) JsonValue();
}

JsonArray::iterator JsonArray::erase(const_iterator at) {
    return erase(at, at + 1);
}

JsonArray::iterator JsonArray::erase(const_iterator first, const_iterator last) {
    const auto from = static_cast<std::size_t>(first - data_);
    const auto count = static_cast<std::size_t>(last - first);
    if (count == 0)
        return data_ + from;
    // All removed elements free their blocks before the tail's bytes cover them. Erasing [1, 3) of
    // 6 moves 3 elements from place 3 to place 1 and leaves a size of 4; the stale bytes past the
    // end are never destroyed.
    for (std::size_t i = from; i < from + count; ++i) data_[i].~JsonValue();
    MoveBytes(data_ + from, data_ + from + count, (size_ - from - count) * sizeof(JsonValue));
    size_ -= static_cast<std::uint32_t>(count);
    return data_ + from;
}

JsonArray::iterator JsonArray::insert(const_iterator at, JsonValue value) {
    // Taken as a number first, because Grow frees the block that `at` points into.
    const auto index = static_cast<std::size_t>(at - data_);
    if (size_ == capacity())
        Grow(size_ + std::size_t{1});
    MoveBytes(data_ + index + 1, data_ + index, (size_ - index) * sizeof(JsonValue));
    // Copied as bytes, not assigned: the slot still shows the old bytes of the element just moved
    // up, and an assignment would free that element's block.
    std::memcpy(static_cast<void*>(data_ + index), static_cast<void*>(&value), sizeof(JsonValue));
    LeaveNull(&value, 1);
    ++size_;
    return data_ + index;
}

bool JsonArray::operator==(const JsonArray& other) const {
    return size_ == other.size_ && std::equal(begin(), end(), other.begin());
}

// ---- JsonObject -------------------------------------------------------------

JsonObject::JsonObject(const JsonObject& other) : ContainerHandle() {
    if (other.size_ == 0)
        return;
    const std::size_t n = other.size_;
    // The index shares the members' block. 13 members take 13 * 32 = 416 bytes, plus 32 slots of 4
    // bytes, 544 in all.
    const std::size_t indexBytes = n > kLinearLimit ? IndexCapacityFor(n) * sizeof(std::uint32_t) : 0;
    const TreeMemory::Block block = TreeMemory::Allocate(n * sizeof(JsonMember) + indexBytes);
    data_ = static_cast<JsonMember*>(block.data);
    flags_ = block.inArena ? kInArena : 0;  // room for exactly its size
    try {
        // Until all are in, the object counts as empty; the members built so far are freed by hand.
        std::size_t built = 0;
        try {
            for (; built < n; ++built) new (data_ + built) JsonMember(other.data_[built]);
        } catch (...) {
            while (built > 0) data_[--built].~JsonMember();
            throw;
        }
        // Must precede Reindex: in class 0 the capacity is read from size_, and with it the place
        // and length of the index.
        size_ = static_cast<std::uint32_t>(n);
    } catch (...) {
        TreeMemory::Free(data_, flags_ & kInArena);
        data_ = nullptr;
        flags_ = 0;
        throw;
    }
    Reindex();
}

void JsonObject::Release(TreeMemory::FreeBatch& batch) noexcept {
    for (std::uint32_t i = 0; i < size_; ++i) {
        data_[i].first.text_.Release(batch);
        data_[i].second.Release(batch);
    }
    batch.Free(data_, flags_ & kInArena);
}

// Goes by the room, not by the number of members: an object with room for 16 uses its index from
// the first member on. Any change of room therefore moves the index and calls for Reindex.
std::uint32_t* JsonObject::IndexSlots() const {
    const std::size_t room = Capacity();
    return room > kLinearLimit ? reinterpret_cast<std::uint32_t*>(data_ + room) : nullptr;
}

std::size_t JsonObject::IndexOf(std::string_view key) const {
    const std::uint32_t* index = IndexSlots();
    if (!index) {
        for (std::size_t i = 0; i < size_; ++i) {
            if (data_[i].first.view() == key)
                return i;
        }
        return kNotFound;
    }
    const std::size_t mask = IndexCapacityFor(Capacity()) - 1;
    // Linear probing from the key's hash, wrapping from the last slot to the first. An empty slot
    // proves the key absent, because IndexMember would have used it.
    for (std::size_t slot = HashKey(key) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = index[slot];
        if (entry == 0)
            return kNotFound;
        if (data_[entry - 1].first.view() == key)
            return entry - 1;
    }
}

// Needs an existing index with a free slot, and does not check for an equal key.
void JsonObject::IndexMember(std::size_t at) {
    std::uint32_t* index = IndexSlots();
    const std::size_t mask = IndexCapacityFor(Capacity()) - 1;
    std::size_t slot = HashKey(data_[at].first.view()) & mask;
    while (index[slot] != 0) slot = (slot + 1) & mask;
    index[slot] = static_cast<std::uint32_t>(at + 1);
}

void JsonObject::Reindex() {
    std::uint32_t* index = IndexSlots();
    if (!index)
        return;
    std::fill_n(index, IndexCapacityFor(Capacity()), 0u);
    for (std::size_t i = 0; i < size_; ++i) IndexMember(i);
}

// Growing a full object of 8 gives room for 16, which is past kLinearLimit, so its first index of
// 32 slots appears here. The index is rebuilt, not copied, as its length and place change with the
// room.
void JsonObject::Grow(std::size_t n) {
    const std::uint8_t c = TreeLayout::CapacityClassFor(std::max({n, Capacity() * 2, std::size_t{4}}));
    const std::size_t room = TreeLayout::CapacityOf(c, 0);
    const std::size_t indexBytes = room > kLinearLimit ? IndexCapacityFor(room) * sizeof(std::uint32_t) : 0;
    const TreeMemory::Block block = TreeMemory::Allocate(room * sizeof(JsonMember) + indexBytes);
    if (size_ != 0)
        std::memcpy(block.data, static_cast<void*>(data_), size_ * sizeof(JsonMember));
    TreeMemory::Free(data_, flags_ & kInArena);
    data_ = static_cast<JsonMember*>(block.data);
    flags_ = static_cast<std::uint8_t>(c | (block.inArena ? kInArena : 0));
    Reindex();
}

void JsonObject::reserve(std::size_t n) {
    if (n > Capacity())
        Grow(n);
}

void JsonObject::AddUnique(std::string_view key, JsonValue value) {
    JsonKey kept(key);  // before any growth: the key's text may lie in this object
    // A class 0 object always counts as full, so it grows here first. After that its room no
    // longer depends on size_, and raising size_ leaves the index where it is.
    if (size_ == Capacity())
        Grow(size_ + std::size_t{1});
    JsonMember* member = data_ + size_;
    std::memset(static_cast<void*>(member), 0, sizeof(JsonMember));
    new (member) JsonMember{std::move(kept), std::move(value)};
    ++size_;
    if (IndexSlots())
        IndexMember(size_ - 1);
}

void JsonObject::Set(std::string_view key, JsonValue value) {
    const std::size_t at = IndexOf(key);
    if (at != kNotFound) {
        data_[at].second = std::move(value);
        return;
    }
    AddUnique(key, std::move(value));
}

// The reference holds only until members are next added, removed or moved to another block.
JsonValue& JsonObject::Slot(std::string_view key) {
    const std::size_t at = IndexOf(key);
    if (at != kNotFound)
        return data_[at].second;
    AddUnique(key, JsonValue());
    return data_[size_ - 1].second;
}

void JsonObject::MoveIn(JsonMember* first, std::size_t count) {
    const std::span<JsonMember> added(first, count);
    const std::size_t n = count;
    if (n == 0)
        return;
    if (size_ != 0) {
        // Room for the case that all keys are new; repeated ones leave some of it unused. The
        // given members must lie outside this object.
        reserve(size_ + n);
        for (JsonMember& member : added) Slot(member.first.view()) = std::move(member.second);
        return;
    }
    if (n <= kLinearLimit) {
        // The common case: a small object read whole, every key new.
        bool repeated = false;
        for (std::size_t i = 1; i < n && !repeated; ++i) {
            // Compares each key with those before it, at most 12 * 11 / 2 = 66 comparisons, which
            // needs no index.
            for (std::size_t j = 0; j < i && !repeated; ++j) repeated = added[i].first == added[j].first;
        }
        if (repeated) {
            reserve(n);
            // Slot copies the key and only the value is moved, so the source still owns its key
            // text.
            for (JsonMember& member : added) Slot(member.first.view()) = std::move(member.second);
            return;
        }
        const TreeMemory::Block block = TreeMemory::Allocate(n * sizeof(JsonMember));
        std::memcpy(block.data, static_cast<void*>(added.data()), n * sizeof(JsonMember));
        LeaveNull(added.data(), n);
        data_ = static_cast<JsonMember*>(block.data);
        size_ = static_cast<std::uint32_t>(n);
        flags_ = block.inArena ? kInArena : 0;
        return;
    }
    // A large object: its members go in through its index, which finds repeated keys on the way.
    const std::size_t slots = IndexCapacityFor(n);
    const TreeMemory::Block block =
        TreeMemory::Allocate(n * sizeof(JsonMember) + slots * sizeof(std::uint32_t));
    data_ = static_cast<JsonMember*>(block.data);
    flags_ = block.inArena ? kInArena : 0;
    // Kept in locals during the loop: the block has class 0, so while size_ is below n, IndexSlots
    // would compute the wrong place.
    auto* index = reinterpret_cast<std::uint32_t*>(data_ + n);
    std::fill_n(index, slots, 0u);
    const std::size_t mask = slots - 1;
    for (JsonMember& member : added) {
        const std::string_view key = member.first.view();
        std::size_t slot = HashKey(key) & mask;
        for (; index[slot] != 0; slot = (slot + 1) & mask) {
            if (data_[index[slot] - 1].first.view() == key)
                break;
        }
        if (index[slot] != 0) {
            // The first position and key stay, the last value wins. The repeated key remains with
            // the source member.
            data_[index[slot] - 1].second = std::move(member.second);
            continue;
        }
        std::memcpy(static_cast<void*>(data_ + size_), static_cast<void*>(&member), sizeof(JsonMember));
        LeaveNull(&member, 1);
        ++size_;
        // size_ was just raised, so it equals the new member's number plus 1, the form in which
        // slots are kept.
        index[slot] = size_;
    }
    // Repeated keys left the room larger than the members: the exact size must hold.
    if (size_ != n)
        Grow(size_);
}

// Null means the key is absent; a key stored with a null value still gives a pointer.
const JsonValue* JsonObject::Find(std::string_view key) const {
    const std::size_t at = IndexOf(key);
    return at == kNotFound ? nullptr : &data_[at].second;
}

JsonValue* JsonObject::Find(std::string_view key) {
    const std::size_t at = IndexOf(key);
    return at == kNotFound ? nullptr : &data_[at].second;
}

bool JsonObject::Remove(std::string_view key) {
    const std::size_t at = IndexOf(key);
    if (at == kNotFound)
        return false;
    // Room of exactly the size follows the size: it becomes room of its own first.
    if ((flags_ >> TreeLayout::kClassShift) == 0)
        Grow(size_);
    data_[at].~JsonMember();
    MoveBytes(data_ + at, data_ + at + 1, (size_ - at - 1) * sizeof(JsonMember));
    --size_;
    // The members after the gap have new numbers, and clearing a single slot could cut a probe
    // sequence short, so the whole index is rebuilt. Each removal thus costs time in proportion to
    // the object's room.
    Reindex();
    return true;
}

// The order of members does not matter. With equal sizes and no key repeated within an object,
// finding each key on the other side is enough.
bool JsonObject::operator==(const JsonObject& other) const {
    if (size_ != other.size_)
        return false;
    for (const auto& [key, value] : *this) {
        const JsonValue* theirs = other.Find(key.view());
        if (!theirs || !(*theirs == value))
            return false;
    }
    return true;
}

// ---- JsonValue --------------------------------------------------------------

JsonValue::JsonValue(std::string_view text) : raw_{} {
    raw_.type = static_cast<std::uint8_t>(Type::String);
    if (text.size() <= TreeLayout::kInlineText) {
        // "abc" gets flags 0x04 | 3 << 3 = 0x1C. The 14 bytes from byte 2 on run through the size
        // and payload fields, which hold no meaning of their own for such text.
        raw_.flags =
            static_cast<std::uint8_t>(TreeLayout::kInline | (text.size() << TreeLayout::kClassShift));
        if (!text.empty())
            std::memcpy(reinterpret_cast<char*>(&raw_) + 2, text.data(), text.size());
        return;
    }
    if (text.size() > UINT32_MAX)
        throw std::length_error("JSON string too long");
    // Alignment 1 packs texts in an arena without gaps. No terminating zero is stored, so the text
    // must be used with its length.
    const TreeMemory::Block block = TreeMemory::Allocate(text.size(), 1);
    std::memcpy(block.data, text.data(), text.size());
    raw_.flags = block.inArena ? kInArena : 0;
    raw_.size = static_cast<std::uint32_t>(text.size());
    raw_.payload.text = static_cast<const char*>(block.data);
}

JsonValue::JsonValue(JsonArray value) noexcept : raw_{} {
    std::memcpy(static_cast<void*>(&raw_), static_cast<const void*>(&value), sizeof raw_);
    raw_.type = static_cast<std::uint8_t>(Type::Array);
    // The bytes now belong to this value; without this the parameter's destructor would free the
    // same block.
    value.Forget();
}

JsonValue::JsonValue(JsonObject value) noexcept : raw_{} {
    std::memcpy(static_cast<void*>(&raw_), static_cast<const void*>(&value), sizeof raw_);
    raw_.type = static_cast<std::uint8_t>(Type::Object);
    value.Forget();
}

void JsonValue::ReleaseBlock(TreeMemory::FreeBatch& batch) noexcept {
    switch (type()) {
        case Type::String:
            batch.Free(const_cast<char*>(raw_.payload.text), raw_.flags & kInArena);
            break;
        case Type::Array:
            array_.Release(batch);
            break;
        case Type::Object:
            object_.Release(batch);
            break;
        default:
            break;
    }
}

// Leaving null behind makes a second destruction harmless.
void JsonValue::Destroy() noexcept {
    {
        TreeMemory::FreeBatch batch;
        Release(batch);
    }
    raw_ = Raw{};
}

// This value must hold nothing yet, as its bytes are overwritten without being freed.
void JsonValue::CopyFrom(const JsonValue& other) {
    if (!other.HoldsBlock()) {
        // Numbers, inline text and shared text are complete in their 16 bytes; a copy of shared
        // text refers to the same string.
        raw_ = other.raw_;
        return;
    }
    switch (other.type()) {
        case Type::String:
            new (this) JsonValue(other.AsString());
            break;
        case Type::Array:
            new (&array_) JsonArray(other.array_);
            break;
        case Type::Object:
            new (&object_) JsonObject(other.object_);
            break;
        default:
            raw_ = other.raw_;
            break;
    }
}

JsonValue::JsonValue(const JsonValue& other) : raw_{} {
    CopyFrom(other);
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        // The copy is finished before the old content is freed, so a throw changes nothing and
        // `other` may lie inside this value.
        JsonValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Inline text lies in the value itself, so the view ends when the value is moved, for instance by
// a growing array.
std::optional<JsonText> JsonValue::TryString() const {
    if (!IsString())
        return std::nullopt;
    return AsString();
}

bool JsonValue::operator==(const JsonValue& other) const {
    if (type() != other.type())
        return false;
    switch (type()) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return AsBoolean() == other.AsBoolean();
        case Type::Integer:
            return AsInteger() == other.AsInteger();
        case Type::Float:
            // Floating-point rules apply: NaN differs from itself, so a tree holding one is not
            // equal to its own copy.
            return AsFloat() == other.AsFloat();
        case Type::Double:
            return AsDouble() == other.AsDouble();
        case Type::String:
            // Compares the characters, so inline, shared and owned text can be equal to one
            // another.
            return AsString() == other.AsString();
        case Type::Array:
            return array_ == other.array_;
        case Type::Object:
            return object_ == other.object_;
    }
    return false;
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
