// The game's board screen templates driven by the pointer: the item info panel follows the
// selection, a sale ends in its undo state and the undo brings the item back, and the info
// control opens the producer or the standard description overlay.
#include <gtest/gtest.h>

#include <memory>

#include "board/behaviours/SellBehaviours.h"
#include "board/info/ItemInfoBoardView.h"
#include "board/producers/ProducerItemComponentDescription.h"
#include "board/testing/BoardScreenFixture.h"
#include "content/board/BoardGameViewTemplate.h"
#include "content/board/BoardTemplates.h"
#include "content/meta/MainMenuScene.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "state/items/components/StackableComponent.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/tags/UITagManager.h"

namespace {

class GameBoardScreen : public BoardScreenFixture {
  protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        world.locator.Register(&tags);
        BoardTemplates::Register();
        // The board screen alone: a whole game run earlier in this process added the main
        // menu's parts, which need the main menu's services.
        BoardGameViewTemplate::RemovePart(MainMenuScene::kBoardParts);
        content.AddBoard({"A1 A1 B2 .", ". . . ."});
        OpenView(BoardTemplates::kBoardGameView);
        panel = viewManager.FindView<ItemInfoBoardView>(true);
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        BoardScreenFixture::TearDown();
        engine::Log::SetConsoleEnabled(true);
    }

    // Which section the panel shows.
    std::string Section() const {
        const bool selected = panel->selectedParent->activeSelf();
        const bool unselected = panel->unselectedParent->activeSelf();
        const bool undo = panel->undoParent->activeSelf();
        if (selected + unselected + undo != 1)
            return "several";
        return selected ? "selected" : unselected ? "unselected" : "undo";
    }
    engine::GameObject* Control(const char* name) const { return panel->gameObject()->Find(name); }
    void Press(engine::GameObject* control) {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(control->transform());
        const engine::Vector2 at = engine::RectTransformUtility::ScreenRect(*rect, nullptr).center();
        MouseDown(at);
        MouseUp(at);
    }
    int Coins() { return world.live().FindItem(TestBoardContent::kCoins)->stackableComponent()->count(); }

    Halvorn::UI::UITagManager tags;
    ItemInfoBoardView* panel = nullptr;
};

TEST_F(GameBoardScreen, APanelSaleEndsInTheUndoStateAndTheUndoBringsTheItemBack) {
    EXPECT_EQ(Section(), "unselected");
    Tap(2, 0);
    EXPECT_EQ(Section(), "selected");
    EXPECT_EQ(panel->itemToShow, slot(2, 0).item);
    engine::GameObject* sell = panel->selectedParent->Find("Sell");
    ASSERT_NE(sell, nullptr);
    ASSERT_TRUE(sell->activeInHierarchy()) << "B2 has a sell value";

    const int coins = Coins();
    const auto sold = slot(2, 0).item;
    Press(sell);
    EXPECT_TRUE(slot(2, 0).isEmpty());
    EXPECT_EQ(Coins(), coins + 2);
    EXPECT_EQ(Section(), "undo") << "the removal deselects first, the sale comes after";
    engine::GameObject* undo = panel->undoParent->Find("Undo");
    ASSERT_TRUE(undo->activeInHierarchy());

    Press(undo);
    EXPECT_EQ(slot(2, 0).item, sold) << "the same item is back on its slot";
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(undo->activeSelf()) << "with nothing left to undo the control hides";
    EXPECT_EQ(world.Differences(), "");

    Tap(0, 0);
    EXPECT_EQ(Section(), "selected");
    Tap(3, 0);
    EXPECT_EQ(Section(), "unselected") << "tapping an empty slot clears the selection";
}

