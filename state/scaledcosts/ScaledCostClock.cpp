#include "state/scaledcosts/ScaledCostClock.h"

#include "foundation/time/IGameDateTime.h"

namespace {
std::function<engine::DateTime()>& Source() {
    static std::function<engine::DateTime()> source;
    return source;
}
}  // namespace

void ScaledCostClock::SetNowUtc(std::function<engine::DateTime()> nowUtc) {
    Source() = std::move(nowUtc);
}

engine::DateTime ScaledCostClock::NowUtc() {
    const auto& source = Source();
    return source ? source() : engine::DateTime::UtcNow();
}

void ScaledCostClock::SetGameDateTime(Halvorn::Time::IGameDateTime* gameDateTime) {
    if (!gameDateTime) {
        SetNowUtc(nullptr);
        return;
    }
    SetNowUtc([gameDateTime] { return gameDateTime->NowUtc(); });
}
