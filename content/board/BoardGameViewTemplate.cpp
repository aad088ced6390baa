/*
 * Builds the screen for a merge board as a tree of UI nodes: a top bar, an order strip, the board
 * area, a rising message and the wiring for the item info panel. BuildView runs the steps in a
 * fixed order and hands one Parts record through them; each step stores the nodes it made there
 * for later steps to use. Build and BuildOtherBoard both go through it and differ in the view
 * component, the board id and which registered parts they take. Those parts sit in two
 * process-wide registries, so a part added once goes into each later view it applies to until it
 * is removed.
 */
#include "content/board/BoardGameViewTemplate.h"

#include <utility>

#include <vector>
#include "board/templates/TemplateParts.h"

#include "board/gestures/SelectionListener.h"
#include "board/info/ItemInfoBoardView.h"
#include "board/loading/BoardLoader.h"
#include "board/views/BoardAnimatedMessage.h"
#include "board/views/SlotDisplayView.h"
#include "content/board/BoardTemplates.h"
#include "content/board/ResourceCounter.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "state/items/ItemIdConstants.h"
#include "ui/style/HouseStyle.h"
#include "ui/tags/UITag.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/View.h"

namespace BoardGameViewTemplate {
namespace {

using engine::UiNode;
using HouseStyle::TextRole;

// Parts for the main board only. The function-local static is constructed on first use, so a part
// can be added during static initialization whatever the order of the source files.
TemplateParts<Parts>& AddedParts() {
    static TemplateParts<Parts> parts;
    return parts;
}

// Kept apart from the main board's registry because BuildView runs this one for every board.
TemplateParts<Parts>& EveryBoardParts() {
    static TemplateParts<Parts> parts;
    return parts;
}

// Tags are the names other code finds these nodes by: the tutorials, the reward flights and the
// scripted player look them up as exact strings, so a renamed tag loses its target.
void Tag(UiNode& node, const char* tag) {
    node.object()->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{tag});
}

// Text that would not fit its box shrinks (a long translation, a count past its digits).
void ShrinkToFit(engine::TextGraphic* label, int smallest) {
    label->overflow = engine::TextOverflow::Shrink;
    // The floor for the shrinking: 16 for the counters, 14 for the home label.
    label->minFontSize = smallest;
}

// One counter of the top bar: the resource's picture and the player's units of it.
ResourceCounter* Counter(UiNode& bar, const char* name, const char* picture, std::vector<int> ids,
                         const char* tag) {
    UiNode counter = bar.Row(name, 4);
    // The width is the icon, the row's gap of 4 and the amount: 40 + 4 + 60 = 104. A change to the
    // gap must be made in kCounterWidth too.
    counter.Preferred(kCounterWidth, 64).ChildAlignment(engine::TextAnchor::MiddleLeft);
    Tag(counter, tag);
    UiNode icon = counter.Picture("Icon", ViewStyle::FrameSprite({picture, {}}));
    icon.Preferred(kCounterIcon, kCounterIcon);
    icon.Get<engine::Image>()->preserveAspect = true;
    UiNode amount = ViewStyle::Label(counter, "Amount", "0", TextRole::Number);
    amount.Preferred(kCounterAmount, 56);
    amount.Get<engine::TextGraphic>()->alignment = engine::TextAnchor::MiddleLeft;
    amount.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    ShrinkToFit(amount.Get<engine::TextGraphic>(), 16);
    auto* resource = counter.object()->AddComponent<ResourceCounter>();
    resource->itemDescriptionIds = std::move(ids);
    resource->label = amount.Get<engine::TextGraphic>();
    return resource;
}

// The bar holds home, four counters and the level badge across a portrait screen's width.
void Hud(Parts& parts) {
    UiNode hud = parts.root.Row("Hud", kHudSpacing, {8, 8, 8, 8});
    // Anchored across the whole top edge, so the width of 0 means no more and no less than the
    // screen. The bar spans 8 to 104 units from the top.
    hud.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, kHudHeight).At(0, -8);
    hud.ChildAlignment(engine::TextAnchor::MiddleLeft);
    parts.hud = hud;
    // What home does is the main menu's part (it binds the button).
    UiNode home = ViewStyle::LocalizedButton(hud, "HomeButton", "UI_Home");
    // Home and the four counters take 96 + 4 * 104 = 512, plus 16 for gaps and 16 for padding: 544
    // of the 720 units. The remaining 176 hold the refill control (72) and the level badge (88)
    // with their two gaps, 168 in all.
    home.Preferred(kHomeWidth, 64);
    if (engine::GameObject* label = home.object()->Find("Label")) {
        UiNode(label).Stretch(6, 6, 6, 6);
        label->GetComponent<engine::TextGraphic>()->SetFontSize(22);
        ShrinkToFit(label->GetComponent<engine::TextGraphic>(), 14);
    }
    Tag(home, "Board.HomeButton");
    Counter(hud, "Coins", "Sprites/Currency/Coins", {10031}, "Hud.Coins");
    Counter(hud, "Stars", "Sprites/Currency/Stars", {10032}, "Hud.Stars");
    Counter(hud, "Energy", "Sprites/Currency/LampOil", {10033}, "Hud.Energy");
    // Two item descriptions share this one counter, which is why Counter takes a list of ids.
    Counter(hud, "Pearls", "Sprites/Currency/Moonpearls", {10034, 10035}, "Hud.Pearls");
}

