// The first tutorials as a new player meets them, on the built-in bundle from a fresh data
// folder, played by mouse input through the event system: the welcome at home, the first merge
// and the Clay Bank on the board, Nell's order, the way back to town and the level-up that
// follows it; the save file read as each tutorial ends; and a game stopped during the first merge
// that starts it again from its Play prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "content/scripting/ScriptedPlay.h"
#include "content/testing/GameRunFixture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "meta/level/PlayerLevelItem.h"
#include "meta/orders/OrderManager.h"
#include "meta/orderviews/OrderView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "shell/main/AppLauncher.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/AreaItems.h"
#include "state/user/LocalUserNode.h"
#include "tutorial/dialogue/OstrelDialogueView.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"
#include "tutorial/manager/TutorialStateItem.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/RevealText.h"

namespace {

constexpr int kWelcome = 70001, kFirstMerge = 70002, kBackToTown = 70003, kLevelUp = 70005;
constexpr int kReedBundle = 30102, kMudDab = 30201, kClayBall = 30202;
constexpr int kMorningParcel = 10003;

class TutorialRunTest : public GameRunFixture {
  protected:
    TutorialRunTest() : GameRunFixture(OSTREL_BUNDLE_DIR, GameRunFixture::Tutorials::On) {}

    void Start() {
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
        ASSERT_TRUE(RunUntil([] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            return active && active->name() == MainController::kMainMenuScene;
        }));
    }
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

    static engine::GameObject* Shown(const std::string& name) { return ScriptedPlay::FindShown(name); }
    static engine::Vector2 Centre(const engine::GameObject& object) {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(object.transform());
        return engine::RectTransformUtility::ScreenRect(*rect, nullptr).center();
    }
    // A tap in the middle of what is shown under that name; false when nothing is.
    bool TapOn(const std::string& name) {
        engine::GameObject* target = Shown(name);
        if (!target)
            return false;
        Press(Centre(*target));
        return true;
    }
    // Frames until the object shows and stands still (a view may still be sliding in, an overlay
    // finds its target a frame late), then a tap on it.
    bool TapWhenShown(const std::string& name, int frames = 300) {
        engine::Vector2 last{-1, -1};
        int still = 0;
        const bool settled = RunUntil(
            [&] {
                engine::GameObject* target = Shown(name);
                if (!target)
                    return (still = 0), false;
                const engine::Vector2 now = Centre(*target);
                still = now == last ? still + 1 : 0;
                last = now;
                return still >= 10;
            },
            frames);
        return settled && TapOn(name);
    }

    // The task of the first entry the tasks list shows (0 for none).
    int FirstEntryTask() {
        Halvorn::UI::UITag* tag = Tag("Tasks.EntryButton");
        auto* entry = tag ? tag->GetComponentInParent<MetaTaskViewEntry>() : nullptr;
        return entry && entry->taskDescription() ? entry->taskDescription()->Id() : 0;
    }
    // A tap on the prompt over a tagged control, once the control is on screen.
    bool TapPrompt(const std::string& tag, int frames = 600) {
        return RunUntil([&] { return Tag(tag) != nullptr; }, frames) && TapWhenShown("Prompt(" + tag + ")");
    }

    // The dialogue overlay on screen, if one is.
    static OstrelDialogueView* Dialogue() {
        for (OstrelDialogueView* view : engine::FindObjectsOfType<OstrelDialogueView>())
            if (view->gameObject()->activeInHierarchy())
                return view;
        return nullptr;
    }
    // The dialogue's line ("" without a dialogue).
    static std::string Line() {
        OstrelDialogueView* view = Dialogue();
        auto* label =
            view && view->revealText ? view->revealText->GetComponent<engine::TextGraphic>() : nullptr;
        return label ? label->text() : std::string();
    }
    static bool Revealing() {
        OstrelDialogueView* view = Dialogue();
        return view && view->revealText && view->revealText->isRevealing();
    }
    // A tap on the dialogue, where the player taps: in the middle of the screen.
    void TapDialogue() {
        ASSERT_NE(Dialogue(), nullptr);
        Press(Centre(*Dialogue()->gameObject()));
    }
    // Taps through a dialogue's lines: the first tap on a line shows it whole, the second moves
    // on. The lines shown, in order.
    std::vector<std::string> TalkThrough(int lines) {
        std::vector<std::string> shown;
        for (int i = 0; i < lines; ++i) {
            if (!RunUntil([] { return !Line().empty(); }))
                break;
            TapDialogue();
            shown.push_back(Line());
            TapDialogue();
        }
        return shown;
    }

