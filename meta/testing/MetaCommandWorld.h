#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/DateTime.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/time/IGameDateTime.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/meta_api/RewardsDescription.h"

class ItemDescription;

// A game clock a test sets by hand.
class ManualGameDateTime : public engine::Object, public Halvorn::Time::IGameDateTime {
  public:
    engine::DateTime now{2026, 12, 26, 10, 0, 0, 0, engine::DateTimeKind::Utc};
    engine::DateTime Now() override { return now; }
    engine::DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void Advance(double seconds) { now = now.AddSeconds(seconds); }
};

// The command world of the player state with what the meta game's services add: a game clock
// set by hand, a manual-clock frame loop with the UI's tweens and a routine manager, all in the
// locator.
class MetaCommandWorld : public CommandWorld {
  public:
    MetaCommandWorld();
    ~MetaCommandWorld();

    ManualGameDateTime clock;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    // Tweens and layout, for the widgets of the tests.
    std::unique_ptr<engine::UiRuntime> ui = std::make_unique<engine::UiRuntime>(*runtime);
    Halvorn::RuntimeRoutineManager* routines = nullptr;

    // Runs frames of `secondsPerFrame` until `seconds` have passed on the frame loop and the
    // game clock alike.
    void Pass(double seconds, double secondsPerFrame = 0.25);
};

// A rewards list of fixed resource counts, in order.
RewardsDescription Resources(std::initializer_list<std::pair<const ItemDescription*, int>> entries);
