#pragma once

#include "engine/render/DrawList.h"

namespace engine {

// Builds the frame's draw list from every enabled canvas, in drawing order.
void BuildUiDrawList(DrawList& out);

}  // namespace engine
