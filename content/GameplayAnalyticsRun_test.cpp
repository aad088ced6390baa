// A scripted board session on the built-in main board, headless and through the game's own
// commands and the event system: enter, generate, merge, hand in an order, stash, take back,
// mix, use a consumable, sell and leave. The analytics that leave the game tell the story.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/commands/BoardFeatureCommands.h"
#include "board/commands/SlotItemCommands.h"
#include "board/inventory/InventoryItem.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "board/inventory/views/InventoryDisplay.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "content/testing/GameRunFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "foundation/json/Json.h"
#include "meta/orders/OrderManager.h"
#include "meta/orderviews/OrderView.h"
#include "shell/main/AppLauncher.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemIdConstants.h"

namespace {

// What went out: each event's name and wire parameters as the platforms get them.
struct SentEvent {
    // Both fields are filled while the event is being sent, so later changes on the board don't
    // alter what the checks read.
    std::string name;
    Halvorn::MiniJSON::JsonObject params;
    // Returns the value as JSON text: strings keep their quotes and numbers have none, which is
    // why the expectations below look like "Regular" in quotes but a bare 50001. An absent key
    // gives missing without quotes, which can't be confused with a string value.
    std::string Text(const char* key) const {
        const auto* value = params.Find(key);
        return value ? Halvorn::MiniJSON::Json::Serialize(*value) : "missing";
    }
};

class GameplayAnalyticsRunTest : public GameRunFixture {
  protected:
    GameplayAnalyticsRunTest() : GameRunFixture(OSTREL_BUNDLE_DIR) {}

    // Needs a launched game, as the suite comes from the launcher. Events sent before this call
    // are not recorded.
    void Listen() {
        AnalyticsSuite* suite = AppLauncher::instance()->analyticsSuite();
        ASSERT_NE(suite, nullptr);
        // Subscribed after the account's analytics, so the standing parameters are on.
        suite->AnalyticsEventSendingEvent.Add(
            [this](AnalyticsEvent& event) {
                sent.push_back({std::string(engine::EnumMemberName(event.eventName)), event.eventParams()});
            },
            this);
    }
    std::string Names(std::size_t from = 0) const {
        std::string names;
        for (std::size_t i = from; i < sent.size(); ++i) names += (names.empty() ? "" : " ") + sent[i].name;
        return names;
    }
    // Searches from the newest event back and gives null if there is none, so it can serve as a
    // wait condition. The pointer goes into sent and may dangle as soon as another event is added.
    const SentEvent* Last(const std::string& name) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }
    IValidationService& Commands() { return *Service<IValidationService>(); }
    // The condition is never true, so this runs the full number of frames and the result of
    // RunUntil is of no interest. Input and commands get time to take effect this way.
    void Settle(int frames = 20) {
        RunUntil([] { return false; }, frames);
    }
    // Sets up an item through the game's create command. Items placed like this don't appear in
    // the move log and don't count as generated, which the exit figures rely on.
    void Place(BoardDisplay& board, int x, int y, int id) {
        Commands().GetCommand<CreateSlotItemCommand>().Run(board.board()->GetSlot(x, y), id, nullptr,
                                                           nullptr);
    }

    // In order of sending; the checks at the end address events by their index here.
    std::vector<SentEvent> sent;
};

