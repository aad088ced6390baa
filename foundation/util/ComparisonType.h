#pragma once

// A comparison chosen by balance data (requirements, counters); stored as its
// integer value.
enum class ComparisonType {
    EqualTo = 0,
    NotEqualTo = 1,
    GreaterThan = 2,
    GreaterThanOrEqualTo = 3,
    LessThan = 4,
    LessThanOrEqualTo = 5,
};

// Registers the member names with the engine's reflection (EnumUtils, the JSON mapper).
void RegisterComparisonType();
