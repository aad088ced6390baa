#pragma once

#include <memory>
#include <string>

#include "board/loading/BoardLoader.h"
#include "board/templates/SlotViewTemplate.h"
#include "board/testing/TestBoardContent.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/testing/UiFixture.h"
#include "state/commands/testing/CommandWorld.h"
#include "ui/views/ViewManager.h"
#include "ui/views/testing/FakeLocalization.h"

// A board screen on an 800 x 600 manual-clock UI, as the game shows one: a canvas holding a
// board loader and its board view, instantiated with the services of a command world, whose
// slot views are copies of the board's slot view template; pointer input goes through the
// event system. The world's locator also holds a localization that answers each key itself. The world, its
// descriptions and content outlive the scene.
class BoardScreenFixture : public engine::testing::UiFixture {
  public:
    static constexpr const char* kSlotTemplate = "Tests/Board/Slot";
    static constexpr const char* kScreenTemplate = "Tests/Board/Screen";
    static constexpr float kCell = 64;

    BoardScreenFixture();
    ~BoardScreenFixture() override;

    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    // The texts of the screen's labels: each identifier stands for itself.
    ui_testing::FakeLocalization localization;
    ViewManager viewManager;
    engine::EventSystem* events = nullptr;
    engine::GameObject* screen = nullptr;
    BoardLoader* loader = nullptr;
    BoardDisplay* display = nullptr;

    // Opens the screen on the board of `boardId` (the player's, or a new one from its layout)
    // and lays it out.
    void Open(int boardId = TestBoardContent::kBoardId);
    // Shows a board screen view of that template through the view manager instead (its loader
    // loads the board of `boardId`).
    View* OpenView(const std::string& address, int boardId = TestBoardContent::kBoardId);
    // Destroys the screen at the end of the frame.
    void Close();

    Slot& slot(int x, int y) const;
    SlotDisplay* view(int x, int y) const;
    // The id of the item in a slot (20000 for empty).
    int idAt(int x, int y) const;
    engine::Vector2 Centre(int x, int y) const;

    // Pointer input through the event system, a frame per step.
    void Tap(int x, int y);
    void Drag(int fromX, int fromY, int toX, int toY);
    // Presses on one slot and drags the pointer over steps to another without releasing.
    void DragWithoutRelease(int fromX, int fromY, int toX, int toY);
    void Release(int x, int y);
};
