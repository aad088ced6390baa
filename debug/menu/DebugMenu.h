#pragma once

#include <string>
#include <vector>

#include "debug/entries/DebugGroup.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/views/MenuBase.h"

namespace Halvorn::AssetManagement {
class IAssetManager;
}
class IDebugService;

// The debug menu: one tab per entry group, in the order the groups first come
// among the debug service's entries, the first tab selected; each tab's panel
// lists its entries' rows. A row is the default row, or the row template its
// entry's components name, made through the asset manager.
class DebugMenu : public Halvorn::UI::MenuBase, public Halvorn::IServiceConsumer {
  public:
    struct DebugContainer {
        DebugGroup group;
        // Where the group's rows go: the content of its panel.
        engine::Ref<engine::GameObject> container;
    };

    // Template values: where tabs and panels go, and the templates of a tab (a MenuTab), of a
    // panel (a scroll view holding a ScrollRect whose content takes the rows) and of the default
    // row (a DebugEntryView).
    engine::Ref<engine::GameObject> tabContainer;
    engine::Ref<engine::GameObject> panelContainer;
    std::string tabTemplate;
    std::string panelTemplate;
    std::string defaultEntryTemplateReference;

    std::vector<DebugContainer> containers;
    IDebugService* debugService = nullptr;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    Halvorn::AssetManagement::IAssetManager* assetManager = nullptr;

    // Takes the debug service (ServiceNotFoundException without one) and the asset manager.
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Start() override;
    // The rows of every entry, in order.
    void BuildEntries();

  private:
    DebugContainer& FindOrCreateContainer(DebugGroup group);
};
