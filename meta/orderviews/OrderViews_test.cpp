// The order strip on a running board: cards and their item icons, the complete button and
// the completion sequence, and the ticks on the slots an order would take.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/commands/GestureCommands.h"
#include "board/views/SlotDisplay.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/testing/OrderWorld.h"
#include "meta/orderviews/OrderMergeableOverlayRectTransform.h"
#include "meta/orderviews/OrderMergeableView.h"
#include "meta/orderviews/OrderTemplates.h"
#include "meta/orderviews/OrderTickDisplay.h"
#include "meta/orderviews/OrderView.h"
#include "meta/rewardlets/OrdersRewardletsManager.h"
#include "meta/rewardlets/Rewardlet.h"
#include "state/meta_api/MetaComponentDescriptions.h"
#include "ui/tags/UITagManager.h"

namespace {

// The board strings in the tests write these two items as "A1" and "B1".
const int A1 = TestBoardContent::A(1);
const int B1 = TestBoardContent::B(1);

// Runs real cards from OrderTemplates on a manual clock and records each completion event. A test
// adds its orders and its board first and then calls Open, after which the manager has its orders
// and cards.
class OrderViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OrderTemplates::Register();
        // The first string is the reference that content is asked for, the second the key in the
        // prefab registry. They are equal for the card and the icon but differ for the rewardlet:
        // "Rewardlets/Test" leads to "Test/Rewardlet".
        bundle.AddTemplate(OrderTemplates::kOrderCard, OrderTemplates::kOrderCard);
        bundle.AddTemplate(OrderTemplates::kOrderItemIcon, OrderTemplates::kOrderItemIcon);
        bundle.AddTemplate("Rewardlets/Test", "Test/Rewardlet");
        engine::PrefabRegistry::Register("Test/Rewardlet", [] {
            auto icon = engine::GameObject::CreateDetached("Icon");
            icon->AddComponent<Rewardlet>();
            return icon;
        });
        // The catalog is written once the templates are in the bundle and before the content
        // package is initialized from its root.
        bundle.WriteCatalog();
        ASSERT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(bundle.root()));
        // Points the star item at the test rewardlet, so that a star reward has something to fly
        // off the card.
        auto rewardlets = std::make_shared<RewardletComponentDescription>();
        rewardlets->defaultRewardletRefence = "Rewardlets/Test";
        w.stars->componentDescriptions.push_back(rewardlets);
        w.world.locator.Register(&tags);
        rewardletsManager = engine::GameObject::Create("Rewardlets")->AddComponent<OrdersRewardletsManager>();
        // This manager is created by hand, so its services are handed over here. Registering it
        // afterwards lets OrderView::AssignServices find it.
        rewardletsManager->AssignServices(w.world.locator);
        w.world.locator.Register(rewardletsManager);
        w.world.eventBus.Subscribe<CompleteOrderEventArgs>(this, &OrderViewsTest::OnCompleted);
        w.cardTemplate = OrderTemplates::kOrderCard;
    }
    // The handler is removed first, while the bus is still in use, and the world closes before the
    // UI and the runtime it ran on. The tweens and the prefab registry are static and would carry
    // over into the next test if left as they are.
    void TearDown() override {
        w.world.eventBus.Unsubscribe<CompleteOrderEventArgs>(this, &OrderViewsTest::OnCompleted);
        w.Close();
        ui.reset();
        runtime.reset();
        engine::Tweens::Clear();
        engine::PrefabRegistry::Unregister("Test/Rewardlet");
    }
    void OnCompleted(engine::Object*, const CompleteOrderEventArgs& args) {
        posted.push_back(args.orderItem);
        // The slots are read at the moment of the event and kept as text, because the board may
        // change before the test looks. One emptied slot gives "empty ".
        std::string board;
        for (const Slot* slot : args.slots) board += slot->isEmpty() ? "empty " : "full ";
        slotsWhenPosted.push_back(board);
    }
    void Frames(double seconds) {
        // Time moves in steps of 0.05 s. Since t is a running sum, rounding can add one step, so
        // tests should keep their limits more than a step away from the time they ask for.
        for (double t = 0; t < seconds; t += 0.05) runtime->Step(0.05);
    }
    // The index is the place in orderViews, which can differ from the card's place in the strip,
    // and it must be in range.
    OrderView* Card(int index) { return w.manager->orderViews[static_cast<std::size_t>(index)].Get(); }
    // Ticks on every slot of the shown board, as the slot views carry them.
    std::vector<OrderTickDisplay*> Ticks(BoardScene& scene) {
        std::vector<OrderTickDisplay*> ticks;
        for (const auto& slot : scene.board().slots()) {
            engine::GameObject* object = engine::GameObject::Create("Tick");
            auto* tick = object->AddComponent<OrderTickDisplay>();
            tick->graphic = object->AddComponent<engine::Image>();
            // From here on the tick hears its slot's targets, but not ones set earlier.
            tick->SetObjectToConsume(slot.get());
            ticks.push_back(tick);
        }
        return ticks;
    }
    static std::string Shown(const std::vector<OrderTickDisplay*>& ticks) {
        // One character per slot, row by row: on a board three wide, column 1 of row 1 is
        // character 1 * 3 + 1 = 4, counted from 0.
        std::string shown;
        for (const OrderTickDisplay* tick : ticks) shown += tick->isShown() ? "v" : ".";
        return shown;
    }

    // Members are built in this order, so the runtime exists before the UI that takes it and
    // before the world.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    std::unique_ptr<engine::UiRuntime> ui = std::make_unique<engine::UiRuntime>(*runtime);
    Halvorn::AssetManagement::testing::TempBundle bundle;
    Halvorn::UI::UITagManager tags;
    OrderWorld w;
    OrdersRewardletsManager* rewardletsManager = nullptr;
    std::vector<std::shared_ptr<OrderItem>> posted;
    std::vector<std::string> slotsWhenPosted;
};

