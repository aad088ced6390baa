#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace Halvorn {
class IRoutineManager;
namespace Descriptions {
class IDescriptionDatabase;
}
}  // namespace Halvorn

class LocalUserNode;

// Warms the description database with the descriptions of every saved item
// before the live player is built, a frame at a time: each frame loads
// descriptions while less than 100 ms have passed (at least one), so the
// loading bar keeps moving for a large save.
class LocalUserPreloader {
  public:
    static constexpr long long FrameBudgetMilliseconds = 100;

    // Collects the distinct description ids of the record's items and, when
    // there is one, starts the loading routine (its first step runs at once).
    LocalUserPreloader(const LocalUserNode& localUserNode, Halvorn::IRoutineManager* routineManager,
                       Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase);
    ~LocalUserPreloader();
    LocalUserPreloader(const LocalUserPreloader&) = delete;
    LocalUserPreloader& operator=(const LocalUserPreloader&) = delete;

    // Raised once, in the step after the last id was loaded; never when there
    // was nothing to load (ask IsDone first).
    engine::Event<> PreloadCompleteEvent;

    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase = nullptr;
    int initialDescriptionCount() const { return static_cast<int>(ids_.size()); }
    int remainingDescriptionCount() const { return static_cast<int>(ids_.size() - next_); }

    bool IsDone() const { return next_ >= ids_.size(); }
    // 1 - remaining / initial; 1 when none remain.
    float GetProgress() const;

  private:
    engine::Routine Load();

    Halvorn::IRoutineManager* routineManager_ = nullptr;
    std::shared_ptr<engine::Object> routine_;
    bool finished_ = false;
    // Ids still to load are those from next_ on, in the order first met.
    std::vector<int> ids_;
    std::size_t next_ = 0;
};
