#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips what is below it, for drawing and for the pointer, to its object's
// rectangle. showMaskGraphic off hides the object's own graphic (it still
// takes the pointer). The 2D renderer clips to the rectangle's screen bounds.
class Mask : public Cloneable<Mask> {
  public:
    Mask() { receivesFrameCalls_ = false; }
    bool showMaskGraphic = true;
};

// The same clip without a graphic of its own.
class RectMask2D : public Cloneable<RectMask2D> {
  public:
    RectMask2D() { receivesFrameCalls_ = false; }
};

}  // namespace engine