TEST_F(OrderViewsTest, EachOrderHasACardThatGrowsInAndEnablesItsButtonWhileTheBoardHoldsTheItems) {
    w.AddOrder({.id = 50015, .mergeables = {{A1}}, .priority = 2, .isUnique = true});
    w.AddOrder({.id = 50016, .mergeables = {{B1}}, .priority = 1, .isUnique = true});
    w.AddBoard({"A1 . .", ". . ."}, 2, 0, 0);
    w.Open();
    ASSERT_EQ(w.manager->orderViews.size(), 2u);
    ASSERT_EQ(w.strip->childCount(), 2);
    // The board holds an A1 but no B1, so only the first order can be handed in.
    EXPECT_TRUE(Card(0)->completeButton->interactable());
    EXPECT_FALSE(Card(1)->completeButton->interactable());
    // No frame has run yet, so the card is still at the scale Initialize set.
    EXPECT_EQ(Card(0)->transform()->localScale().x, 0) << "starts at scale 0";
    // Twice the 0.25 s a card takes to grow.
    Frames(0.5);
    EXPECT_FLOAT_EQ(Card(0)->transform()->localScale().x, 1);
    EXPECT_EQ(Card(0)->debugLabel, nullptr);
    EXPECT_EQ(Card(0)->rewardCountLabel->text(), "1");

    // A B1 arrives: the second card's order is satisfied and sorts first.
    w.scene->Command<CreateSlotItemCommand>().Run(&w.scene->slot(1, 1), B1, nullptr, nullptr);
    EXPECT_TRUE(Card(1)->completeButton->interactable());
    EXPECT_EQ(Card(1)->gameObject()->GetSiblingIndex(), 1) << "ties keep their order";
    // The second B1 lifts that order's completion to 2 against 1 for the A1 order, so its card
    // moves to the front of the strip. It remains Card(1), because orderViews keeps its order.
    w.scene->Command<CreateSlotItemCommand>().Run(&w.scene->slot(2, 1), B1, nullptr, nullptr);
    EXPECT_EQ(Card(1)->gameObject()->GetSiblingIndex(), 0) << "two B1: completion 2, first";
    EXPECT_EQ(w.manager->FindOrderView(50016), Card(1));
}

