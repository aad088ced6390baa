/*
 * Forwards to the static holder, whose header BalanceData.h need not include.
 */
#include "state/costs/BalanceData.h"

#include "foundation/descriptions/game/DescriptionDatabase.h"

Halvorn::Descriptions::IDescriptionDatabase* HeldDescriptionDatabase() {
    return DescriptionDatabase::instance();
}
