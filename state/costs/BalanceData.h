#pragma once

#include "foundation/descriptions/IDescriptionDatabase.h"

// Balance data that costs and timers find by id: the cash items and the
// default skip price. Balance data is not given services, so a lookup goes
// through the database of the player model at hand, or, where no player is
// at hand, through the game's static holder of the description database.
// None while neither holds one.
Halvorn::Descriptions::IDescriptionDatabase* HeldDescriptionDatabase();

template <class T>
const T* FindBalanceData(int id, Halvorn::Descriptions::IDescriptionDatabase* database = nullptr) {
    if (!database)
        database = HeldDescriptionDatabase();
    return database ? database->FindDescription<T>(id) : nullptr;
}
