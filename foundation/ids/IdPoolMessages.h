#pragma once

#include <cstdint>
#include <string>

// The text every id pool fails with once all its ids are borrowed.
inline std::string IdPoolFullMessage(const char* poolName, std::int64_t maxCount) {
    return std::string(poolName) + " has reached its maximum count '" + std::to_string(maxCount) +
           "' of ids borrowed. Please return some ids before borrowing again or choose a larger pool of ids.";
}
