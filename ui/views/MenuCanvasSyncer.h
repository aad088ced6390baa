#pragma once

#include "engine/scene/Component.h"

namespace Halvorn::UI {

class MenuBase;

// Puts a menu's canvases above those of its previous menu whenever it is enabled.
class MenuCanvasSyncer : public engine::Cloneable<MenuCanvasSyncer> {
  public:
    MenuCanvasSyncer() { receivesFrameCalls_ = false; }

    int sortingOrderGap = 10;
    float planeDistanceGap = 5;
    int SortingOrderGap() const { return sortingOrderGap; }
    float PlaneDistanceGap() const { return planeDistanceGap; }

    // The menu on the same object, found on first use.
    MenuBase* Menu();
    void Sync();

    void OnEnable() override { Sync(); }

  private:
    engine::Ref<MenuBase> menu_;
};

}  // namespace Halvorn::UI
