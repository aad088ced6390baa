#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <climits>
#include <utility>

#include "engine/random/RandomSource.h"
#include "foundation/util/ComparisonUtils.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/RandomUtils.h"

// Generic operations on lists: binary search in sorted lists, index search,
// extreme elements by a key (ties keep the earliest), removal. Comparers and
// comparisons answer negative, zero or positive.
class IListExtension {
  public:
    // The index of an element comparing equal to `item` in a list sorted by the
    // comparer, or the bitwise complement of the index where it would go.
    template <class T, class Comparer = ValueTypeComparer<T>>
    static int BinarySearch(const std::vector<T>& list, const T& item, Comparer comparer = {}) {
        int lo = 0;
        int hi = static_cast<int>(list.size()) - 1;
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            const int c = comparer(list[static_cast<std::size_t>(mid)], item);
            if (c == 0)
                return mid;
            if (c > 0) {
                hi = mid - 1;
            } else {
                lo = mid + 1;
            }
        }
        return ~lo;
    }

    template <class T, class Comparer = ValueTypeComparer<T>>
    static int GetInsertionIndexForSortedList(const std::vector<T>& list, const T& item,
                                              Comparer comparer = {}) {
        const int r = BinarySearch(list, item, comparer);
        return r >= 0 ? r : ~r;
    }

    // The first index whose element equals `item`, or -1.
    template <class T, class Equal = std::equal_to<T>>
    static int FindIndex(const std::vector<T>& self, const T& item, Equal equal = {}) {
        for (std::size_t i = 0; i < self.size(); ++i) {
            if (equal(self[i], item))
                return static_cast<int>(i);
        }
        return -1;
    }

    // The index of the first element whose key is greatest under the
    // comparison; -1 for an empty list.
    template <class T, class Selector, class Comparison>
    static int FindMaxIndex(const std::vector<T>& self, Selector selector, Comparison comparison) {
        if (self.empty())
            return -1;
        std::size_t best = 0;
        auto bestKey = selector(self[0]);
        for (std::size_t i = 1; i < self.size(); ++i) {
            auto key = selector(self[i]);
            if (comparison(key, bestKey) > 0) {
                best = i;
                bestKey = std::move(key);
            }
        }
        return static_cast<int>(best);
    }
    template <class T, class Selector>
    static int FindMaxIndex(const std::vector<T>& self, Selector selector) {
        return FindMaxIndex(self, selector, Ascending<T, Selector>());
    }
    template <class T, class Selector>
    static int FindMinIndex(const std::vector<T>& self, Selector selector) {
        return FindMaxIndex(self, selector, Descending<T, Selector>());
    }

    // The first element with the greatest key; T{} for an empty list.
    template <class T, class Selector, class Comparison>
    static T FindMax(const std::vector<T>& self, Selector selector, Comparison comparison) {
        const int index = FindMaxIndex(self, selector, comparison);
        return index < 0 ? T{} : self[static_cast<std::size_t>(index)];
    }
    template <class T, class Selector>
    static T FindMax(const std::vector<T>& self, Selector selector) {
        return FindMax(self, selector, Ascending<T, Selector>());
    }
    template <class T, class Selector>
    static T FindMin(const std::vector<T>& self, Selector selector) {
        return FindMax(self, selector, Descending<T, Selector>());
    }

    // Every element whose key equals the greatest, in list order; none (not an
    // empty list) for an empty list.
    template <class T, class Selector, class Comparison>
    static std::optional<std::vector<T>> FindMaxes(const std::vector<T>& self, Selector selector,
                                                   Comparison comparison) {
        if (self.empty())
            return std::nullopt;
        std::vector<T> result{self[0]};
        auto bestKey = selector(self[0]);
        for (std::size_t i = 1; i < self.size(); ++i) {
            auto key = selector(self[i]);
            const int c = comparison(key, bestKey);
            if (c > 0) {
                result.clear();
                result.push_back(self[i]);
                bestKey = std::move(key);
            } else if (c == 0) {
                result.push_back(self[i]);
            }
        }
        return result;
    }
    template <class T, class Selector>
    static std::optional<std::vector<T>> FindMaxes(const std::vector<T>& self, Selector selector) {
        return FindMaxes(self, selector, Ascending<T, Selector>());
    }
    template <class T, class Selector>
    static std::optional<std::vector<T>> FindMins(const std::vector<T>& self, Selector selector) {
        return FindMaxes(self, selector, Descending<T, Selector>());
    }

    // Removes the first element the predicate holds for; nothing when none does.
    template <class T, class Predicate>
    static void RemoveFirst(std::vector<T>& self, Predicate matchObjectToRemove) {
        for (auto it = self.begin(); it != self.end(); ++it) {
            if (matchObjectToRemove(*it)) {
                self.erase(it);
                return;
            }
        }
    }

    // A uniformly drawn element; an empty list throws ArgumentOutOfRangeException.
    template <class T>
    static const T& SelectRandomElement(const std::vector<T>& self) {
        const int index = RandomUtils::RangeInt(0, static_cast<int>(self.size()));
        if (index < 0 || index >= static_cast<int>(self.size())) {
            throw Halvorn::ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size of the collection. "
                "(Parameter 'index')");
        }
        return self[static_cast<std::size_t>(index)];
    }

    // Reorders the list in place with a generator seeded from the engine's:
    // for n from count-1 down to 0 the element at n swaps with one drawn from
    // the whole list. Not uniform over all orders, but the element that ends at
    // index 0 is uniformly drawn, which is what callers that take the first rely on.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& self) {
        engine::SeededRandom generator(RandomUtils::RangeInt(INT_MIN, INT_MAX));
        const int count = static_cast<int>(self.size());
        for (int n = count - 1; n >= 0; --n) {
            const int r = generator.Range(0, count);
            using std::swap;
            swap(self[static_cast<std::size_t>(r)], self[static_cast<std::size_t>(n)]);
        }
        return self;
    }

  private:
    template <class T, class Selector>
    using KeyOf = std::decay_t<std::invoke_result_t<Selector&, const T&>>;

    template <class T, class Selector>
    static auto Ascending() {
        return [](const KeyOf<T, Selector>& a, const KeyOf<T, Selector>& b) {
            return ValueTypeComparer<KeyOf<T, Selector>>{}.Compare(a, b);
        };
    }
    template <class T, class Selector>
    static auto Descending() {
        return [](const KeyOf<T, Selector>& a, const KeyOf<T, Selector>& b) {
            return -ValueTypeComparer<KeyOf<T, Selector>>{}.Compare(a, b);
        };
    }
};
