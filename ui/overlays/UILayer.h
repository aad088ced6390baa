#pragma once

#include <initializer_list>

#include "engine/scene/Component.h"

// The regions of the screen a UI layer can be.
enum class UILayerName { Left = 1, Main = 2, Right = 4, Bottom = 8, Top = 16 };

// A set of UI layers as bits.
struct UILayerMask {
    int value = 0;

    UILayerMask() = default;
    UILayerMask(int bits) : value(bits) {}
    operator int() const { return value; }

    static UILayerMask GetMask(std::initializer_list<UILayerName> layers);
    // Every member of UILayerName.
    static UILayerMask All();
};

// Greys out and disables one region of the screen when a mask names it.
class UILayer : public engine::Component {
  public:
    UILayer() { receivesFrameCalls_ = false; }

    float fadedAlpha = 0.5f;
    UILayerName layer = UILayerName::Main;

    // Without a mask, or with one holding every bit of the layer: fades the
    // layer and turns its renderers off.
    void Disable(const UILayerMask* mask = nullptr);
    void Disable(UILayerMask mask) { Disable(&mask); }
    void Enable(const UILayerMask* mask = nullptr);
    void Enable(UILayerMask mask) { Enable(&mask); }

  private:
    bool Selected(const UILayerMask* mask) const;
    void SetRenderersEnabled(bool enabled);
};
