// The step commands a tutorial runs on the shown board and on tagged controls, checked through
// pointer input on a board screen where the switches matter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/gestures/TapListener.h"
#include "board/testing/BoardScreenFixture.h"
#include "board/views/SlotHighlight.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "foundation/templates/TemplateFile.h"
#include "tutorial/commands/ILockable.h"
#include "tutorial/commands/InputStepCommands.h"
#include "tutorial/commands/SlotStepCommands.h"
#include "tutorial/commands/StepCommandRegistration.h"
#include "tutorial/commands/UITagStepCommands.h"
#include "ui/displays/IRefreshable.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

namespace {

using Halvorn::UI::UITag;

// (0,0) A1  (1,0) A1  (2,0) B1   (3,0) .
// (0,1) B2  (1,1) A2  (2,1) H:A1 (3,1) A1
class StepCommandTest : public BoardScreenFixture {
  protected:
    // The tag manager and the board content are in place before the screen opens. Each string is
    // one row read from x = 0, so H:A1 is the hidden slot at (2,1).
    void SetUp() override {
        world.locator.Register(&tags);
        content.AddBoard({"A1 A1 B1 .", "B2 A2 H:A1 A1"});
        Open();
    }
    // The base teardown runs while the tag manager is still registered, the reverse of the set-up
    // order.
    void TearDown() override {
        BoardScreenFixture::TearDown();
        world.locator.Unregister(&tags);
    }

    template <class T>
    std::unique_ptr<T> Made() {
        auto command = std::make_unique<T>();
        // The commands get their locator or tag manager here, so this has to come before Run.
        command->AssignServices(world.locator);
        return command;
    }
    // Inactive highlights are included, so a slot's state can be read even when its highlight is
    // not drawn.
    bool Highlighted(int x, int y) const {
        return view(x, y)->GetComponentInChildren<SlotHighlight>(true)->isHighlighted();
    }
    UITag* Tagged(const std::string& name, std::vector<std::string> names) {
        engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, screen);
        UITag* tag = go->AddComponent<UITag>(std::move(names));
        // Services are provided once the tag is on the object, as an earlier pass would miss it.
        world.locator.ProvideServices(*go);
        return tag;
    }

    Halvorn::UI::UITagManager tags;
};

