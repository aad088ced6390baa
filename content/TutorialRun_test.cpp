// The first tutorials as a new player meets them, on the built-in bundle from a fresh data
// folder, played by mouse input through the event system: the welcome at home, the first merge
// and the Clay Bank on the board, Nell's order, the way back to town and the level-up that
// follows it; the save file read as each tutorial ends; and a game stopped during the first merge
// that starts it again from its Play prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/testing/TutorialRunFixture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/ui/Selectable.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "meta/level/PlayerLevelItem.h"
#include "meta/orders/OrderManager.h"
#include "meta/orderviews/OrderView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/AreaItems.h"
#include "state/user/LocalUserNode.h"
#include "tutorial/manager/TutorialStateItem.h"
#include "ui/views/ViewManager.h"

namespace {

constexpr int kMorningParcel = 10003;

class TutorialRunTest : public TutorialRunFixture {
  protected:
    TutorialRunTest() : TutorialRunFixture(OSTREL_BUNDLE_DIR) {}

    // The game quits as a stopped process would leave it: what was written stays written.
    void Restart() {
        ui.reset();
        runtime.reset();
        engine::FileWorker::WaitIdle();
        runtime = engine::Runtime::WithManualClock();
        ui = std::make_unique<engine::UiRuntime>(*runtime);
        Halvorn::AssetManagement::Content::ContentPackage::Instance().AttachTo(*runtime);
        engine::Input::Reset();
        Start();
    }

    // The task of the first entry the tasks list shows (0 for none).
    int FirstEntryTask() {
        Halvorn::UI::UITag* tag = Tag("Tasks.EntryButton");
        auto* entry = tag ? tag->GetComponentInParent<MetaTaskViewEntry>() : nullptr;
        return entry && entry->taskDescription() ? entry->taskDescription()->Id() : 0;
    }
    static std::vector<int> CompletedLive() { return Tutorials().tutorialStateItem->completedIds; }
    // The completed tutorials in the save file as written now.
    static std::vector<int> CompletedSaved() {
        engine::FileWorker::WaitIdle();
        const std::string text = engine::Files::ReadAllText(engine::DataFolder::File("json_save")).bytes;
        auto node =
            Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault()->Deserialize<LocalUserNode>(
                text);
        if (!node)
            return {-1};
        auto state = LocalUserNodeExtensions::FindItem<TutorialStateItemNode>(*node, 10040);
        return state ? state->completedIds : std::vector<int>{};
    }
};

TEST_F(TutorialRunTest, ANewPlayerIsWelcomedMergesDigsHandsInOrdersGoesBackToTownAndLevelsUp) {
    ASSERT_NO_FATAL_FAILURE(Start());

    // A batched tutorial holds the saves back: the first task is bought during the welcome, and
    // the file learns of it only when the welcome completes.
    ASSERT_NO_FATAL_FAILURE(PlayWelcome());
    EXPECT_EQ(savedAfterTheTask, savedBeforeTheTask) << "nothing written while the welcome runs";
    EXPECT_EQ(savedAfterTheTask.find("\"id\":62111,\"isComplete\":true"), std::string::npos);
    ASSERT_TRUE(RunUntil([] { return Running() == kFirstMerge; })) << "the welcome chains the first merge";
    EXPECT_EQ(CompletedLive(), std::vector<int>{kWelcome});
    EXPECT_EQ(CompletedSaved(), std::vector<int>{kWelcome});
    EXPECT_NE(SavedText().find("\"id\":62111,\"isComplete\":true"), std::string::npos);

    // The first merge: the board is locked but for the swipe the hand shows.
    ASSERT_NO_FATAL_FAILURE(PlayToTheSwipeHint());
    ASSERT_NO_FATAL_FAILURE(PlayTheFirstMergeFromTheSwipeHint());
    EXPECT_EQ(CompletedSaved(), (std::vector<int>{kWelcome, kFirstMerge}));
    EXPECT_TRUE(Cell(4, 8)->isDraggable());

    // Nell's order by hand; then the way back to town with the star, and the parcel.
    auto* nells = Service<OrderManager>()->FindOrderView(50002);
    ASSERT_NE(nells, nullptr);
    RunUntil([&] { return nells->completeButton->interactable(); }, 60);
    Press(Centre(*nells->completeButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return Running() == kBackToTown; })) << "the order's end tries the tutorials";
    EXPECT_EQ(TalkThrough(1).size(), 1u);
    ASSERT_TRUE(TapPrompt("Board.TaskButton"));
    // The tasks open on the landing fog's entry playing its completion; then the bell is first.
    ASSERT_TRUE(RunUntil([&] { return FirstEntryTask() == 62112; }));
    ASSERT_TRUE(TapPrompt("Tasks.EntryButton")) << "the ferry bell";
    ASSERT_TRUE(TapPrompt("TaskRewards.CollectButton"));
    EXPECT_EQ(TalkThrough(2).size(), 2u);
    ASSERT_TRUE(RunUntil([] { return Running() == kLevelUp; })) << "the way back chains the level-up";
    EXPECT_EQ(Held(kMorningParcel).first, 1);
    EXPECT_TRUE(Controller().localUser()->FindItem<AreaItem>(60111)->FindSiteById(61112)->isComplete);

    // The level-up: the badge, the button, then the last line.
    EXPECT_EQ(TalkThrough(1).size(), 1u);
    ASSERT_TRUE(TapPrompt("Hud.LevelButton"));
    ASSERT_TRUE(TapPrompt("LevelView.LevelUpButton"));
    EXPECT_EQ(TalkThrough(1).size(), 1u);
    ASSERT_TRUE(RunUntil([] { return Running() == 0; }));
    EXPECT_EQ(Controller().localUser()->FindItem<PlayerLevelItem>(ItemIdConstants::LEVEL_ID)->level(), 2);
    EXPECT_EQ(CompletedLive(), (std::vector<int>{kWelcome, kFirstMerge, kBackToTown, kLevelUp}));
    EXPECT_EQ(CompletedSaved(), (std::vector<int>{kWelcome, kFirstMerge, kBackToTown, kLevelUp}));
}

TEST_F(TutorialRunTest, AGameStoppedDuringTheFirstMergeStartsItAgainFromThePlayPrompt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(PlayWelcome());
    ASSERT_NO_FATAL_FAILURE(PlayToTheSwipeHint());
    Drag(Centre(*Cell(2, 8)->gameObject()), Centre(*Cell(3, 8)->gameObject()));
    ASSERT_EQ(ItemAt(3, 8), kReedBundle);

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(RunUntil([] { return Running() == kFirstMerge; })) << "the home screen starts it again";
    EXPECT_EQ(CompletedSaved(), std::vector<int>{kWelcome});
    ASSERT_TRUE(TapPrompt("Home.PlayButton")) << "its first step: the Play prompt";
    ASSERT_TRUE(RunUntil([&] { return Service<BoardDisplay>() && Service<BoardDisplay>()->isReady(); }));
    EXPECT_EQ(TalkThrough(3).size(), 3u) << "the board intro again";
}

}  // namespace
