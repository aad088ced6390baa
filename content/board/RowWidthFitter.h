#pragma once

#include "engine/scene/Component.h"

// Keeps a layout row's rectangle as wide as the row asks (its children's widths, its spacing and
// padding), and never narrower than its parent, so a scroll view whose content it is scrolls
// through every child and no further. The children come and go while it shows (the order
// cards), so it looks each frame.
class RowWidthFitter : public engine::Cloneable<RowWidthFitter> {
  public:
    void LateUpdate() override { Fit(); }
    void Fit();
};
