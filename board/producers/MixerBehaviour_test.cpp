// A mixer on a board screen: ingredients dropped on it in any order, the refusals that turn a
// drop into a move, the mixing time on the game clock and the taps that produce; the recipe view
// with its counters; the save record after each mix.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/producers/MixerBehaviour.h"
#include "board/producers/ProducerBehaviourController.h"
#include "board/producers/RecipeDisplay.h"
#include "board/recharges/RechargeableComponentController.h"
#include "board/testing/BoardScreenFixture.h"
#include "board/testing/ManualGameClock.h"
#include "board/testing/TestMixerContent.h"
#include "board/views/BoardItemDisplay.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Text.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDescriptionGroupDisplay.h"

namespace {

constexpr int kMixer = 31031;
constexpr const char* kIngredientTemplate = "Tests/Mixer/Ingredient";
constexpr const char* kTestPart = "Tests/MixerParts";

// Sets up a board with one mixer at (1, 1), a clock moved by hand and the recharge controller that
// times the mixing. The helpers read the live mixer, its recipe view and the saved record
// separately, so a test can compare all three.
struct MixerBoardTest : BoardScreenFixture {
    TestProducerContent producers{content};
    const int cup = TestBoardContent::A(1), wax = TestBoardContent::B(1), twine = TestBoardContent::B(2);
    ManualGameClock clock;
    RechargeableComponentController recharges;

    MixerBoardTest() {
        // Recipe 0: twine and wax, 120 s; recipe 1: a cup and two wax blocks.
        AddTestMixer(producers, kMixer, {{{{twine, 1}, {wax, 1}}, 2, 120}, {{{cup, 1}, {wax, 2}}, 2, 240}});
        // The clock goes into the locator before AssignServices, so it is already there when the
        // controller is given its services.
        world.locator.Register(&clock);
        recharges.AssignServices(world.locator);
        recharges.OnUserReady(world.accountManager.localUser);
        world.locator.Register(&recharges);
        // Each ingredient view needs the Text child, because Counters reads its number from there.
        engine::PrefabRegistry::Register(kIngredientTemplate, [] {
            auto view = engine::GameObject::CreateDetached<engine::RectTransform>("Ingredient");
            view->AddComponent<ItemDescriptionDisplay>();
            engine::GameObject::Create<engine::RectTransform>("Counter", view.get())
                ->AddComponent<engine::Text>();
            return view;
        });
        // The producer's controller and the recipe view on the item view, as the board's templates
        // put them.
        SlotViewTemplate::AddPart(kTestPart, [](SlotViewTemplate::Parts& parts) {
            engine::UiNode producer = parts.item.Child("Producer");
            producer.object()->AddComponent<ProducerBehaviourController>()->slotDisplay = parts.slotDisplay;
            engine::UiNode recipe = parts.item.Child("Recipe");
            auto* display = recipe.object()->AddComponent<RecipeDisplay>();
            auto* group = recipe.Child("Ingredients").object()->AddComponent<ItemDescriptionGroupDisplay>();
            group->itemDisplayTemplate = kIngredientTemplate;
            display->itemDescriptionGroupDisplay = group;
        });
        // Columns are x and rows are y: the twine lies at (0, 0), wax at (1, 0) and (2, 0), the
        // cup at (0, 2). Slot (1, 1) is empty and takes the mixer. The template and the view part
        // are registered before Open, which brings up the screen that uses them.
        content.AddBoard({"B2 B1 B1 .", ". . . .", "A1 . . ."});
        Open();
        world.validation->GetCommand<CreateSlotItemCommand>().Run(&slot(1, 1), kMixer, nullptr, nullptr);
        Frame();
    }
    ~MixerBoardTest() override {
        // The view part and the prefab are registered statically and would otherwise carry over
        // into later tests. The clock and the controller are members of this fixture and are
        // destroyed before the base class's world, so the locator must let go of them here.
        SlotViewTemplate::RemovePart(kTestPart);
        engine::PrefabRegistry::Unregister(kIngredientTemplate);
        world.locator.Unregister(&recharges);
        world.locator.Unregister(&clock);
    }
    MixerItemComponent* Mixer(GridPosition at = {1, 1}) {
        return slot(at.x, at.y).item->FindComponent<MixerItemComponent>();
    }
    int Stock(GridPosition at) { return Mixer(at)->stackableComponent->count(); }
    // A refused drop moves the mixer, so it is searched by its description id; (-1, -1) means it
    // is on no slot.
    GridPosition MixerPosition() const {
        for (const auto& candidate : display->board()->slots())
            if (candidate->itemDescriptionId == kMixer)
                return candidate->position;
        return {-1, -1};
    }
    // The recipe view's counters, "" while it is hidden.
    std::string Counters() {
        auto* recipe = view(1, 1)->GetComponentInChildren<RecipeDisplay>(true);
        if (!recipe || !recipe->gameObject()->activeSelf())
            return "";
        std::string counters;
        for (ItemDescriptionDisplay* ingredient : recipe->itemDescriptionGroupDisplay->displays())
            counters += (counters.empty() ? "" : " ") +
                        ingredient->GetComponentInChildren<engine::Text>(true)->text();
        return counters;
    }
    void Play(double seconds) {
        // Adding 0.5 rounds to the nearest step, so 121 s gives 1210 steps even if the product is
        // slightly off. Clock and scene advance together in steps of 0.1 s, which lets the scene
        // see the timer end.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            clock.Advance(0.1);
            runtime->Step(0.1);
        }
    }
    // The mixer's saved ingredients, "id:count" each.
    std::string SavedIngredients() {
        // Reads the save rather than the live mixer. The record is a map, so ids come out in
        // ascending order, each entry followed by a space.
        auto node = LocalUserNodeExtensions::FindItemByUid(world.save(), slot(1, 1).itemUid);
        auto mixer = node ? ItemNodeExtensions::FindComponent<MixerItemComponentNode>(*node) : nullptr;
        if (!mixer)
            return "(none)";
        std::string text;
        for (const auto& [id, count] : mixer->ingredientsAdded)
            text += std::to_string(id) + ":" + std::to_string(count) + " ";
        return text;
    }
};

