#pragma once

#include <cmath>

class AreaItem;
class LocalUser;

// What the task buttons count: the held tasks of an area that are not
// complete and whose price the player can pay now.
namespace AffordableTasks {

int Count(const AreaItem& area, LocalUser& user);

// A progress that reads as every task complete, within floating-point tolerance.
inline bool IsFull(float progress) {
    return std::fabs(progress - 1.0f) < 1e-5f;
}

}  // namespace AffordableTasks
