#include "foundation/ids/UniqueIdCreator.h"

std::int32_t UniqueIdCreator::nextId = -1;
std::unordered_set<std::int32_t> UniqueIdCreator::usedIds;

std::int32_t UniqueIdCreator::GetNextNegativeId() {
    while (usedIds.count(nextId) != 0) --nextId;
    usedIds.insert(nextId);
    return nextId;
}

void UniqueIdCreator::RegisterExistingId(std::int32_t id) {
    // Only a negative id can be one the counter would hand out; a saved profile's ids are positive.
    if (id < 0)
        usedIds.insert(id);
}

void UniqueIdCreator::UnregisterId(std::int32_t id) {
    usedIds.erase(id);
}

void UniqueIdCreator::Reset() {
    nextId = -1;
    usedIds.clear();
}
