#pragma once

#include "foundation/util/ComparisonType.h"

// Applies a ComparisonType to two values of a type that orders itself.
class ComparisonUtils {
  public:
    // a compared to b, then the comparison's test of the result; a value
    // outside the six comparisons is false.
    template <class T>
    static bool Compare(const T& a, const T& b, ComparisonType comparisonType) {
        const int c = a < b ? -1 : (b < a ? 1 : 0);
        switch (comparisonType) {
            case ComparisonType::EqualTo:
                return c == 0;
            case ComparisonType::NotEqualTo:
                return c != 0;
            case ComparisonType::GreaterThan:
                return c > 0;
            case ComparisonType::GreaterThanOrEqualTo:
                return c >= 0;
            case ComparisonType::LessThan:
                return c < 0;
            case ComparisonType::LessThanOrEqualTo:
                return c <= 0;
        }
        return false;
    }
};

// A comparer of T for types that order themselves: negative, zero or positive.
template <class T>
struct ValueTypeComparer {
    int Compare(const T& x, const T& y) const { return x < y ? -1 : (y < x ? 1 : 0); }
    int operator()(const T& x, const T& y) const { return Compare(x, y); }
};
