#pragma once

#include "engine/scene/Component.h"

// Puts a view's canvases above another component's first canvas; the flows
// call it on a view they open over another view.
class ViewCanvasSyncer : public engine::Cloneable<ViewCanvasSyncer> {
  public:
    ViewCanvasSyncer() { receivesFrameCalls_ = false; }

    int sortingOrderGap = 10;
    float planeDistanceGap = 5;

    void SyncTo(const engine::Component& other);
};