// Both switches are cleared on all slots, then one source and one target are opened, with a drag
// after each change to show which switch still blocks it.
TEST_F(StepCommandTest, TheBoardSwitchesDecideWhatTheFingerMoves) {
    auto noDrag = Made<SetAllSlotsDraggableStepCommand>();
    noDrag->isDraggable = false;
    auto noDrop = Made<SetAllSlotsMergeableStepCommand>();
    noDrop->isMergeable = false;
    noDrag->Run();
    noDrop->Run();
    // Both slots hold A1, so a drag that got through would merge them into A2.
    Drag(0, 0, 1, 0);
    EXPECT_EQ(idAt(1, 0), TestBoardContent::A(1)) << "nothing may be dragged";

    auto dragOne = Made<SetSlotDraggableStepCommand>();
    dragOne->slotPosition = {0, 0};
    dragOne->isDraggable = true;
    dragOne->Run();
    Drag(0, 0, 1, 0);
    EXPECT_EQ(idAt(1, 0), TestBoardContent::A(1)) << "the drop target takes no drop yet";

    auto dropOne = Made<SetSlotMergeableStepCommand>();
    dropOne->slotPosition = {1, 0};
    dropOne->isMergeable = true;
    dropOne->Run();
    // The reverse case: the target now takes drops, but the source at (3,1) is still locked.
    Drag(3, 1, 1, 0);
    EXPECT_EQ(idAt(3, 1), TestBoardContent::A(1)) << "only (0,0) may be dragged";
    // With both ends open, A1 on A1 leaves A2 at (1,0) and empties (0,0).
    Drag(0, 0, 1, 0);
    EXPECT_EQ(idAt(1, 0), TestBoardContent::A(2)) << "the one allowed merge";
    EXPECT_EQ(idAt(0, 0), ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
}

TEST_F(StepCommandTest, TapsReachOnlyTheSlotsTheFilterMatches) {
    int tapsA1 = 0, tapsB1 = 0;
    view(3, 1)->GetComponent<TapListener>()->TappedEvent.Add([&tapsA1] { ++tapsA1; });
    view(2, 0)->GetComponent<TapListener>()->TappedEvent.Add([&tapsB1] { ++tapsB1; });
    auto off = Made<SetAllSlotsInteractableStepCommand>();
    off->interactable = false;
    off->Run();
    auto onA1 = Made<SetSlotInteractableStepCommand>();
    // With its other members at their defaults the filter matches the visible A1 slots (0,0),
    // (1,0) and (3,1), but not the hidden one at (2,1).
    onA1->slotFilter.itemDescription = &content.Item(TestBoardContent::A(1));
    onA1->interactable = true;
    onA1->Run();
    EXPECT_TRUE(view(0, 0)->interactable());
    EXPECT_TRUE(view(3, 1)->interactable());
    EXPECT_FALSE(view(2, 1)->interactable()) << "the hidden A1 is not what the filter names";
    // B1 does not match, so it keeps the false set for all slots before.
    EXPECT_FALSE(view(2, 0)->interactable());
    // The first tap selects, the second reaches the item.
    Tap(3, 1);
    Tap(3, 1);
    Tap(2, 0);
    // Tapped twice like the A1 slot, so a count of zero cannot come from a missing second tap.
    Tap(2, 0);
    EXPECT_EQ(tapsA1, 1);
    EXPECT_EQ(tapsB1, 0);
}

TEST_F(StepCommandTest, HighlightsLeaveHiddenSlotsAloneUnlessAsked) {
    auto dimAll = Made<SetAllSlotsHighlightedStepCommand>();
    dimAll->isHighlighted = false;
    // affectHiddenSlots is still false here, so (2,1) is passed over.
    dimAll->Run();
    EXPECT_FALSE(Highlighted(0, 0));
    EXPECT_TRUE(Highlighted(2, 1)) << "the hidden slot is left as it was";
    // The image is the dimming overlay, so it is active when the slot is not highlighted.
    EXPECT_TRUE(view(0, 0)->GetComponent<SlotHighlight>()->highlightImage->activeSelf())
        << "a dimmed slot draws its overlay";

    auto lightTwo = Made<SetSlotHighlightedStepCommand>();
    // (0,0) is left out on purpose, to show that the list changes only the slots it names.
    lightTwo->slots = {{1, 0}, {3, 1}};
    lightTwo->isHighlighted = true;
    lightTwo->Run();
    EXPECT_TRUE(Highlighted(1, 0));
    EXPECT_TRUE(Highlighted(3, 1));
    EXPECT_FALSE(Highlighted(0, 0));

    // The same command runs again with only this flag changed, so the flag alone accounts for the
    // different result at (2,1).
    dimAll->affectHiddenSlots = true;
    dimAll->Run();
    EXPECT_FALSE(Highlighted(2, 1));
}

TEST_F(StepCommandTest, APositionWithoutASlotViewIsSkipped) {
    auto command = Made<SetSlotHighlightedStepCommand>();
    // The board is four by two, so (9,9) has no view. It comes first because a run that stopped
    // there would leave (0,0) highlighted.
    command->slots = {{9, 9}, {0, 0}};
    command->isHighlighted = false;
    command->Run();
    EXPECT_FALSE(Highlighted(0, 0)) << "the positions after it still change";
}

TEST_F(StepCommandTest, OffTheBoardTheLookupFails) {
    // Making the command still works with the board closed, since it only stores the locator; the
    // failure comes from the lookup inside Run.
    Close();
    auto command = Made<SetAllSlotsDraggableStepCommand>();
    EXPECT_ANY_THROW(command->Run());
}

// Counts what the tag commands do to it.
class LockProbe : public engine::Component, public ILockable, public IRefreshable {
  public:
    std::vector<std::string> calls;
    void Lock() override { calls.push_back("lock"); }
    void Unlock() override { calls.push_back("unlock"); }
    void Refresh() override { calls.push_back("refresh"); }
};

TEST_F(StepCommandTest, TagCommandsFindHiddenTagsAndHandleATagOncePerName) {
    UITag* hidden = Tagged("Home", {"Board.HomeButton"});
    // Hidden after the tag got its services, so the manager has to return a tag that is known but
    // inactive.
    hidden->gameObject()->SetActive(false);
    auto show = Made<SetVisibleUITagStepCommand>();
    show->uiTagNames = {"Board.HomeButton"};
    show->isVisible = true;
    show->Run();
    EXPECT_TRUE(hidden->gameObject()->activeSelf()) << "an inactive tag is found";

    UITag* both = Tagged("Lock", {"A", "B"});
    // One component is both lockable and refreshable, so a single list shows the order between the
    // two calls.
    auto* probe = both->gameObject()->AddComponent<LockProbe>();
    auto lock = Made<SetLockedUITagStepCommand>();
    lock->uiTagNames = {"A", "B"};
    lock->locked = true;
    lock->Run();
    // "A" gives lock then refresh, and "B" finds the same tag and gives the pair again; all locks
    // before all refreshes would be wrong.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"lock", "refresh", "lock", "refresh"}));

    auto untouched = Made<SetInteractiveUITagStepCommand>();
    untouched->uiTagNames = {"A"};
    untouched->Run();  // no selectable control: skipped
    // Added between two runs of one command, which shows that the control is looked for on each
    // run.
    auto* button = both->gameObject()->AddComponent<engine::Button>();
    untouched->interactable = false;
    untouched->Run();
    EXPECT_FALSE(button->interactable());
}

// Covers three endings: cleanup by the script, destruction without it, and destruction after the
// command last switched input on.
TEST_F(StepCommandTest, TheEventSystemComesBackWhenItsCommandGoes) {
    auto off = Made<SetEventSystemEnabledStepCommand>();
    off->enabled = false;
    off->Run();
    EXPECT_FALSE(events->enabled());
    int taps = 0;
    view(3, 1)->GetComponent<TapListener>()->TappedEvent.Add([&taps] { ++taps; });
    // The second tap would reach the item if input were on, so both are needed for the zero to
    // mean anything.
    Tap(3, 1);
    Tap(3, 1);
    EXPECT_EQ(taps, 0) << "no touch reaches the board";
    off->OnScriptCleanUp();
    EXPECT_TRUE(events->enabled()) << "the script that switched it off is cleaned up";
    // The cleanup cleared the flag; this run sets it again, so that the destructor has something
    // to undo.
    off->Run();
    off.reset();
    EXPECT_TRUE(events->enabled()) << "or goes";

    auto onAgain = Made<SetEventSystemEnabledStepCommand>();
    onAgain->enabled = false;
    onAgain->Run();
    onAgain->enabled = true;
    // Switching on clears the flag that the first run set. The test then turns the event system
    // off itself, and the destructor must not turn it back on.
    onAgain->Run();
    events->SetEnabled(false);
    onAgain.reset();
    EXPECT_FALSE(events->enabled()) << "one that last switched it on leaves it to others";
    // Switched back on by hand, since no command is left to do it.
    events->SetEnabled(true);
}

// A component holding a command list, as a script step does.
class CommandHolder : public engine::Cloneable<CommandHolder> {
  public:
    CommandHolder() = default;
    // Written out because a list of unique_ptr cannot be copied; a copy starts with no commands.
    CommandHolder(const CommandHolder&) : Cloneable() {}
    std::vector<std::unique_ptr<StepCommand>> commands;
};

// Needs no board screen: it checks only that template text becomes commands of the right class
// with the right values.
TEST(StepCommandFiles, ATemplateNamesCommandsByClassWithTheirFields) {
    // The types must be known before the template is read, because its "_t" texts are looked up
    // among them.
    RegisterStepCommandTypes();
    // The list holds pointers to the abstract StepCommand, so each element's own "_t" has to
    // decide which class is made.
    engine::Reflect<CommandHolder>("StepCommandHolder, Tests")
        .Base<engine::Component>()
        .Field("commands", &CommandHolder::commands);
    std::string error;
    const auto file = Halvorn::Templates::TemplateFile::Read(R"({"name": "Step", "components": [
        {"_t": "StepCommandHolder, Tests", "commands": [
          {"_t": "SetSlotHighlightedStepCommand, GameLogic", "slots": [[0, 4], [1, 4]], "isHighlighted": true},
          {"_t": "SetSlotInteractableStepCommand, GameLogic",
           "slotFilter": {"itemDescription": 30101, "isLocked": false, "isHidden": false}, "interactable": true},
          {"_t": "SetVisibleUITagStepCommand, GameLogic", "uiTagNames": ["Board.HomeButton"], "isVisible": false}
        ]}]})",
                                                             "Step.json", error);
    ASSERT_NE(file, nullptr) << error;
    // Reading gives a file object and building makes the component tree from it; either one can
    // fail and explain why in error.
    const auto tree = file->Build(error);
    ASSERT_NE(tree, nullptr) << error;
    const auto& commands = tree->GetComponent<CommandHolder>()->commands;
    // An assertion that stops the test, because the lines below index the list up to 2.
    ASSERT_EQ(commands.size(), 3u);
    // The cast gives null unless the element has this class, so it checks the type that "_t"
    // selected.
    const auto* highlight = dynamic_cast<const SetSlotHighlightedStepCommand*>(commands[0].get());
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->slots, (std::vector<GridPosition>{{0, 4}, {1, 4}}));
    EXPECT_TRUE(highlight->isHighlighted);
    const auto* interactable = dynamic_cast<const SetSlotInteractableStepCommand*>(commands[1].get());
    ASSERT_NE(interactable, nullptr);
    // No item content is loaded in this test, so only the number the reference carries is
    // compared.
    EXPECT_EQ(interactable->slotFilter.itemDescription.id(), 30101);
    const auto* visible = dynamic_cast<const SetVisibleUITagStepCommand*>(commands[2].get());
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->uiTagNames, (std::vector<std::string>{"Board.HomeButton"}));

    // The short cell is refused while reading, before anything is built, and the one bad value
    // rejects the whole file.
    EXPECT_EQ(Halvorn::Templates::TemplateFile::Read(
                  R"({"name": "Step", "components": [{"_t": "StepCommandHolder, Tests", "commands": [
                    {"_t": "SetSlotDraggableStepCommand, GameLogic", "slotPosition": [1]}]}]})",
                  "Step.json", error),
              nullptr)
        << "a cell is two numbers";
}

}  // namespace
