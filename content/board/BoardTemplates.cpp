#include "content/board/BoardTemplates.h"

namespace BoardTemplates {

void Register() {
    RegisterSlotView();
    RegisterBoardGameView();
    RegisterItemInfoPanel();
    RegisterItemDescriptionOverlays();
}

}  // namespace BoardTemplates
