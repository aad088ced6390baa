/*
 * Checks the list, sequence, array and comparison helpers on small hand-made inputs. The list and
 * sequence tests concentrate on which position wins when elements tie and what an empty input
 * gives. The array test follows the difference between an absent array and one that holds
 * elements. The comparison test runs each ComparisonType, plus values outside the enumeration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/util/ArrayUtils.h"
#include "foundation/util/ComparisonUtils.h"
#include "foundation/util/EnumerableExtensions.h"
#include "foundation/util/IListExtension.h"

namespace {

// A failed search returns the bitwise complement of the insertion index: 4 belongs at index 2 of
// {1, 3, 5}, so the result is ~2, which is -3. The complement keeps a miss at index 0 (~0, or -1)
// distinct from a match there. GetInsertionIndexForSortedList gives the plain index in both cases.
TEST(IListExtension, BinarySearchAndInsertionIndex) {
    const std::vector<int> sorted{1, 3, 5};
    const std::vector<int> empty;
    struct {
        std::string name;
        // A reference, so the lists must outlive the table.
        const std::vector<int>& list;
        int item, search, insertion;
    } cases[] = {
        {"between", sorted, 4, ~2, 2},    {"found last", sorted, 5, 2, 2}, {"found first", sorted, 1, 0, 0},
        {"before all", sorted, 0, ~0, 0}, {"after all", sorted, 9, ~3, 3}, {"empty list", empty, 4, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IListExtension::BinarySearch(c.list, c.item), c.search);
        EXPECT_EQ(IListExtension::GetInsertionIndexForSortedList(c.list, c.item), c.insertion);
    }
    // A comparer of a list sorted the other way round.
    const std::vector<int> descending{5, 3, 1};
    // Positive when a is less than b, which puts larger numbers first. The subtraction suits these
    // small values; operands far apart could overflow int.
    const auto reverse = [](int a, int b) { return b - a; };
    EXPECT_EQ(IListExtension::BinarySearch(descending, 3, reverse), 1);
    EXPECT_EQ(IListExtension::GetInsertionIndexForSortedList(descending, 4, reverse), 1);
}

// Equality looks at the name alone, so "b" and "c" stay distinguishable although they share key 7.
struct Keyed {
    std::string name;
    int key;
    bool operator==(const Keyed& other) const { return name == other.name; }
};

TEST(IListExtension, ExtremesKeepTheEarliestOnTies) {
    const std::vector<Keyed> list{{"a", 2}, {"b", 7}, {"c", 7}, {"d", 1}};
    const auto key = [](const Keyed& k) { return k.key; };
    EXPECT_EQ(IListExtension::FindMax(list, key).name, "b");
    EXPECT_EQ(IListExtension::FindMin(list, key).name, "d");
    EXPECT_EQ(IListExtension::FindMaxIndex(list, key), 1);
    EXPECT_EQ(IListExtension::FindMinIndex(list, key), 3);
    // The plural searches return every element that ties for the extreme, in list order, where
    // FindMax stops at the earliest.
    const auto maxes = IListExtension::FindMaxes(list, key);
    ASSERT_TRUE(maxes.has_value());
    EXPECT_EQ(*maxes, (std::vector<Keyed>{{"b", 7}, {"c", 7}}));
    const auto mins = IListExtension::FindMins(list, key);
    ASSERT_TRUE(mins.has_value());
    EXPECT_EQ(*mins, (std::vector<Keyed>{{"d", 1}}));
}

TEST(IListExtension, EmptyListsGiveNone) {
    // Pointer elements let the empty result of FindMax be checked as null. The key function
    // dereferences its argument, so it must not be called for an empty list.
    const std::vector<Keyed*> none;
    const auto key = [](Keyed* k) { return k->key; };
    EXPECT_EQ(IListExtension::FindMax(none, key), nullptr);
    EXPECT_EQ(IListExtension::FindMaxIndex(none, key), -1);
    EXPECT_EQ(IListExtension::FindMinIndex(none, key), -1);
    EXPECT_FALSE(IListExtension::FindMaxes(none, key).has_value());
    EXPECT_FALSE(IListExtension::FindMins(none, key).has_value());
}

TEST(IListExtension, FindIndexAndRemoveFirst) {
    std::vector<int> list{4, 2, 4, 8};
    EXPECT_EQ(IListExtension::FindIndex(list, 4), 0);
    EXPECT_EQ(IListExtension::FindIndex(list, 9), -1);
    // Removes only the match at index 0; the second 4 stays.
    IListExtension::RemoveFirst(list, [](int v) { return v == 4; });
    EXPECT_EQ(list, (std::vector<int>{2, 4, 8}));
    IListExtension::RemoveFirst(list, [](int v) { return v == 99; });
    EXPECT_EQ(list, (std::vector<int>{2, 4, 8}));
}

// 9 stands at positions 1 and 3 and 1 at positions 2 and 4, so the expected indices also show that
// the earliest of equal elements wins.
TEST(EnumerableExtensions, IndexSearches) {
    const std::vector<int> values{3, 9, 1, 9, 1};
    const std::vector<int> empty;
    EXPECT_EQ(EnumerableExtensions::IndexOf(values, [](int v) { return v > 5; }), 1);
    EXPECT_EQ(EnumerableExtensions::IndexOf(values, [](int v) { return v > 50; }), -1);
    EXPECT_EQ(EnumerableExtensions::MaxIndex(values), 1);
    EXPECT_EQ(EnumerableExtensions::MinIndex(values), 2);
    EXPECT_EQ(EnumerableExtensions::MaxIndex(empty), -1);
    EXPECT_EQ(EnumerableExtensions::MaxIndex(std::vector<int>{3, 3}), 0);
    // The reversed comparer ranks the smallest number greatest, so MaxIndex finds the 1 at
    // position 2.
    EXPECT_EQ(EnumerableExtensions::MaxIndex(values, [](int a, int b) { return b - a; }), 2);
    EXPECT_EQ(EnumerableExtensions::AsEnumerable(7), std::vector<int>{7});
}

TEST(ArrayUtils, GrowFillAndRemove) {
    ArrayUtils::Array<int> absent;
    ArrayUtils::AddElement(absent, 1);
    EXPECT_EQ(absent, (std::vector<int>{1}));
    ArrayUtils::AddElements(absent, std::vector<int>{2, 3});
    EXPECT_EQ(absent, (std::vector<int>{1, 2, 3}));
    ArrayUtils::Array<int> none;
    ArrayUtils::AddElements(none, std::vector<int>{5});
    EXPECT_EQ(none, (std::vector<int>{5}));

    ArrayUtils::Array<int> five = std::vector<int>{1, 2, 3, 4, 5};
    // Only the first three elements are set; 4 and 5 lie beyond the amount and survive.
    ArrayUtils::Fill(five, 0, 3);
    EXPECT_EQ(five, (std::vector<int>{0, 0, 0, 4, 5}));
    ArrayUtils::Array<int> created;
    ArrayUtils::Fill(created, 7, 3);
    EXPECT_EQ(created, (std::vector<int>{7, 7, 7}));
    // A plain vector selects the other overload. It grows from one element to two, and its old
    // element is overwritten as well.
    std::vector<int> shortOne{1};
    ArrayUtils::Fill(shortOne, 2, 2);
    EXPECT_EQ(shortOne, (std::vector<int>{2, 2}));
    ArrayUtils::Populate(shortOne, 9);
    EXPECT_EQ(shortOne, (std::vector<int>{9, 9}));

    struct {
        std::string name;
        ArrayUtils::Array<int> array;
        int element;
        bool result;
        ArrayUtils::Array<int> after;
    } cases[] = {
        {"every match goes", std::vector<int>{1, 2, 3, 2}, 2, true, std::vector<int>{1, 3}},
        {"nothing to remove is still true", std::vector<int>{1, 2}, 9, true, std::vector<int>{1, 2}},
        {"absent array", std::nullopt, 2, false, std::nullopt},
    };
    // Not const, because RemoveElement rewrites the array in the table.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ArrayUtils::RemoveElement(c.array, c.element), c.result);
        // The absent case must stay absent rather than turn into an empty array.
        EXPECT_EQ(c.array, c.after);
    }
}

// Each comparison has one case that holds and one that does not, with equal operands separating
// the strict tests from the inclusive ones. The casts to 6 and -1 match no case of the switch and
// reach its final false.
TEST(ComparisonUtils, EveryComparison) {
    struct {
        int a, b;
        ComparisonType type;
        bool want;
    } cases[] = {
        {5, 5, ComparisonType::EqualTo, true},
        {5, 6, ComparisonType::EqualTo, false},
        {5, 6, ComparisonType::NotEqualTo, true},
        {5, 5, ComparisonType::NotEqualTo, false},
        {6, 5, ComparisonType::GreaterThan, true},
        {5, 5, ComparisonType::GreaterThan, false},
        {5, 5, ComparisonType::GreaterThanOrEqualTo, true},
        {4, 5, ComparisonType::GreaterThanOrEqualTo, false},
        {4, 5, ComparisonType::LessThan, true},
        {5, 5, ComparisonType::LessThan, false},
        {5, 5, ComparisonType::LessThanOrEqualTo, true},
        {6, 5, ComparisonType::LessThanOrEqualTo, false},
        {5, 5, static_cast<ComparisonType>(6), false},
        {5, 5, static_cast<ComparisonType>(-1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(static_cast<int>(c.type)) + " " +
                     std::to_string(c.b));
        EXPECT_EQ(ComparisonUtils::Compare(c.a, c.b, c.type), c.want);
    }
    EXPECT_TRUE(ComparisonUtils::Compare(2.5f, 1.0f, ComparisonType::GreaterThan));
}

}  // namespace
