#include "state/costs/BalanceData.h"

Halvorn::Descriptions::IDescriptionDatabase* HeldDescriptionDatabase() {
    return nullptr;
}
