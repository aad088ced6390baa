#pragma once

#include <cstdint>
#include <unordered_set>

// Hands out positive 32-bit ids that are not in use. The save's uid pool: its
// first id is minValue + 1, ids of a loaded save are registered so that new
// ids never collide with them, and a returned id comes back only after the
// counter has wrapped around.
class IdPoolInt32 {
  public:
    static constexpr std::int32_t MAX_COUNT = 2147483647;

    explicit IdPoolInt32(std::int32_t minValue) : minValue_(minValue), nextId_(minValue) {}

    // Back to the state after construction: nextId at minValue, nothing borrowed.
    void Reset();
    // The next free id after the last one handed out; throws Halvorn::Exception
    // when MAX_COUNT ids are borrowed.
    std::int32_t BorrowId();
    // Marks an id as in use without moving the counter.
    void RegisterId(std::int32_t id);
    void ReturnId(std::int32_t returnedId);

    bool IsBorrowed(std::int32_t id) const { return borrowedIds_.count(id) != 0; }
    std::size_t BorrowedCount() const { return borrowedIds_.size(); }

  private:
    std::int32_t minValue_;
    std::int32_t nextId_;
    std::unordered_set<std::int32_t> borrowedIds_;
};
