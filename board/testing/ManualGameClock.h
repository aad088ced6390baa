#pragma once

#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "foundation/time/IGameDateTime.h"

// A game clock a test moves by hand; registered as the game clock service.
class ManualGameClock : public engine::Object, public Halvorn::Time::IGameDateTime {
  public:
    engine::DateTime now{2026, 12, 26, 10, 0, 0, 0, engine::DateTimeKind::Utc};

    engine::DateTime Now() override { return now; }
    engine::DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void Advance(double seconds) { now = now + engine::TimeSpan::FromSeconds(seconds); }
};
