#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Camera.h"

// Marks the scene's UI camera; fixed menus draw through the first enabled one.
class UICamera : public engine::Cloneable<UICamera> {
  public:
    UICamera() { receivesFrameCalls_ = false; }
    ~UICamera() override;

    // The enabled UI cameras, in enable order.
    static const std::vector<UICamera*>& instances() { return instances_; }
    engine::Camera* camera() const { return camera_.Get(); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline std::vector<UICamera*> instances_;
    engine::Ref<engine::Camera> camera_;
};
