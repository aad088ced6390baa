/*
 * Lifts a menu's canvases above the first canvas found under its previous menu, and does nothing
 * when the menu, its previous menu or that canvas is missing.
 */
#include "ui/views/MenuCanvasSyncer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/views/CanvasSync.h"
#include "ui/views/MenuBase.h"

namespace Halvorn::UI {

MenuBase* MenuCanvasSyncer::Menu() {
    if (!menu_)
        menu_ = GetComponent<MenuBase>();
    return menu_.Get();
}

void MenuCanvasSyncer::Sync() {
    MenuBase* menu = Menu();
    MenuBase* previous = menu ? menu->PreviousMenu() : nullptr;
    if (!previous)
        return;
    // Inactive children count too, since the previous menu may already be hidden.
    const engine::Canvas* canvas = previous->GetComponentInChildren<engine::Canvas>(true);
    if (!canvas)
        return;
    SyncCanvasesAbove(*gameObject(), *canvas, sortingOrderGap, planeDistanceGap);
}

}  // namespace Halvorn::UI