// Left empty for the orders, which fill it: from the left edge to the buttons over the board's
// right corner, clipped there and scrolled sideways when more cards come than it shows.
void OrderStrip(Parts& parts) {
    constexpr float kBoardHalfWidth =
        (BoardTemplates::kCellSize + BoardTemplates::kCellSpacing) * kColumns / 2;
    // Two buttons of 116 and two gaps of 8 make 248 units kept free at the board's right end.
    constexpr float kCornerButtons = 2 * kCornerButtonSize + 2 * kCornerButtonSpacing;
    UiNode orders = parts.root.Child("Orders");
    // The anchors span the left half of the screen and Size adds to that span, so the right edge
    // lies at the centre plus half the board less 248, whatever the screen's width.
    orders.Anchors({0, 1}, {0.5f, 1}).Pivot({0, 1}).Size(kBoardHalfWidth - kCornerButtons, kOrdersHeight);
    // The strip runs from 112 to 262 units below the top, which leaves 8 before the board at 270.
    orders.At(0, -(kHudHeight + 16));
    orders.object()->AddComponent<engine::RectMask2D>();
    auto* scroll = orders.object()->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    parts.orders = orders;
}

void Board(Parts& parts) {
    // One cell with its gap; OrderStrip works out the board's half width from the same sum, so the
    // two stay aligned.
    const float step = BoardTemplates::kCellSize + BoardTemplates::kCellSpacing;
    UiNode area = parts.root.Child("BoardArea");
    area.Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Size(step * kColumns, step * kRows);
    area.At(0, -kBoardTop);
    parts.board = area;
    parts.area = BoardAreaTemplate::Build(area, BoardTemplates::kSlotView,
                                          {BoardTemplates::kCellSize, BoardTemplates::kCellSize},
                                          {BoardTemplates::kCellSpacing, BoardTemplates::kCellSpacing});
}

// "The board is full!", rising over the board when a reward finds no room.
void BoardMessage(Parts& parts) {
    // A child of the board node, so it is centred on the board rather than the screen, and Board
    // must have run first.
    UiNode message = ViewStyle::LocalizedLabel(parts.board, "BoardMessage", "BoardFull", TextRole::Heading);
    message.AnchorAt({0.5f, 0.5f}).Size(600, 80);
    message.Get<engine::TextGraphic>()->color = HouseStyle::Palette::Cream;
    auto* rising = message.object()->AddComponent<BoardAnimatedMessage>();
    rising->text = message.Get<engine::TextGraphic>();
    rising->animationEndPosY = 140;
}

