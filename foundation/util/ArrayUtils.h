#pragma once

#include <functional>
#include <iterator>
#include <optional>
#include <vector>

// Grows, fills and shrinks arrays held by reference. An absent array is an
// empty optional; the operations that create one do so.
class ArrayUtils {
  public:
    template <class T>
    using Array = std::optional<std::vector<T>>;

    // Appends `element`; an absent array becomes a one-element array.
    template <class T, class U>
    static void AddElement(Array<T>& array, U&& element) {
        if (!array)
            array.emplace();
        array->push_back(std::forward<U>(element));
    }
    template <class T, class U>
    static void AddElement(std::vector<T>& array, U&& element) {
        array.push_back(std::forward<U>(element));
    }

    // Appends every element in order; an absent array becomes an array of them.
    template <class T, class Range>
    static void AddElements(Array<T>& array, const Range& elements) {
        if (!array)
            array.emplace();
        AddElements(*array, elements);
    }
    template <class T, class Range>
    static void AddElements(std::vector<T>& array, const Range& elements) {
        array.insert(array.end(), std::begin(elements), std::end(elements));
    }

    // Sets elements 0 to amount-1 to `value`, growing the array to `amount`
    // when it is shorter; elements beyond `amount` keep their values.
    template <class T>
    static void Fill(Array<T>& array, const T& value, int amount) {
        if (!array)
            array.emplace();
        Fill(*array, value, amount);
    }
    template <class T>
    static void Fill(std::vector<T>& array, const T& value, int amount) {
        if (amount < 0)
            amount = 0;
        const auto count = static_cast<std::size_t>(amount);
        if (array.size() < count)
            array.resize(count);
        for (std::size_t i = 0; i < count; ++i) array[i] = value;
    }

    // Every element becomes `value`.
    template <class T>
    static void Populate(std::vector<T>& array, const T& value) {
        for (auto& element : array) element = value;
    }
    template <class T>
    static void Populate(Array<T>& array, const T& value) {
        if (array)
            Populate(*array, value);
    }

    // Replaces the array by the elements not equal to `element`, in order.
    // False for an absent array; otherwise true, also when nothing was removed.
    template <class T, class Equal = std::equal_to<T>>
    static bool RemoveElement(Array<T>& array, const T& element, Equal equal = {}) {
        if (!array)
            return false;
        return RemoveElement(*array, element, equal);
    }
    template <class T, class Equal = std::equal_to<T>>
    static bool RemoveElement(std::vector<T>& array, const T& element, Equal equal = {}) {
        std::vector<T> kept;
        kept.reserve(array.size());
        for (auto& item : array) {
            if (!equal(element, item))
                kept.push_back(std::move(item));
        }
        array = std::move(kept);
        return true;
    }
};
