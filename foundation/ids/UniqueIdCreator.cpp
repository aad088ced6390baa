#include "foundation/ids/UniqueIdCreator.h"

std::int32_t UniqueIdCreator::nextId = -1;
std::unordered_set<std::int32_t> UniqueIdCreator::usedIds;

std::int32_t UniqueIdCreator::GetNextNegativeId() {
    while (usedIds.count(nextId) != 0) --nextId;
    usedIds.insert(nextId);
    return nextId;
}

void UniqueIdCreator::RegisterExistingId(std::int32_t id) {
    usedIds.insert(id);
}

void UniqueIdCreator::UnregisterId(std::int32_t id) {
    usedIds.erase(id);
}

void UniqueIdCreator::Reset() {
    nextId = -1;
    usedIds.clear();
}
