#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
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
#include "engine/ui/Text.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "shell/main/AppLauncher.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/AreaItems.h"
#include "tutorial/dialogue/OstrelDialogueView.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"
#include "ui/widgets/RevealText.h"

// The game from a fresh data folder with the tutorials on, and the hands of a player who follows
// them by the pointer alone: taps on the prompts the tutorials put over their targets, taps
// through the dialogue's lines, drags between the board's cells. The welcome and the first merge
// can be played whole, with what a player sees checked on the way.
class TutorialRunFixture : public GameRunFixture {
  protected:
    static constexpr int kWelcome = 70001, kFirstMerge = 70002, kBackToTown = 70003, kLevelUp = 70005;
    static constexpr int kReedBundle = 30102, kMudDab = 30201, kClayBall = 30202;

    // The built-in bundle's folder (the test's OSTREL_BUNDLE_DIR).
    explicit TutorialRunFixture(std::string bundleDirectory)
        : GameRunFixture(std::move(bundleDirectory), Tutorials::On) {}

    // The process starts and plays to the main menu.
    void Start() {
        AppLauncher::OnApplicationLoaded();
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
        ASSERT_TRUE(RunUntil([] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            return active && active->name() == MainController::kMainMenuScene;
        }));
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
    // The tutorial running (0 for none).
    static int Running() {
        const TutorialDescription* current = Tutorials().currentTutorial;
        return current ? current->Id() : 0;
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
    // two lines after it and the way to the board. What the save file held just before the task
    // was bought and once it was collected is kept.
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
    // Plays the rest of the first merge from the swipe hint: the stalks merged, Pim's order handed
    // over by its prompt, the Clay Bank picked and dug through the highlight, the two Mud Dabs
    // merged, and the lines between; the board is the player's again.
    void PlayTheFirstMergeFromTheSwipeHint() {
        EXPECT_FALSE(Shown("HomeButton")) << "the board's way home is hidden";
        Drag(Centre(*Cell(2, 8)->gameObject()), Centre(*Cell(3, 8)->gameObject()));
        ASSERT_EQ(ItemAt(3, 8), kReedBundle);
        EXPECT_EQ(TalkThrough(1).size(), 1u);
        const int stars = Held(ItemIdConstants::STAR_CURRENCY_ID).first;
        ASSERT_TRUE(TapPrompt("Order.CompleteButton"));
        ASSERT_TRUE(RunUntil([&] { return Held(ItemIdConstants::STAR_CURRENCY_ID).first == stars + 1; }));
        EXPECT_EQ(TalkThrough(2).size(), 2u);
        ASSERT_TRUE(RunUntil([] { return Shown("Highlight") != nullptr; }));
        EXPECT_EQ(HighlightLabel(), "Tap to pick it");
        const std::size_t mudDabs = Holding(kMudDab).size();
        ASSERT_TRUE(TapOn("Highlight"));
        ASSERT_TRUE(RunUntil([] { return HighlightLabel() == "Tap again!"; }));
        ASSERT_TRUE(TapOn("Highlight"));
        ASSERT_TRUE(RunUntil([&] { return Holding(kMudDab).size() == mudDabs + 1; }))
            << "the bank dug a Mud Dab";
        EXPECT_EQ(TalkThrough(1).size(), 1u);
        SlotDisplay* dug = nullptr;
        for (SlotDisplay* cell : Holding(kMudDab))
            if (cell != Cell(4, 8))
                dug = cell;
        ASSERT_NE(dug, nullptr);
        Drag(Centre(*dug->gameObject()), Centre(*Cell(4, 8)->gameObject()));
        ASSERT_EQ(ItemAt(4, 8), kClayBall);
        EXPECT_EQ(TalkThrough(1).size(), 1u);
        ASSERT_TRUE(RunUntil([] { return Running() != kFirstMerge; }));
        EXPECT_TRUE(Shown("HomeButton")) << "the way home is back";
    }

    std::string savedBeforeTheTask, savedAfterTheTask;
};
