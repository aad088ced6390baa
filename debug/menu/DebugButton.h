#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"

class DebugMenu;
class MenuFactory;

// The badge that opens the debug menu: a click makes the menu from its
// template through the menu factory and shows it, unless the menu it made
// before is still there.
class DebugButton : public engine::Component,
                    public engine::IPointerClickHandler,
                    public Halvorn::IServiceConsumer {
  public:
    DebugButton() { receivesFrameCalls_ = false; }

    Halvorn::AssetManagement::AssetReference debugMenuAssetReference;
    MenuFactory* menuFactory = nullptr;
    engine::Ref<DebugMenu> debugMenu;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    // Opens the menu (the click's work, also for a key or a script).
    void OpenMenu();
};
