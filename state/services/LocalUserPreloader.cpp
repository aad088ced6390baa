/*
 * Collects the item ids of a save record in the constructor, then looks them up in the database
 * from a routine that yields between time-limited batches. The index next_ drives it all: the loop
 * advances it, progress is computed from it, and completion is reached when it passes the last id.
 */
#include "state/services/LocalUserPreloader.h"

#include <unordered_set>

#include "engine/routines/Waits.h"
#include "engine/time/Stopwatch.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/routines/IRoutineManager.h"
#include "state/user/LocalUserNode.h"

LocalUserPreloader::LocalUserPreloader(const LocalUserNode& localUserNode,
                                       Halvorn::IRoutineManager* routineManager,
                                       Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase)
    : descriptionDatabase(descriptionDatabase), routineManager_(routineManager) {
    std::unordered_set<int> seen;
    // Null items are skipped and a repeated id fails the insert, so ids 5, 7, 5 are kept as 5, 7.
    for (const auto& item : localUserNode.items)
        if (item && seen.insert(item->id).second)
            ids_.push_back(item->id);
    if (!ids_.empty() && routineManager_)
        routine_ = routineManager_->StartRoutine(Load());
}

LocalUserPreloader::~LocalUserPreloader() {
    // A preloader dropped before it finished must not be stepped again.
    if (routine_ && !finished_ && routineManager_)
        routineManager_->StopRoutine(routine_);
}

float LocalUserPreloader::GetProgress() const {
    if (IsDone())
        return 1.0f;
    // Only reached with ids left, so the divisor is not zero; 4 ids with 1 loaded give 1 - 3/4 =
    // 0.25.
    return 1.0f -
           static_cast<float>(remainingDescriptionCount()) / static_cast<float>(initialDescriptionCount());
}

engine::Routine LocalUserPreloader::Load() {
    engine::Stopwatch stopwatch = engine::Stopwatch::StartNew();
    while (true) {
        if (IsDone()) {
            // Set before the event, so a handler that destroys the preloader does not make the
            // destructor stop the routine that is still running.
            finished_ = true;
            // The handler may drop this preloader; nothing of it is touched afterwards.
            PreloadCompleteEvent();
            co_return;
        }
        stopwatch.Restart();
        while (stopwatch.ElapsedMilliseconds() < FrameBudgetMilliseconds && !IsDone()) {
            // Without a database the ids are still counted off, so the routine finishes and raises
            // its event.
            const int id = ids_[next_++];
            if (descriptionDatabase)
                descriptionDatabase->FindDescription<Halvorn::Descriptions::Description>(id);
        }
        co_yield engine::NextFrame{};
    }
}
