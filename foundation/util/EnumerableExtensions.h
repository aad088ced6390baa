#pragma once

#include <functional>
#include <iterator>
#include <vector>

#include "foundation/util/ComparisonUtils.h"

// Index searches over any sequence, walked once.
class EnumerableExtensions {
  public:
    // A sequence holding exactly `self`.
    template <class T>
    static std::vector<T> AsEnumerable(const T& self) {
        return std::vector<T>{self};
    }

    // The position of the first element the predicate holds for, or -1.
    template <class Range, class Predicate>
    static int IndexOf(const Range& source, Predicate matchItem) {
        int index = 0;
        for (const auto& element : source) {
            if (matchItem(element))
                return index;
            ++index;
        }
        return -1;
    }

    // The position of the first greatest element, -1 for an empty sequence.
    // The comparer answers negative, zero or positive.
    template <class Range,
              class Comparer = ValueTypeComparer<std::decay_t<decltype(*std::begin(std::declval<Range&>()))>>>
    static int MaxIndex(const Range& source, Comparer comparer = {}) {
        return Extreme(source, [&comparer](const auto& element, const auto& best) {
            return comparer(element, best) > 0;
        });
    }

    // The position of the first smallest element, -1 for an empty sequence.
    template <class Range,
              class Comparer = ValueTypeComparer<std::decay_t<decltype(*std::begin(std::declval<Range&>()))>>>
    static int MinIndex(const Range& source, Comparer comparer = {}) {
        return Extreme(source, [&comparer](const auto& element, const auto& best) {
            return comparer(element, best) < 0;
        });
    }

  private:
    template <class Range, class Better>
    static int Extreme(const Range& source, Better better) {
        auto it = std::begin(source);
        const auto end = std::end(source);
        if (it == end)
            return -1;
        auto best = it;
        int bestIndex = 0;
        int index = 1;
        for (++it; it != end; ++it, ++index) {
            if (better(*it, *best)) {
                best = it;
                bestIndex = index;
            }
        }
        return bestIndex;
    }
};
