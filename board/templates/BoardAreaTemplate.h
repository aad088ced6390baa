#pragma once

#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/UiBuilder.h"

class BoardDisplay;
class BoardLoader;

// The board part of a board screen: the loader at its root and the board view below it, whose
// grid lays the slot views out. The screen's template places the node it is built on.
namespace BoardAreaTemplate {

struct Area {
    BoardLoader* loader = nullptr;
    BoardDisplay* display = nullptr;
};

// Builds the area on `node`: the slot views are copies of the slot view template
// `slotTemplate`, `cellSize` apart (less `spacing`).
Area Build(engine::UiNode& node, const std::string& slotTemplate, engine::Vector2 cellSize,
           engine::Vector2 spacing);

}  // namespace BoardAreaTemplate
