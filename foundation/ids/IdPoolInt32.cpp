/*
 * Moves a counter up through the ids, passing over borrowed ones, and goes back to minValue after
 * the largest value.
 */
#include "foundation/ids/IdPoolInt32.h"

#include <limits>

#include "foundation/ids/IdPoolMessages.h"
#include "foundation/util/Exceptions.h"

void IdPoolInt32::Reset() {
    nextId_ = minValue_;
    borrowedIds_.clear();
}

std::int32_t IdPoolInt32::BorrowId() {
    if (borrowedIds_.size() >= static_cast<std::size_t>(MAX_COUNT)) {
        // The message names the pool as the game always has.
        throw Halvorn::Exception(IdPoolFullMessage("IdPoolUInt32", MAX_COUNT));
    }
    do {
        // The maximum is tested before adding, which avoids signed overflow. The wrap lands on
        // minValue itself, an id the first pass steps over.
        nextId_ = nextId_ == std::numeric_limits<std::int32_t>::max() ? minValue_ : nextId_ + 1;
    } while (borrowedIds_.count(nextId_) != 0);
    borrowedIds_.insert(nextId_);
    return nextId_;
}

void IdPoolInt32::RegisterId(std::int32_t id) {
    borrowedIds_.insert(id);
}

void IdPoolInt32::ReturnId(std::int32_t returnedId) {
    borrowedIds_.erase(returnedId);
}