    // What the highlight over the board says ("" without one).
    static std::string HighlightLabel() {
        engine::GameObject* area = Shown("Highlight");
        engine::GameObject* label = area ? area->Find("Bubble/Label") : nullptr;
        auto* text = label ? label->GetComponent<engine::TextGraphic>() : nullptr;
        return text ? text->text() : std::string();
    }
    static TutorialManager& Tutorials() { return *Service<TutorialManager>(); }
    static int Running() {
        const TutorialDescription* current = Tutorials().currentTutorial;
        return current ? current->Id() : 0;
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
    static std::string SavedText() {
        engine::FileWorker::WaitIdle();
        return engine::Files::ReadAllText(engine::DataFolder::File("json_save")).bytes;
    }
    SlotDisplay* Cell(int x, int y) {
        BoardDisplay* board = Service<BoardDisplay>();
        return board ? board->GetSlotDisplay(GridPosition{x, y}) : nullptr;
    }
    int ItemAt(int x, int y) {
        SlotDisplay* cell = Cell(x, y);
        return cell ? cell->slot()->itemDescriptionId : 0;
    }
    // The open cells holding the item.
    static std::vector<SlotDisplay*> Holding(int itemId) {
        BoardDisplay* board = Service<BoardDisplay>();
        const auto* item =
            Service<Halvorn::Descriptions::IDescriptionDatabase>()->FindDescription<ItemDescription>(itemId);
        std::vector<SlotDisplay*> open;
        if (board && item)
            for (SlotDisplay* cell : board->GetSlotDisplaysWithItem(*item))
                if (!cell->slot()->isLocked())
                    open.push_back(cell);
        return open;
    }

    // Plays the welcome: the four lines, the tasks, the first task bought and collected, the
    // two lines after it and the way to the board.
    void PlayWelcome() {
        ASSERT_TRUE(RunUntil([] { return Running() == kWelcome; }))
            << "the welcome starts on the home screen";
        ASSERT_TRUE(RunUntil([] { return !Line().empty(); }));
        const std::string first = Line();
        EXPECT_EQ(first.rfind("Ah, you made it!", 0), 0u) << first;
        EXPECT_TRUE(Revealing()) << "the line is still being revealed";
        TapDialogue();
        EXPECT_FALSE(Revealing()) << "a first tap shows it whole";
        EXPECT_EQ(Line(), first);
        TapDialogue();
        EXPECT_NE(Line(), first) << "a second tap moves on";
        // The last line stays while the script goes on to the spotlight on the task scroll.
        EXPECT_EQ(TalkThrough(2).size(), 2u);
        ASSERT_TRUE(RunUntil([] { return Line().rfind("Open the task list", 0) == 0; }));
        ASSERT_TRUE(RunUntil([] { return Shown("Spotlight(Home.TasksButton)") != nullptr; }));
        TapDialogue();
        TapDialogue();
        ASSERT_TRUE(RunUntil([] { return Dialogue() == nullptr; }));

        // The prompt over the task scroll: its tap presses the scroll.
        ASSERT_TRUE(TapPrompt("Home.TasksButton"));
        savedBeforeTheTask = SavedText();
        ASSERT_TRUE(TapPrompt("Tasks.EntryButton")) << "the only entry: the landing fog";
        ASSERT_TRUE(TapPrompt("TaskRewards.CollectButton")) << "the rewards of the first task";
        EXPECT_TRUE(Controller().localUser()->FindItem<AreaItem>(60111)->FindSiteById(61111)->isComplete);
        RunUntil([] { return false; }, 90);
        savedAfterTheTask = SavedText();
        EXPECT_EQ(TalkThrough(3).size(), 3u);
        ASSERT_TRUE(TapPrompt("Home.PlayButton"));
        ASSERT_TRUE(RunUntil([&] { return Service<BoardDisplay>() && Service<BoardDisplay>()->isReady(); }));
    }
    // Plays the first merge up to its board intro and the swipe hint.
    void PlayToTheSwipeHint() {
        ASSERT_TRUE(RunUntil([] { return Running() == kFirstMerge; }));
        EXPECT_EQ(TalkThrough(3).size(), 3u);
        ASSERT_TRUE(RunUntil([] { return Shown("SwipeHint") != nullptr; }))
            << "the hand between the two stalks";
    }

    std::string savedBeforeTheTask, savedAfterTheTask;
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
    EXPECT_FALSE(Shown("HomeButton")) << "the board's way home is hidden";
    Drag(Centre(*Cell(2, 8)->gameObject()), Centre(*Cell(3, 8)->gameObject()));
    ASSERT_EQ(ItemAt(3, 8), kReedBundle);
    EXPECT_EQ(TalkThrough(1).size(), 1u);
    // Pim's order is handed over by its prompt.
    const int stars = Held(ItemIdConstants::STAR_CURRENCY_ID).first;
    ASSERT_TRUE(TapPrompt("Order.CompleteButton"));
    ASSERT_TRUE(RunUntil([&] { return Held(ItemIdConstants::STAR_CURRENCY_ID).first == stars + 1; }));
    EXPECT_EQ(TalkThrough(2).size(), 2u);
    // The Clay Bank picked, then dug, through the highlight over it.
    ASSERT_TRUE(RunUntil([] { return Shown("Highlight") != nullptr; }));
    const std::string pick = HighlightLabel();
    EXPECT_EQ(pick, "Tap to pick it");
    const std::size_t mudDabs = Holding(kMudDab).size();
    ASSERT_TRUE(TapOn("Highlight"));
    ASSERT_TRUE(RunUntil([] { return HighlightLabel() == "Tap again!"; }));
    ASSERT_TRUE(TapOn("Highlight"));
    ASSERT_TRUE(RunUntil([&] { return Holding(kMudDab).size() == mudDabs + 1; })) << "the bank dug a Mud Dab";
    EXPECT_EQ(TalkThrough(1).size(), 1u);
    // Two Mud Dabs make the Clay Ball; the board is the player's again.
    SlotDisplay* dug = nullptr;
    for (SlotDisplay* cell : Holding(kMudDab))
        if (cell != Cell(4, 8))
            dug = cell;
    ASSERT_NE(dug, nullptr);
    Drag(Centre(*dug->gameObject()), Centre(*Cell(4, 8)->gameObject()));
    ASSERT_EQ(ItemAt(4, 8), kClayBall);
    EXPECT_EQ(TalkThrough(1).size(), 1u);
    ASSERT_TRUE(RunUntil([] { return Running() != kFirstMerge; }));
    EXPECT_EQ(CompletedSaved(), (std::vector<int>{kWelcome, kFirstMerge}));
    EXPECT_TRUE(Shown("HomeButton")) << "the way home is back";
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
