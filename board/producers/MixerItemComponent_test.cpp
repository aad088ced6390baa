// The mixer model: which dropped items its recipe takes and in what order, the draw of the next
// recipe without repeats, and what its save record keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/testing/TestMixerContent.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "foundation/util/Exceptions.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"

namespace {

constexpr int kMixer = 31031;

// Creates mixers without a board screen, so the tests call the model directly. C++ initialises the
// members in the order they are declared, and later ones use earlier ones: the mixer's description
// needs the producers and the three item ids.
struct MixerTest : ::testing::Test {
    TestItemDescriptions descriptions;
    ScopedHeldDescriptions held{descriptions};
    TestBoardContent board{descriptions};
    TestProducerContent producers{board};
    // Recipe 0: B1 and B2; recipe 1 (a cup and two wax blocks): A1 and 2 x B1; recipes 2, 3 alike.
    const int cup = TestBoardContent::A(1), wax = TestBoardContent::B(1), twine = TestBoardContent::B(2);
    MixerItemComponentDescription& description = AddTestMixer(
        producers, kMixer, {{{{twine, 1}, {wax, 1}}}, {{{cup, 1}, {wax, 2}}}, {{{cup, 2}}}, {{{twine, 2}}}});
    LocalUser user{&descriptions, nullptr, nullptr};

