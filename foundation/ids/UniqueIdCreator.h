#pragma once

#include <cstdint>
#include <unordered_set>

// Temporary negative uids for live items that have none of their own: -1, -2,
// -3 and so on, skipping ids in use. The counter only goes down, so an id that
// was unregistered comes back only when the counter has not passed it yet.
// Process-wide, as the live model expects; Reset() when a model is rebuilt.
class UniqueIdCreator {
  public:
    static std::int32_t GetNextNegativeId();
    static void RegisterExistingId(std::int32_t id);
    static void UnregisterId(std::int32_t id);
    static void Reset();

  private:
    static std::int32_t nextId;
    static std::unordered_set<std::int32_t> usedIds;
};
