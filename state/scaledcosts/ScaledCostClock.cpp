/*
 * Holds one process-wide time source that the scaled costs read through NowUtc. SetNowUtc or
 * SetGameDateTime must install it before the first read, and a null given to either empties it
 * again.
 */
#include "state/scaledcosts/ScaledCostClock.h"

#include "foundation/time/IGameDateTime.h"
#include "foundation/util/Exceptions.h"

namespace {
std::function<engine::DateTime()>& Source() {
    static std::function<engine::DateTime()> source;
    return source;
}
}  // namespace

void ScaledCostClock::SetNowUtc(std::function<engine::DateTime()> nowUtc) {
    Source() = std::move(nowUtc);
}

bool ScaledCostClock::IsSet() {
    return static_cast<bool>(Source());
}

engine::DateTime ScaledCostClock::NowUtc() {
    const auto& source = Source();
    if (!source)
        throw Halvorn::InvalidOperationException(
            "The scaled costs have no clock: the game's composition sets the game clock (GameStatics).");
    return source();
}

void ScaledCostClock::SetGameDateTime(Halvorn::Time::IGameDateTime* gameDateTime) {
    if (!gameDateTime) {
        SetNowUtc(nullptr);
        return;
    }
    // Keeps the bare pointer, so the game clock must stay alive while it is set.
    SetNowUtc([gameDateTime] { return gameDateTime->NowUtc(); });
}