    // A mixer item set up (on recipe 0), then moved to a recipe.
    std::pair<std::shared_ptr<BaseItem>, MixerItemComponent*> NewMixer(int recipe = 0) {
        // The item is returned with the component because the mixer is a plain pointer into it;
        // callers must keep the item alive.
        auto item = user.CreateItem(board.Item(kMixer));
        auto* mixer = item->FindComponent<MixerItemComponent>();
        mixer->Set(item->FindComponent<StackableComponent>(), item->FindComponent<RechargeableComponent>());
        // Assigned directly, so no draw takes place and the list of used recipes stays empty.
        mixer->currentGenerationIndex = recipe;
        return {item, mixer};
    }
};

// All cases run on recipe 1, one cup and two wax blocks. A refused unit must not spoil what was
// already given, but it does not complete the recipe either: three wax blocks leave the cup
// missing.
TEST_F(MixerTest, TheRecipeTakesEachIngredientUpToItsCountInAnyOrder) {
    struct {
        std::string name;
        std::vector<int> drops;
        std::vector<bool> taken;
        bool complete;
    } cases[] = {
        {"cup first", {cup, wax, wax}, {true, true, true}, true},
        {"wax first", {wax, cup, wax}, {true, true, true}, true},
        {"a third wax", {wax, wax, wax}, {true, true, false}, false},
        {"a second cup", {cup, cup, wax}, {true, false, true}, false},
        {"not an ingredient", {twine, cup}, {false, true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [item, mixer] = NewMixer(1);
        int updates = 0;
        mixer->ingredientsUpdated.Add([&](MixerItemComponent&) { ++updates; });
        std::vector<bool> taken;
        for (const int drop : c.drops) taken.push_back(mixer->TryAddIngredient(drop));
        EXPECT_EQ(taken, c.taken);
        // Only accepted units may raise the event, so the number of updates equals the number of
        // true results.
        EXPECT_EQ(updates, static_cast<int>(std::count(taken.begin(), taken.end(), true)));
        EXPECT_EQ(mixer->AllIngredientsWereAdded(), c.complete);
    }
}

// Runs over 40 fixed seeds, so the random draws are the same in every run.
TEST_F(MixerTest, EachPassDrawsEveryRecipeOnceAndRecipeZeroMayComeFirst) {
    bool zeroFirst = false;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::ScopedRandomSource source(std::make_shared<engine::SeededRandom>(seed));
        auto [item, mixer] = NewMixer();
        EXPECT_TRUE(mixer->generationsSetIndex().empty()) << "the set-up on recipe 0 is not recorded";
        std::set<int> drawn;
        // Four draws from four recipes fill the set only if none repeats.
        for (int draw = 0; draw < 4; ++draw) {
            mixer->SetNextGeneration();
            drawn.insert(mixer->currentGenerationIndex);
            if (draw == 0 && mixer->currentGenerationIndex == 0)
                zeroFirst = true;
        }
        EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
        // The list holds all four recipes by now, so this draw clears it first and then records
        // just its own.
        mixer->SetNextGeneration();
        EXPECT_EQ(mixer->generationsSetIndex(), std::vector<int>{mixer->currentGenerationIndex})
            << "the fifth draw starts a new pass";
        EXPECT_EQ(item->FindComponent<StackableComponent>()->maxCount(), 2);
    }
    // Needs just one seed to draw recipe 0 first. It would fail if the set-up recipe were recorded
    // as used, since the first pass could then not offer it.
    EXPECT_TRUE(zeroFirst);
}

TEST_F(MixerTest, ASavedMixerStillCountsTheIngredientsGivenBefore) {
    auto [item, mixer] = NewMixer(1);
    ASSERT_TRUE(mixer->TryAddIngredient(wax));
    ASSERT_TRUE(mixer->TryAddIngredient(cup));
    // Puts an entry into the list of used recipes so that the record has one to carry. The mixer
    // has no stock, so the draw keeps the ingredients, and the next line returns to the recipe
    // they belong to.
    mixer->SetNextGeneration();
    mixer->currentGenerationIndex = 1;
    const auto node = mixer->ToNode();

    // Starts on recipe 3, so that index 1 can only come from the record.
    auto [restoredItem, restored] = NewMixer(3);
    restored->FromNode(*node);
    EXPECT_EQ(restored->currentGenerationIndex, 1);
    EXPECT_EQ(restored->generationsSetIndex(), mixer->generationsSetIndex());
    // The record holds one cup and one wax block: the cup is at its limit, and the wax has room
    // for exactly one more.
    EXPECT_FALSE(restored->TryAddIngredient(cup));
    EXPECT_TRUE(restored->TryAddIngredient(wax));
    EXPECT_FALSE(restored->TryAddIngredient(wax));
    EXPECT_TRUE(restored->AllIngredientsWereAdded());
    EXPECT_THROW(restored->FromNode(ProducerItemComponentNode{}), Halvorn::InvalidCastException);
}

// Twine and wax stay in the mixer's list after the switch, but recipe 2 asks for cups alone, so
// none of them is reported and the cup's counter starts at 0.
TEST_F(MixerTest, IngredientsOfAnotherRecipeAreNotCounted) {
    auto [item, mixer] = NewMixer(0);
    ASSERT_TRUE(mixer->TryAddIngredient(twine));
    ASSERT_TRUE(mixer->TryAddIngredient(wax));
    mixer->currentGenerationIndex = 2;
    EXPECT_TRUE(mixer->ingredientsAdded().empty());
    EXPECT_FALSE(mixer->AllIngredientsWereAdded());
    const auto counter = mixer->CreateResourceCost(*mixer->GetCostDescription(cup));
    EXPECT_EQ(counter.count, 0);
}

TEST_F(MixerTest, FillingAndEmptyingTheStockForgetTheIngredients) {
    auto [item, mixer] = NewMixer(0);
    ASSERT_TRUE(mixer->TryAddIngredient(twine));
    int updates = 0;
    // Subscribed after the first unit was given, so the one update counted below comes from
    // GenerationFilled.
    mixer->ingredientsUpdated.Add([&](MixerItemComponent&) { ++updates; });
    mixer->GenerationFilled();
    EXPECT_TRUE(mixer->ingredientsAddedIdsDictionary().empty());
    EXPECT_EQ(updates, 1);
    // Gives a new unit, as the list is empty by now and the next call would otherwise have nothing
    // to clear.
    ASSERT_TRUE(mixer->TryAddIngredient(twine));
    mixer->OnGenerationEmpty();
    EXPECT_TRUE(mixer->ingredientsAddedIdsDictionary().empty());
}

// Covers both guards against a mixer without recipes: the description reports a problem, and a
// draw on the live mixer logs an error and unsets the generation instead of reading a recipe that
// does not exist.
TEST_F(MixerTest, AMixerWithoutRecipesIsRefusedAndStopsWhenAskedToDraw) {
    auto& empty = AddTestMixer(producers, kMixer + 1, {});
    EXPECT_NE(empty.Problem(), "");
    EXPECT_EQ(description.Problem(), "");
    auto item = user.CreateItem(board.Item(kMixer + 1));
    auto* mixer = item->FindComponent<MixerItemComponent>();
    mixer->Set(item->FindComponent<StackableComponent>(), item->FindComponent<RechargeableComponent>());
    engine::LogCapture log;
    // Keeps the expected error off the console; the capture still receives it. The console is
    // switched on again right after the draw, because the setting is global.
    engine::Log::SetConsoleEnabled(false);
    mixer->SetNextGeneration();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without recipes"));
    // A duration of 0 shows that no recharge is left to run after the generation was unset.
    EXPECT_EQ(item->FindComponent<RechargeableComponent>()->rechargeDuration, 0);
}

}  // namespace