// Follows recipe 0 through its whole life: two drops fill it, mixing runs 120 s, and taps then
// take from the stock. In between, a drop during mixing and one on a filled mixer must both end as
// moves.
TEST_F(MixerBoardTest, DroppedIngredientsMixTheRecipeThatThenProducesByTaps) {
    ASSERT_NE(view(1, 1)->GetComponentInChildren<MixerBehaviour>(true), nullptr);
    EXPECT_EQ(Counters(), "0/1 0/1");
    Drag(0, 0, 1, 1);
    Frame();
    EXPECT_EQ(idAt(0, 0), ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID) << "the twine went into the mixer";
    // Counters follow the order of the recipe, which names the twine before the wax.
    EXPECT_EQ(Counters(), "1/1 0/1");
    EXPECT_EQ(SavedIngredients(), std::to_string(twine) + ":1 ");
    EXPECT_EQ(world.Differences(), "");

    // The second ingredient completes the recipe, and the ingredientsUpdated event alone starts
    // the mixing; the test makes no call for it.
    Drag(1, 0, 1, 1);
    Frame();
    EXPECT_EQ(idAt(1, 0), ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
    EXPECT_EQ(Counters(), "") << "a complete recipe hides the view";
    std::shared_ptr<Appointment> timer;
    EXPECT_TRUE(Mixer()->TryGetAppointment(clock.now, timer)) << "the mixing time runs";

    // While mixing, a drop is a move: the wax takes the mixer's slot and pushes it aside.
    Drag(2, 0, 1, 1);
    Frame();
    EXPECT_EQ(idAt(1, 1), wax);
    // The wax now holds (1, 1), so the mixer has to be found again before it is asked for its
    // timer.
    GridPosition at = MixerPosition();
    EXPECT_TRUE(Mixer(at)->TryGetAppointment(clock.now, timer)) << "still mixing";

    // One second more than the 120 s of recipe 0, so the timer has surely ended.
    Play(121);
    EXPECT_EQ(Stock(at), 2) << "the mixed recipe gives two units";
    // Holding products, the mixer refuses ingredients too.
    Drag(1, 1, at.x, at.y);
    Frame();
    EXPECT_EQ(idAt(at.x, at.y), wax);
    // The refused wax took the mixer's slot again, so its position changes a second time.
    at = MixerPosition();
    EXPECT_EQ(Stock(at), 2);

    // Producing needs a tap on a selected slot: the first tap selects the mixer and the second
    // takes one unit, which is why two taps lower the stock from 2 to 1.
    Tap(at.x, at.y);
    Frame();
    Tap(at.x, at.y);
    Frame();
    EXPECT_EQ(Stock(at), 1);
    EXPECT_EQ(world.live().FindItems(TestBoardContent::A(5)).size(), 1u) << "one produced item";
    EXPECT_EQ(world.Differences(), "");
}

// Recipe 1 does ask for a cup, but ingredients are judged by the current recipe alone, so the drop
// falls back to a move and the cup stays on the board.
TEST_F(MixerBoardTest, ANonIngredientIsMovedNotMixed) {
    Drag(0, 2, 1, 1);
    Frame();
    EXPECT_EQ(idAt(1, 1), cup) << "the cup is no ingredient of recipe 0: it swaps with the mixer";
    EXPECT_TRUE(world.live().FindItems(cup).size() == 1);
}

TEST_F(MixerBoardTest, TheRecipeViewCountsTheUnitsGivenOfEach) {
    // Sets recipe 1 directly instead of drawing it, as the draw is random. No frame runs after the
    // wax is added, so the counters must be refreshed during TryAddIngredient itself. One of two
    // wax blocks shows as 1/2.
    Mixer()->currentGenerationIndex = 1;
    ASSERT_TRUE(Mixer()->TryAddIngredient(wax));
    EXPECT_EQ(Counters(), "0/1 1/2");
}

}  // namespace
