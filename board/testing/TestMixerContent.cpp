/*
 * Adds a stackable item and attaches a recharge and a mixer component to it, turning each recipe
 * setup into one recipe generation. The ingredients become resource costs and the mixing time
 * becomes the refill time.
 */
#include "board/testing/TestMixerContent.h"

#include "state/board_api/BoardComponentDescriptions.h"
#include "state/costs/ResourceCostDescription.h"

MixerItemComponentDescription& AddTestMixer(TestProducerContent& producers, int id,
                                            const std::vector<TestMixerRecipe>& recipes) {
    ItemDescription& item =
        producers.board.descriptions.AddStackable(id, "Mixer" + std::to_string(id), 0, true);
    auto recharge = std::make_shared<RechargeableComponentDescription>();
    recharge->id = 3;
    recharge->rechargeWhenEmpty = false;
    recharge->autoCharge = false;
    item.componentDescriptions.push_back(recharge);
    auto mixer = std::make_shared<MixerItemComponentDescription>();
    mixer->id = 4;
    for (const TestMixerRecipe& setup : recipes) {
        RecipeGeneration recipe;
        recipe.capacity = setup.capacity;
        recipe.refillTimeLapse = setup.mixingTime;
        recipe.possibleDrops = {TestProducerContent::Drop({TestBoardContent::A(5)}, 100)};
        // Ingredients {30101, 2} and {30201, 1} become two costs in that order, each naming its
        // item by id.
        for (const auto& [ingredient, count] : setup.ingredients)
            recipe.recipe.costs.push_back(std::make_shared<ResourceCostDescription>(
                DescriptionRef<ItemDescription>::ById(ingredient), count));
        mixer->recipeGenerations.push_back(recipe);
    }
    item.componentDescriptions.push_back(mixer);
    // The item's component list shares ownership of the mixer, so the reference stays usable after
    // the local pointer is gone.
    return *mixer;
}