TEST_F(GameBoardScreen, TheInfoControlOpensTheProducerOverlayForAProducerOnly) {
    auto producer = std::make_shared<ItemDescription>();
    producer->id = 31001;
    producer->name = "ReedBed1";
    producer->componentDescriptions.push_back(std::make_shared<TapGeneratorItemComponentDescription>());
    world.descriptions.Add(producer);
    auto* selector = panel->gameObject()->GetComponentInChildren<OverlaySelector>(true);
    ASSERT_NE(selector, nullptr);
    // The panel's description display hands the shown description to the selector and both showers.
    auto* described = selector->gameObject()->GetComponentInParent<ItemDescriptionDisplay>(true);
    ASSERT_NE(described, nullptr);
    struct Case {
        const ItemDescription* description;
        const char* wantOverlay;
    } cases[] = {
        {producer.get(), "ProducerDescriptionOverlay"},
        {&content.Item(TestBoardContent::A(1)), "ItemDescriptionOverlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wantOverlay);
        described->SetObjectToConsume(c.description);
        selector->Show();
        Frame();
        auto* shown = viewManager.FindView<ItemDescriptionView>(true);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->gameObject()->name().rfind(c.wantOverlay, 0), 0u) << shown->gameObject()->name();
        EXPECT_EQ(shown->itemDescriptionToShow, c.description);
        shown->ForceClose();
        Frame();
    }
}

}  // namespace

namespace {

// More order cards than fit beside the reward box and the chest over the board's corner: the
// strip ends before those buttons, its row is as wide as the cards, and a swipe along the strip
// brings the last card fully into view (and no further).
// Tutorial spotlights and reward flights find their targets on the board by these tags: a
// button tagged under another name is a spotlight framing nothing and a gift flying nowhere.
TEST_F(GameBoardScreen, CarriesEveryTagTheTutorialsAndRewardFlightsAimAt) {
    for (const char* tag : {"Board.HomeButton", "Board.RewardsButton", "Board.InventoryButton", "Hud.Coins",
                            "Hud.Stars", "Hud.Energy", "Hud.Pearls"})
        EXPECT_NE(tags.FindUITag(tag, true), nullptr) << tag;
}

TEST_F(GameBoardScreen, TheOrderStripEndsBeforeTheCornerButtonsAndScrollsToItsLastCard) {
    constexpr float kCard = 168, kGap = 8;
    engine::ScrollRect* strip = nullptr;
    for (engine::ScrollRect* scroll : engine::FindObjectsOfType<engine::ScrollRect>())
        if (scroll->gameObject()->name() == "Orders")
            strip = scroll;
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->content.Get(), nullptr);
    engine::GameObject* row = strip->content->gameObject();
    const auto* stripRect = dynamic_cast<const engine::RectTransform*>(strip->transform());
    // One card more than the strip shows.
    const int cards = static_cast<int>(stripRect->rect().width / (kCard + kGap)) + 2;
    for (int i = 0; i < cards; ++i)
        engine::UiNode(row)
            .Child("Card" + std::to_string(i))
            .Size(kCard, 150)
            .Preferred(kCard, 150)
            .object()
            ->AddComponent<engine::Image>();
    Frame(2);

    const auto worldRect = [](const engine::GameObject* object) {
        return dynamic_cast<const engine::RectTransform*>(object->transform())->WorldRect();
    };
    const engine::Rect band = worldRect(strip->gameObject());
    for (const char* corner : {"BoardArea/MergeableRewards", "BoardArea/Inventory"}) {
        engine::GameObject* button = strip->gameObject()->parent()->Find(corner);
        ASSERT_NE(button, nullptr) << corner;
        EXPECT_LE(band.xMax(), worldRect(button).xMin()) << "the strip ends before " << corner;
    }
    EXPECT_FLOAT_EQ(strip->content->rect().width, cards * kCard + (cards - 1) * kGap)
        << "as wide as its cards";
    const engine::GameObject* last = row->transform()->GetChild(cards - 1)->gameObject();
    ASSERT_GT(worldRect(last).xMax(), band.xMax()) << "the last card starts out of view";

    const float y = band.center().y;
    MouseDown({band.xMax() - 10, y});
    for (int step = 1; step <= 10; ++step) MouseMove({band.xMax() - 10 - step * (band.width - 20) / 10, y});
    MouseUp({band.xMin() + 10, y});
    Frame(60);
    EXPECT_NEAR(worldRect(last).xMax(), band.xMax(), 1) << "the last card in full, at the strip's end";
}

}  // namespace