// The panel under the board follows the selection; a sale punches the coin counter.
void InfoPanel(Parts& parts) {
    engine::GameObject* root = parts.root.object();
    auto* shower = root->AddComponent<SelectedItemInfoSectionShower>();
    shower->menuAssetReference = Halvorn::AssetManagement::AssetReference(BoardTemplates::kItemInfoPanel);
    auto* selection = root->AddComponent<SelectionEventListener>();
    // The handlers hold a Ref instead of a raw pointer and check it on each call, so an event that
    // arrives after the panel's component is destroyed does nothing.
    const engine::Ref<SelectedItemInfoSectionShower> panel(shower);
    selection->OnSelection.Add([panel](SlotDisplay*) {
        if (SelectedItemInfoSectionShower* live = panel.Get())
            live->Show();
    });
    selection->OnDeselection.Add([panel] {
        if (SelectedItemInfoSectionShower* live = panel.Get())
            live->Deselect();
    });
    // Found by the name Hud gave the counter, so Hud must have run and the two names must match.
    engine::GameObject* coins = parts.hud.object()->Find("Coins");
    const engine::Ref<engine::GameObject> counter(coins);
    root->AddComponent<ClearSlotListener>()->OnSold.Add([counter] {
        if (engine::GameObject* live = counter.Get())
            engine::Tw::PunchScale(live->transform(), {0.2f, 0.2f, 0.2f}, 0.3f);
    });
}

// The board's own parts around the view component `addView` puts on the root.
std::unique_ptr<engine::GameObject> BuildView(const std::string& name, int boardId, bool mainBoard,
                                              const std::function<View*(engine::GameObject&)>& addView,
                                              const std::function<void(Parts&)>& build) {
    auto root = ViewStyle::ViewRoot(name, 1);
    View* view = addView(*root);
    view->viewType = ViewType::Screen;
    // The bar, strip and board nodes start out as the root and are placeholders until Hud,
    // OrderStrip and Board replace them.
    Parts parts{UiNode(root.get()), view, mainBoard, UiNode(root.get()), UiNode(root.get()),
                UiNode(root.get()), {}};
    parts.root.Stretch();
    // Added first so that it draws behind its later siblings, and it takes no raycasts, so it
    // never catches a pointer meant for something else.
    parts.root.Panel("Backdrop", HouseStyle::Palette::Backdrop)
        .Stretch()
        .Get<engine::Image>()
        ->raycastTarget = false;
    Hud(parts);
    OrderStrip(parts);
    Board(parts);
    // The loader comes from Board, so the id can be set only after that call.
    parts.area.loader->boardId = boardId;
    BoardMessage(parts);
    InfoPanel(parts);
    // Registered parts run after the board's own, so they can rely on every field of Parts being
    // filled in.
    EveryBoardParts().BuildAll(parts);
    if (mainBoard)
        AddedParts().BuildAll(parts);
    // Runs last, so a caller's own step can find and change anything built before it.
    if (build)
        build(parts);
    return root;
}

}  // namespace

std::unique_ptr<engine::GameObject> Build() {
    return BuildView(
        "BoardGameView", ItemIdConstants::MAIN_BOARD_ID, true,
        [](engine::GameObject& root) { return root.AddComponent<View>(); }, nullptr);
}

std::unique_ptr<engine::GameObject> BuildOtherBoard(const std::string& name, int boardId,
                                                    const std::function<View*(engine::GameObject&)>& addView,
                                                    const std::function<void(Parts&)>& build) {
    // Capturing `build` by reference is enough because BuildView calls this lambda before it
    // returns.
    return BuildView(name, boardId, false, addView, [&build](Parts& parts) {
        // Here home goes back through the view; on the main board the button is left unbound for
        // the main menu's part.
        if (engine::GameObject* home = parts.hud.object()->Find("HomeButton"))
            if (auto* button = home->GetComponent<engine::Button>())
                button->BindClick(parts.view, &View::Back);
        if (build)
            build(parts);
    });
}

void AddPart(const std::string& name, std::function<void(Parts&)> build) {
    AddedParts().Add(name, std::move(build));
}

void AddPartForEveryBoard(const std::string& name, std::function<void(Parts&)> build) {
    EveryBoardParts().Add(name, std::move(build));
}

// Takes the name out of both registries, so the caller need not know which one held it; views
// already built keep the part.
void RemovePart(const std::string& name) {
    AddedParts().Remove(name);
    EveryBoardParts().Remove(name);
}

}  // namespace BoardGameViewTemplate

void BoardTemplates::RegisterBoardGameView() {
    // Passes the build function, not a finished view, so parts can still be added or removed
    // between registering and opening, as the board screen test does.
    engine::PrefabRegistry::Register(kBoardGameView, BoardGameViewTemplate::Build);
}
