#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/templates/BoardAreaTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiBuilder.h"

class View;

// The board game view: the top bar (home button and the coin, star, energy and pearl counters),
// a strip for the orders, the board and the rising board message; it shows the item info panel
// under the board and feeds it the selection. Each part is built by its own function; a later
// feature (the order strip, the inventory button, ...) adds its own with AddPart.
namespace BoardGameViewTemplate {

// The layout in the 720 x 1280 reference: the top bar, the strip under it, and where the
// board's top edge lies (from the top of the screen).
inline constexpr float kHudHeight = 96;
// The top bar's pieces, which together fit the 720 units of a portrait screen.
inline constexpr float kHudSpacing = 4;
inline constexpr float kHomeWidth = 96;
inline constexpr float kCounterIcon = 40;
inline constexpr float kCounterAmount = 60;
inline constexpr float kCounterWidth = kCounterIcon + 4 + kCounterAmount;
inline constexpr float kRefillWidth = 72;
inline constexpr float kLevelBadgeWidth = 88;
inline constexpr float kOrdersHeight = 150;
inline constexpr float kBoardTop = kHudHeight + kOrdersHeight + 24;
inline constexpr int kRows = 9;
inline constexpr int kColumns = 7;
// The buttons over the board's right corner, at the end of the order strip: the reward box and
// the Storage Chest, side by side.
inline constexpr float kCornerButtonSize = 116;
inline constexpr float kCornerButtonSpacing = 8;

struct Parts {
    engine::UiNode root;
    View* view = nullptr;
    // False on a timed event's board, which takes only the parts added for every board.
    bool mainBoard = true;
    // The top bar, the empty strip between it and the board, and the board area.
    engine::UiNode hud;
    engine::UiNode orders;
    engine::UiNode board;
    BoardAreaTemplate::Area area;
};

std::unique_ptr<engine::GameObject> Build();
// The game view of another board (a timed event's): `addView` puts the view component on the
// root, the loader loads `boardId`, and the home button goes back. It holds the board's own parts
// and those added for every board; `build` adds the rest.
std::unique_ptr<engine::GameObject> BuildOtherBoard(const std::string& name, int boardId,
                                                    const std::function<View*(engine::GameObject&)>& addView,
                                                    const std::function<void(Parts&)>& build);

// A part built into the main board's game view from now on, after the board's own parts; a
// part added again under the same name replaces the first.
void AddPart(const std::string& name, std::function<void(Parts&)> build);
// The same for the game view of every board.
void AddPartForEveryBoard(const std::string& name, std::function<void(Parts&)> build);
void RemovePart(const std::string& name);

}  // namespace BoardGameViewTemplate
