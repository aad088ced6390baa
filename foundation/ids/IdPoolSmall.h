#pragma once

#include <bitset>
#include <cstdint>
#include <limits>

#include "foundation/ids/IdPoolMessages.h"
#include "foundation/util/Exceptions.h"

// A pool over every value of a small unsigned id type: ids are handed out in
// rising order from 0, wrapping around and skipping those in use.
template <class Id>
class SmallIdPool {
  public:
    static constexpr std::int32_t MAX_COUNT = std::numeric_limits<Id>::max() + 1;

    // Takes nextId and marks it; then moves nextId on to a free id. When that
    // borrow used the last free id, it throws instead (the id stays marked).
    Id BorrowId() {
        const Id result = nextId_;
        Mark(result);
        if (count_ >= MAX_COUNT)
            throw Halvorn::Exception(IdPoolFullMessage(Name(), MAX_COUNT));
        Advance();
        return result;
    }

    void ReturnId(Id returnedId) {
        if (borrowed_.test(returnedId)) {
            borrowed_.reset(returnedId);
            --count_;
        }
    }

    bool IsBorrowed(Id id) const { return borrowed_.test(id); }

  protected:
    // Marks a given id; when it is nextId, nextId moves on first.
    void BorrowGiven(Id id) {
        if (borrowed_.test(id))
            return;
        if (id == nextId_)
            Advance();  // stops at the latest on id itself, which is still free
        Mark(id);
    }

  private:
    static const char* Name() { return sizeof(Id) == 1 ? "IdPoolUInt8" : "IdPoolUInt16"; }

    void Mark(Id id) {
        if (!borrowed_.test(id)) {
            borrowed_.set(id);
            ++count_;
        }
    }
    void Advance() {
        do {
            nextId_ = static_cast<Id>(nextId_ + 1);
        } while (borrowed_.test(nextId_));
    }

    Id nextId_ = 0;
    std::int32_t count_ = 0;
    std::bitset<MAX_COUNT> borrowed_;
};

// 16-bit ids 0..65535. Nothing in the game uses it yet.
class IdPoolUInt16 : public SmallIdPool<std::uint16_t> {
  public:
    using SmallIdPool::BorrowId;
    // Marks a given id as borrowed.
    void BorrowId(std::uint16_t id) { BorrowGiven(id); }
};

// 8-bit ids 0..255. Nothing in the game uses it yet.
class IdPoolUInt8 : public SmallIdPool<std::uint8_t> {};
