#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/assets/IAssetManager.h"

namespace engine {
class Camera;
}

// A menu outside the view manager: made by template name, kept across scene
// loads, drawn on the UI camera at a fixed sorting order, closed by
// destroying it (the error menus).
class FixedMenu : public engine::Cloneable<FixedMenu> {
  public:
    FixedMenu() { receivesFrameCalls_ = false; }

    engine::Event<> DestroyEvent;
    float planeDistance = 10;
    int sortingOrder = 200;

    // Instantiates the template, keeps it across scene loads and shows it on
    // the camera (null: the first enabled UI camera).
    static FixedMenu* Create(Halvorn::AssetManagement::IAssetManager& assetManager,
                             const std::string& templateName, engine::Camera* uiCamera = nullptr);
    void Show(engine::Camera* uiCamera);
    // Bound to the menu's back button.
    void OnBackClick();

    void OnDestroy() override { DestroyEvent.Invoke(); }
};
