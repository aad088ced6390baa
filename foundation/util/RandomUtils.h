#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/random/Random.h"
#include "engine/time/DateTime.h"
#include "foundation/util/IWeightable.h"

// The random choices of the game's rules: ranges, chances, uniform and
// weighted picks, shuffles and codes. Every draw comes from the engine's
// shared generator. Entries with a weight of 0 or less are never picked.
class RandomUtils {
  public:
    static constexpr const char* codeChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    static bool RandomBool();
    static bool RandomBool(float chance);
    static bool RandomChance(float chance);
    // [minInclusive, maxExclusive); minInclusive for an empty range.
    static int RangeInt(int minInclusive, int maxExclusive);
    // Both bounds included.
    static float RangeFloat(float minInclusive, float maxInclusive);

    // A point whose x, y and z are drawn in that order between the box's minimum and maximum.
    static engine::Vector3 RandomPositionInsideBounds(const engine::Bounds& bounds);

    template <class Range>
    static int PickRandomIndex(const Range& enumerable) {
        return RangeInt(0, static_cast<int>(std::size(enumerable)));
    }

    // A uniformly drawn element; the element type's empty value for an empty sequence.
    template <class Range>
    static auto PickRandom(const Range& enumerable) {
        using Element = std::decay_t<decltype(*std::begin(enumerable))>;
        const auto count = static_cast<int>(std::size(enumerable));
        if (count == 0)
            return Element{};
        auto it = std::begin(enumerable);
        std::advance(it, RangeInt(0, count));
        return Element(*it);
    }

    // An index drawn by integer weight; -1 when no weight is above 0.
    static int PickRandomWeightEntry(const std::vector<int>& weights);
    // By float weight: a uniform pick among the weights approximately equal to
    // maxWeight (0 stands for the largest float) when there are any; else a
    // weighted walk. -1 when no weight is above 0.
    static int PickRandomWeightEntry(const std::vector<float>& weights, float maxWeight);
    // An index drawn by float weight; -1 when no weight is above 0.
    static int PickRandomWeightedFloats(const std::vector<float>& entries);

    // An entry drawn by its integer weight(); the empty value when nothing can be picked.
    // Entries are pointers (or smart pointers) to IWeightable, or values with weight().
    template <class T>
    static T PickRandomWeightable(const std::vector<T>& entries) {
        std::vector<int> weights;
        weights.reserve(entries.size());
        for (const T& entry : entries) weights.push_back(WeightOf(entry));
        const int index = PickRandomWeightEntry(weights);
        return index < 0 ? T{} : entries[static_cast<std::size_t>(index)];
    }

    template <class T>
    static int PickRandomWeightableFloatIndex(const std::vector<T>& entries) {
        std::vector<float> weights;
        weights.reserve(entries.size());
        for (const T& entry : entries) weights.push_back(static_cast<float>(WeightOf(entry)));
        return PickRandomWeightedFloats(weights);
    }

    template <class T>
    static T PickRandomWeightableFloat(const std::vector<T>& entries) {
        const int index = PickRandomWeightableFloatIndex(entries);
        return index < 0 ? T{} : entries[static_cast<std::size_t>(index)];
    }

    // `count` different entries drawn by weight. Empty when there are fewer
    // entries than `count`; all of them, in order, when there are exactly
    // `count`. Once the entries left all weigh 0 or less, each further pick is
    // the default value (null), so the answer always holds `count` entries.
    template <class T>
    static std::vector<T> PickRandomWeightables(const std::vector<T>& entries, int count) {
        if (entries.empty() || static_cast<int>(entries.size()) < count)
            return {};
        if (static_cast<int>(entries.size()) == count)
            return entries;
        std::vector<T> working = entries;
        std::vector<T> picked;
        for (int i = 0; i < count; ++i) {
            std::vector<int> weights;
            for (const T& entry : working) weights.push_back(WeightOf(entry));
            const int index = PickRandomWeightEntry(weights);
            // Nothing left can be picked: the pick is the default value, which still counts.
            if (index < 0) {
                picked.push_back(T{});
                continue;
            }
            picked.push_back(working[static_cast<std::size_t>(index)]);
            working.erase(working.begin() + index);
        }
        return picked;
    }

    // Shuffles in place: for n from the count down to 2, swaps the elements at
    // RangeInt(0, n) and n - 1.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        for (int n = static_cast<int>(list.size()); n >= 2; --n) {
            const int j = RangeInt(0, n);
            using std::swap;
            swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(n - 1)]);
        }
    }

    static std::string RandomCode(int length);
    // `to` minus the span from `from` to `to` times a random value.
    static engine::DateTime RandomDateTime(const engine::DateTime& from, const engine::DateTime& to);

  private:
    template <class T>
    static auto WeightOf(const T& entry) {
        if constexpr (requires { entry->weight(); }) {
            return entry ? entry->weight() : decltype(entry->weight()){};
        } else {
            return entry.weight();
        }
    }
};
