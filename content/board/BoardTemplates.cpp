#include "content/board/BoardTemplates.h"

#include "content/board/BoardGameViewTemplate.h"
#include "meta/orderviews/OrderTemplates.h"

namespace BoardTemplates {

void Register() {
    RegisterSlotView();
    RegisterBoardGameView();
    RegisterItemInfoPanel();
    RegisterItemDescriptionOverlays();
    // The orders fill the strip left for them, their manager next to the board's loader.
    BoardGameViewTemplate::AddPart("OrderStrip", [](BoardGameViewTemplate::Parts& parts) {
        if (parts.area.loader)
            OrderTemplates::BuildStrip(parts.orders, *parts.area.loader);
    });
}

}  // namespace BoardTemplates