TEST_F(OrderViewsTest, ACardShowsOneIconPerAskedUnitWithItsCheckMarkOnceTheBoardHoldsThatMany) {
    w.AddOrder({.id = 50015, .mergeables = {{A1}, {B1}}, .minMergeables = 2, .maxMergeables = 2});
    w.AddBoard({"A1 B1 .", ". . ."}, 0, 0, 0);
    w.Open();
    // The order is built by hand to fix how many of each item it asks for.
    auto order =
        std::make_shared<OrderItem>(w.world.descriptions.FindDescription<OrderItemDescription>(50015));
    order->owner = &w.world.live();
    // Needed by the card too: the order has no rewards, and Initialize rolls them from the board
    // item.
    order->boardItem = w.scene->boardItem;
    const auto& candidates = order->orderItemDescription()->mergeables;
    // The second argument is the required count: two A1 and one B1 make three icons.
    order->mergeables = {std::make_shared<OrderMergeable>(candidates[0].get(), 2),
                         std::make_shared<OrderMergeable>(candidates[1].get(), 1)};
    // Instantiating through the locator gives the card its services, without which Initialize
    // would make no icons.
    OrderView* card = ServiceLocatorExtensions::Instantiate<OrderView>(
        w.world.locator, Halvorn::AssetManagement::AssetReference(OrderTemplates::kOrderCard),
        w.strip->transform());
    card->Initialize(order);
    ASSERT_EQ(card->orderMergeableViews.size(), 3u);
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(card->FindMergeableView(i)->id);
    // Unit numbers start again at 1 for the second item.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(card->FindMergeableView(3), nullptr);
    // Check marks stay hidden until a completion update arrives, so one is forced. With one A1
    // held, 1 >= 1 shows the first mark and 1 >= 2 leaves the second hidden.
    order->RefreshOrderCompletion();
    EXPECT_TRUE(card->FindMergeableView(0)->checkmarkObject->activeSelf());
    EXPECT_FALSE(card->FindMergeableView(1)->checkmarkObject->activeSelf()) << "one A1 of two";
    EXPECT_TRUE(card->FindMergeableView(2)->checkmarkObject->activeSelf());
    // One of the two A1 is still missing, even though the B1 is there.
    EXPECT_FALSE(card->completeButton->interactable());
}