TEST_F(GameplayAnalyticsRunTest, ABoardSessionThroughTheGamesCommandsReportsEveryStepWithTheBoardsState) {
    AppLauncher::OnApplicationLoaded();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    // The user is awaited along with the button, because the user's id is read below.
    ASSERT_TRUE(RunUntil([&] { return Tag("Home.PlayButton") != nullptr && Controller().localUser(); }));
    Settle(60);
    // Listening begins after start-up has settled and before Play is pressed, so that press is the
    // first event recorded.
    Listen();
    const std::string userId = Controller().localUser()->userId;

    // Enter.
    Press(ScreenPoint(*Tag("Home.PlayButton")));
    // Both services are dereferenced right after this, so the test has to stop here if the board
    // doesn't come up.
    ASSERT_TRUE(RunUntil([&] { return Service<BoardDisplay>() && Service<OrderManager>(); })) << "the board";
    Settle(30);
    // These references belong to the open board. After the Home button is pressed the test reads
    // recorded events and no longer touches them.
    BoardDisplay& board = *Service<BoardDisplay>();
    OrderManager& orders = *Service<OrderManager>();
    const std::size_t joined = sent.size();

    // Generate: the first tap selects the Reed Bed, the second produces.
    SlotDisplay& bed = *board.GetSlotDisplay(GridPosition{2, 6});
    Press(ScreenPoint(bed));
    Press(ScreenPoint(bed));
    Settle();
    // Merge two Reed Stalks into the Reed Bundle Pim asks for, and hand it in.
    Drag(ScreenPoint(*board.GetSlotDisplay(GridPosition{2, 8})),
         ScreenPoint(*board.GetSlotDisplay(GridPosition{3, 8})));
    // The merge has to be finished before the order is handed in, since the order takes the Reed
    // Bundle it leaves at column 3, row 8.
    Settle();
    OrderView* pims = orders.FindOrderView(50001);
    ASSERT_NE(pims, nullptr);
    Press(ScreenPoint(*pims->completeButton));
    Settle(60);

    // Stash a Reed Stalk in the storage chest (unlocked as the tutorial does), then take it back.
    Commands().GetCommand<UnlockInventoryCommand>().Run(nullptr, nullptr, false);
    Settle();
    auto* chest = Tag("Board.InventoryButton")->gameObject()->GetComponent<InventoryDisplay>();
    ASSERT_NE(chest, nullptr);
    Place(board, 0, 5, 30101);
    Settle();
    // Read before the drag: stashing takes the stalk out of this slot, and the take-back below
    // names the item by its uid.
    const int stalkUid = board.board()->GetSlot(0, 5)->itemUid;
    Drag(ScreenPoint(*board.GetSlotDisplay(GridPosition{0, 5})), ScreenPoint(*chest));
    Settle();
    // Stops the test if the drop missed the chest, as there would be nothing to take back.
    ASSERT_EQ(chest->objectToConsume()->Count(), 1) << "stored";
    // The stalk doesn't go back to where it came from: the move log has it leave 0,5 and return at
    // 1,8.
    Commands().GetCommand<RemoveFromInventoryCommand>().Run(stalkUid, nullptr, nullptr);
    Settle();

    // Mix: a Lamp Workbench takes a Reed Twine.
    Place(board, 3, 5, 31031);
    Place(board, 6, 5, 30103);
    Settle();
    // This step sends no event of its own. It shows up as the Aggregate move in the log that goes
    // out with the exit.
    Drag(ScreenPoint(*board.GetSlotDisplay(GridPosition{6, 5})),
         ScreenPoint(*board.GetSlotDisplay(GridPosition{3, 5})));
    Settle();
    // Use a consumable: a Single Firefly, tapped twice.
    Place(board, 1, 5, 30801);
    Settle();
    // Using the firefly is the reverse case: it sends resourceClaimed but leaves no entry in the
    // move log.
    Press(ScreenPoint(*board.GetSlotDisplay(GridPosition{1, 5})));
    Press(ScreenPoint(*board.GetSlotDisplay(GridPosition{1, 5})));
    Settle();
    // Sell a Reed Stalk.
    Place(board, 5, 5, 30101);
    Settle();
    Commands().GetCommand<SellSlotItemCommand>().Run(board.board()->GetSlot(5, 5), nullptr, nullptr);
    Settle();
    // Leave.
    Press(ScreenPoint(*Tag("Board.HomeButton")));
    // Leaving takes a varying number of frames, so the wait is for the event itself, with 200
    // frames as the limit.
    ASSERT_TRUE(RunUntil([&] { return Last("boardExit") != nullptr; }, 200));
    // One more inventorySlot follows boardExit and needs these frames to arrive.
    Settle();

    // In order: the Play press, the join with its inventory, the order, the stash and the
    // take-back as one inventorySlot each, the firefly, the sale, the Home press, and the exit
    // with its inventory. Generating, merging and mixing send nothing here.
    EXPECT_EQ(
        Names(),
        "uiInteraction boardJoin inventorySlot orderCompleted inventorySlot inventorySlot resourceClaimed "
        "itemSold uiInteraction boardExit inventorySlot");
    // An ASSERT, because the checks below index up to sent[10].
    ASSERT_EQ(sent.size(), 11u);
    (void)joined;
    // Every event carries the player's nine standing parameters.
    for (const SentEvent& event : sent) {
        SCOPED_TRACE(event.name);
        for (const char* key : {"serverId", "xpLevel", "balanceXP", "coinBalance", "gemBalancePaid",
                                "gemBalancePromo", "balanceStars", "balanceEnergy", "dailyRewardTimer"})
            EXPECT_NE(event.params.Find(key), nullptr) << key;
        EXPECT_EQ(event.Text("serverId"), "\"" + userId + "\"");
    }
    EXPECT_EQ(sent[0].Text("UIName") + sent[0].Text("UIType"), R"("Play""HomeView")");

    // The board as it was entered: the designed main board of a new player.
    const SentEvent& join = sent[1];
    const std::string session = join.Text("boardSessionId");
    EXPECT_EQ(session.rfind("\"" + userId + "-", 0), 0u) << session;
    EXPECT_EQ(join.Text("boardType"), R"("Regular")");
    // The slot kinds don't overlap: 23 empty, 7 locked, 28 hidden and 5 filled make 63 slots. The
    // 2 generators are among the filled ones.
    EXPECT_EQ(join.Text("generatorCount"), "2");
    EXPECT_EQ(join.Text("emptyTiles"), "23");
    EXPECT_EQ(join.Text("lockCount"), "7");
    EXPECT_EQ(join.Text("curtainCount"), "28");
    EXPECT_EQ(join.Text("filledTilesByItem"), "5");
    EXPECT_EQ(join.Text("coolDownTimeLeft"), R"("")");
    // Six families against five filled tiles: the map also takes in items that are not in active
    // slots, unlike the filled count.
    EXPECT_EQ(join.Text("maxLevelInFamily"),
              R"({"40001":5,"40004":2,"40002":5,"40003":4,"40009":1,"40010":1})");
    EXPECT_EQ(join.Text("eventTimeLeft"), "0");
    EXPECT_EQ(join.Text("balanceEventToken"), "0");
    EXPECT_EQ(sent[2].Text("inventorySlot"), R"("")");
    // The interface events are left out because the Play press comes before the session exists.
    for (const SentEvent& event : sent)
        if (event.name != "uiInteraction") {
            SCOPED_TRACE(event.name);
            EXPECT_EQ(event.Text("boardSessionId"), session) << "one session from join to exit";
        }

    const SentEvent& order = sent[3];
    EXPECT_EQ(order.Text("orderId") + order.Text("orderName"), R"(50001"Order_PimsRope")");
    // Item ids and levels go out as JSON strings, while the order's id above is a plain number.
    EXPECT_EQ(order.Text("itemId") + order.Text("itemName") + order.Text("itemLevel"),
              R"("30102""ReedBundle""2")");
    EXPECT_EQ(order.Text("familyID"), "40000") << "an order's own description has no family";
    // A substring check, so other rewards of the order may stand beside the star.
    EXPECT_NE(order.Text("productsReceived").find(R"({"itemName":"Stars","itemType":"Star","itemAmount":1})"),
              std::string::npos);
    EXPECT_EQ(sent[4].Text("inventorySlot"), R"("30101")") << "after the stash";
    EXPECT_EQ(sent[5].Text("inventorySlot"), R"("")") << "after the take-back";
    // Row comes before column here: 51 is row 5, column 1, where the firefly was placed. The sale
    // below joins column first.
    EXPECT_EQ(sent[6].Text("resourceCategory") + sent[6].Text("row") + sent[6].Text("column"),
              R"("eventToken"51)");
    const SentEvent& sold = sent[7];
    EXPECT_EQ(sold.Text("itemId") + sold.Text("itemLevel") + sold.Text("familyID"), R"("30101""1""40001")");
    EXPECT_EQ(sold.Text("column") + sold.Text("row"), "55");
    EXPECT_EQ(
        sold.Text("productsReceived"),
        R"({"virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":"Coins","virtualCurrencyType":"Coin","virtualCurrencyAmount":1}}]})");
    // The board's own button reports the board.
    EXPECT_EQ(sent[8].Text("UIName") + sent[8].Text("UIType") + sent[8].Text("boardType"),
              R"("HomeButton""Play Board""Regular")");

    const SentEvent& exit = sent[9];
    // One of each. The five items set up with Place are not in itemsGenerated.
    EXPECT_EQ(exit.Text("itemsGenerated") + exit.Text("mergeCounts") + exit.Text("ordersCompleted") +
                  exit.Text("itemsStashed") + exit.Text("itemsUnstashed"),
              "11111");
    // Filled starts at 5. Generating makes 6, the merge 5, the order 4; the stalk is placed and
    // stashed, and its return makes 5. Workbench and twine make 7, the mix 6; the firefly and the
    // sold stalk each come and go. Ending one higher than at the start takes the empty tiles from
    // 23 to 22.
    EXPECT_EQ(exit.Text("emptyTiles") + " " + exit.Text("filledTilesByItem") + " " +
                  exit.Text("curtainCleared") + " " + exit.Text("lockCleared"),
              "22 6 0 0");
    EXPECT_EQ(exit.Text("balanceEventToken"), "1") << "the firefly's token";
    EXPECT_EQ(exit.Text("frozenFramesPercentage"), "0");
    const auto* fps = exit.params.Find("fpsMedian");
    ASSERT_NE(fps, nullptr);
    // Checked first, since AsFloat below needs a float value.
    ASSERT_TRUE(fps->IsFloat());
    EXPECT_NEAR(fps->AsFloat(), 30.0f, 0.01f) << "the run steps thirty frames a second";
    // The duration depends on how many frames the waits took, so its presence is checked and not
    // its value.
    EXPECT_NE(exit.params.Find("timeSinceJoin"), nullptr);
    std::string moves;
    const auto* log = exit.params.Find("movesTaken");
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->IsArray());
    // Each move becomes number:action:item@column,row with a space after it, which is why the
    // expected text ends in a space.
    for (const auto& entry : log->AsArray()) {
        const auto& move = entry.AsObject();
        moves += Halvorn::MiniJSON::Json::Serialize(*move.Find("moveNumber")) + ":" +
                 move.Find("action")->AsString() + ":" + move.Find("itemId")->AsString() + "@" +
                 Halvorn::MiniJSON::Json::Serialize(*move.Find("column")) + "," +
                 Halvorn::MiniJSON::Json::Serialize(*move.Find("row")) + " ";
    }
    // The merge is logged with its result, 30102, in the slot dropped on. A stash names the slot
    // left, an unstash the slot filled. The mix names the twine that was dragged but the
    // workbench's position.
    EXPECT_EQ(moves,
              "0:Generate:30101@3,6 1:Merge:30102@3,8 2:CompleteOrder:30102@3,8 3:Stash:30101@0,5 "
              "4:Unstash:30101@1,8 5:Aggregate:30103@3,5 6:SellItem:30101@5,5 ");
    // Empty once more, because the stashed stalk was taken back before leaving.
    EXPECT_EQ(sent[10].Text("inventorySlot"), R"("")");
}

}  // namespace
