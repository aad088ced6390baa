/*
 * Fills two static holders on construction and empties them on destruction. Two instances must not
 * overlap, since the end of either clears both holders.
 */
#include "state/context/GameStatics.h"

#include "foundation/descriptions/game/DescriptionDatabase.h"
#include "foundation/util/Exceptions.h"
#include "state/scaledcosts/ScaledCostClock.h"

GameStatics::GameStatics(std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase> descriptionDatabase,
                         Halvorn::Time::IGameDateTime* gameDateTime) {
    if (!descriptionDatabase)
        throw Halvorn::ArgumentNullException("descriptionDatabase");
    if (!gameDateTime)
        throw Halvorn::ArgumentNullException("gameDateTime");
    // The local itself is not needed afterwards: constructing it puts the database into the static
    // holder.
    DescriptionDatabase held(std::move(descriptionDatabase));
    ScaledCostClock::SetGameDateTime(gameDateTime);
}

GameStatics::~GameStatics() {
    DescriptionDatabase cleared(nullptr);
    ScaledCostClock::SetGameDateTime(nullptr);
}
