// A scripted first session with the built-in content, headless and through the event system:
// the board opens with the first two orders, a merge satisfies the star order, and handing it
// in flies its icons to their counters, pays both models and opens the next star order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "content/ContentRegistration.h"
#include "content/startup/GameStartUp.h"
#include "content/testing/GameRunFixture.h"
#include "content/testing/InstalledBundles.h"
#include "engine/input/Input.h"
#include "engine/io/FileWorker.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/OrderManager.h"
#include "meta/orderviews/OrderTickDisplay.h"
#include "meta/orderviews/OrderView.h"
#include "meta/rewardlets/Rewardlet.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "state/items/ItemIdConstants.h"
#include "state/services/OfflineUserService.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

namespace {

using namespace Halvorn::AssetManagement;

// Plays one order from opening to payment against the running game, with presses and drags on
// screen points instead of calls into the order code. The fixture supplies the input, waiting and
// counting helpers. Control goes from the home screen to the board, through a merge that enables
// the order's button, to the hand-in. Balances are read before the merge and again after the
// hand-in, and the card and icons must be gone at the end.
class OrderRunTest : public GameRunFixture {
  protected:
    OrderRunTest() : GameRunFixture(OSTREL_BUNDLE_DIR) {}
    // Keeps the manager's own sequence, so a comparison with the result checks which place an
    // order takes as well as whether it is open.
    static std::vector<int> OpenOrders(const OrderManager& manager) {
        std::vector<int> ids;
        for (const auto& order : manager.orders) ids.push_back(order->orderItemDescription()->Id());
        return ids;
    }
};

TEST_F(OrderRunTest, AFreshProfileHandsInPimsRopeAndGetsGrannysCupNext) {
    AppLauncher::OnApplicationLoaded();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    ASSERT_TRUE(RunUntil([&] { return Tag("Home.PlayButton") != nullptr; })) << "the home screen";
    // The home screen takes a moment to come in before it takes touches.
    RunUntil([] { return false; }, 60);
    Press(ScreenPoint(*Tag("Home.PlayButton")));
    // The manager is tested for null before its list is read, because polling may start before the
    // board exists. Both services must be present together, which makes the two dereferences after
    // the wait valid.
    ASSERT_TRUE(RunUntil([&] {
        auto* manager = Service<OrderManager>();
        return manager && manager->orders.size() == 2 && Service<BoardDisplay>();
    })) << "the board with its orders";
    OrderManager& manager = *Service<OrderManager>();
    BoardDisplay& board = *Service<BoardDisplay>();
    EXPECT_EQ(OpenOrders(manager), (std::vector<int>{50001, 50002}));
    EXPECT_EQ(manager.orders[0]->customerDescription->name, "CustomerPim");
    EXPECT_EQ(manager.orders[1]->customerDescription->name, "CustomerNell");
    // The cards grow in.
    RunUntil([] { return false; }, 15);
    OrderView* pims = manager.FindOrderView(50001);
    ASSERT_NE(pims, nullptr);
    EXPECT_FALSE(pims->completeButton->interactable());

    // Each pair holds the item's count in the two player models. The starting values are kept so
    // that the later checks compare gains and don't depend on what a new player owns.
    const std::pair<int, int> stars = Held(ItemIdConstants::STAR_CURRENCY_ID);
    const std::pair<int, int> coins = Held(ItemIdConstants::COIN_CURRENCY_ID);
    const std::pair<int, int> experience = Held(ItemIdConstants::LEVEL_ID);

    // One Reed Stalk onto the other: a Reed Bundle, which Pim asks for.
    SlotDisplay* from = board.GetSlotDisplay(GridPosition{2, 8});
    SlotDisplay* to = board.GetSlotDisplay(GridPosition{3, 8});
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    Drag(ScreenPoint(*from), ScreenPoint(*to));
    ASSERT_EQ(to->slot()->itemDescriptionId, 30102) << "merged into a Reed Bundle";
    auto* tick = to->GetComponentInChildren<OrderTickDisplay>(true);
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isShown());
    EXPECT_TRUE(pims->completeButton->interactable());

    // Watches the view across its destruction: the reference turns false once the card is
    // destroyed, which the raw pointer cannot show. It has to be taken while the card still
    // exists.
    const engine::Ref<OrderView> card(pims);
    Press(ScreenPoint(*pims->completeButton));
    std::vector<std::string> targets;
    for (Rewardlet* icon : engine::FindObjectsOfType<Rewardlet>()) {
        engine::Transform* target = icon->targetTransform.Get();
        // An icon without a target or a tag yields "none", so it appears as a mismatch in the list
        // below rather than a null access.
        auto* tag = target ? target->gameObject()->GetComponent<Halvorn::UI::UITag>() : nullptr;
        targets.push_back(tag && !tag->tags.empty() ? tag->tags[0] : "none");
    }
    // The comparison covers the sequence and number of icons, so a second icon for the same reward
    // fails too.
    EXPECT_EQ(targets, (std::vector<std::string>{"Hud.Stars", "Hud.LevelButton", "Hud.Coins"}))
        << "the experience icon flies to the level badge";
    EXPECT_LT(pims->transform()->localScale().x, 1.0f) << "the card shrinks";
    EXPECT_TRUE(to->slot()->isEmpty()) << "the bundle left the board";
    // The balances are checked before the wait for the icons to land, so payment must not depend
    // on the flight. With 10 stars held before, both models must now say 11.
    EXPECT_EQ(Held(ItemIdConstants::STAR_CURRENCY_ID), std::make_pair(stars.first + 1, stars.second + 1));
    EXPECT_EQ(Held(ItemIdConstants::LEVEL_ID), std::make_pair(experience.first + 5, experience.second + 5));
    EXPECT_EQ(Held(ItemIdConstants::COIN_CURRENCY_ID), std::make_pair(coins.first + 5, coins.second + 5));
    EXPECT_EQ(OpenOrders(manager), (std::vector<int>{50002, 50003})) << "Granny's cup takes the star place";
    ASSERT_TRUE(RunUntil([&] { return !card; }, 120)) << "the card goes after its wait";
    ASSERT_TRUE(RunUntil([&] { return engine::FindObjectsOfType<Rewardlet>().empty(); }, 150))
        << "the icons landed";
}

}  // namespace