TEST_F(OrderViewsTest, HandingInAnOrderTakesItsItemsPaysOnceAnnouncesItAndTheCardGoesAfterItsWait) {
    w.AddOrder({.id = 50011,
                .star = true,
                .mergeables = {{A1}},
                .isNonRepeatable = true,
                .rewards = {{OrderWorld::kExperience, 5}}});
    w.AddOrder({.id = 50012, .star = true, .mergeables = {{B1}}, .priority = -1});
    // Two A1 for an order asking one: still satisfied after it took one.
    w.AddBoard({"A1 A1 B1", ". . ."}, 0, 1, 2);
    w.Open();
    ASSERT_EQ(w.manager->orders.size(), 1u);
    OrderView* card = Card(0);
    // The card is destroyed during this test; the Ref shows that, while the raw pointer must not
    // be used afterwards.
    const engine::Ref<OrderView> alive(card);
    // Shares the order so that it can be compared with the posted one after the card has let go of
    // it.
    const std::shared_ptr<OrderItem> order = card->orderItem;
    ASSERT_TRUE(card->completeButton->interactable());

    card->completeButton->RaiseClick();
    // An A1 is still on the board, so the order still counts as satisfied and the empty slot alone
    // would not stop a second payment.
    card->completeButton->RaiseClick();
    ASSERT_EQ(posted.size(), 1u) << "a second press completes nothing";
    EXPECT_EQ(posted[0], order);
    EXPECT_EQ(slotsWhenPosted[0], "empty ") << "the items left the board before the announcement";
    EXPECT_EQ(w.world.live().GetItemCount(*w.stars), 1);
    EXPECT_EQ(w.world.live().GetItemCount(*w.experience), 5);
    EXPECT_EQ(w.world.Differences(), "") << "paid once on each model";
    EXPECT_EQ(w.scene->Disagreements(), "");
    // Off despite the remaining A1, because the card is completed.
    EXPECT_FALSE(card->completeButton->interactable());
    ASSERT_EQ(w.manager->orders.size(), 1u);
    EXPECT_EQ(w.manager->orders[0]->orderItemDescription()->Id(), 50012) << "replaced";
    EXPECT_EQ(w.manager->FindOrderView(50011), nullptr) << "a completed card is not found";
    EXPECT_EQ(rewardletsManager->rewardlets().size(), 0u) << "played and forgotten";

    // 0.5 s falls short of the card's 0.6 s wait, and the further 0.2 s below takes it past.
    Frames(0.5);
    EXPECT_TRUE(alive) << "waits 0.6 s";
    Frames(0.2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(w.manager->FindOrderView(50011), nullptr);
}

TEST_F(OrderViewsTest, ATickMovesToTheNextMatchingSlotWhenTheItemItMarkedIsMergedAway) {
    w.AddOrder({.id = 50015, .mergeables = {{A1}}, .isUnique = true});
    w.AddBoard({"A1 A1 A1", ". . ."}, 1, 0, 0);
    std::vector<OrderTickDisplay*> ticks;
    // The ticks are made inside Open's callback, so that they already listen when the order first
    // targets a slot.
    w.Open([&](BoardScene& scene) { ticks = Ticks(scene); });
    EXPECT_EQ(Shown(ticks), "v.....") << "the order takes the first A1";
    // Dropping the first A1 on the second leaves slot 0 empty and an A2 in slot 1, so slot 2 holds
    // the one A1 left.
    w.scene->Drop(0, 0, 1, 0);
    EXPECT_EQ(Shown(ticks), "..v...") << "merged into an A2: the last A1 is the one now";
    // Column 1 of row 1 is character 4 of the string.
    w.scene->Drop(2, 0, 1, 1);
    EXPECT_EQ(Shown(ticks), "....v.") << "moved along with its item";
    // With the last A1 gone the order has no slot to target, so no tick comes back.
    w.scene->Command<DestroySlotItemCommand>().Run(&w.scene->slot(1, 1), nullptr, nullptr);
    EXPECT_EQ(Shown(ticks), "......");
}

TEST_F(OrderViewsTest, ATutorialOverlayFollowsAnItemIconOfTheOrdersCardAndPassesItsClickOn) {
    w.AddOrder({.id = 50001, .mergeables = {{A1}}, .isNonRepeatable = true});
    w.AddOrder({.id = 50015, .mergeables = {{B1}}, .priority = -1});
    w.AddBoard({"A1 . .", ". . ."}, 1, 0, 0);
    w.Open();
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("Overlay");
    auto* overlay = object->AddComponent<OrderMergeableOverlayRectTransform>();
    // The overlay is added directly to an object, so it gets its services by hand; otherwise it
    // would find no target.
    overlay->AssignServices(w.world.locator);
    overlay->orderDescription = DescriptionRef<OrderItemDescription>::ById(50001);
    int clicks = 0;
    // Counts the overlay's own event, which fires apart from the submit passed on to the icon.
    overlay->clickedEvent.Add(overlay,
                              std::function<void(engine::Component&)>([&](engine::Component&) { ++clicks; }));
    ASSERT_NE(Card(0)->FindMergeableView(0), nullptr);
    EXPECT_EQ(overlay->targetTransform(), Card(0)->FindMergeableView(0)->transform());
    engine::PointerEventData click;
    overlay->OnPointerClick(click);
    EXPECT_EQ(clicks, 1);

    // Handed in: the card of the completed order is not a target any more.
    Card(0)->TryCompleteOrder();
    // One second is past the 0.6 s wait, so the completed card has been destroyed by now.
    Frames(1.0);
    // A new overlay has to search from scratch, so the result cannot come from a target the first
    // one found earlier.
    auto* again = engine::GameObject::Create<engine::RectTransform>("Again")
                      ->AddComponent<OrderMergeableOverlayRectTransform>();
    again->AssignServices(w.world.locator);
    again->orderDescription = DescriptionRef<OrderItemDescription>::ById(50001);
    // Order 50001 is not repeatable, so no new card for it takes the old one's place.
    EXPECT_EQ(again->targetTransform(), nullptr);
}

}  // namespace
