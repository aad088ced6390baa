#include "debug/menu/DebugMenu.h"

#include "debug/entries/DebugEntry.h"
#include "debug/menu/DebugEntryView.h"
#include "debug/service/IDebugService.h"
#include "engine/log/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/widgets/MenuTab.h"

namespace {

// Builds a template under a parent with its root inactive, so it can be wired before it wakes.
engine::GameObject* BuildInactive(const std::string& name, engine::GameObject* parent) {
    if (name.empty())
        return nullptr;
    bool templateActive = true;
    return engine::PrefabRegistry::InstantiateInactive(name, parent, &templateActive);
}

}  // namespace

void DebugMenu::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = &locator;
    debugService = locator.GetService<IDebugService>();
    assetManager = locator.GetServiceOrDefault<Halvorn::AssetManagement::IAssetManager>();
}

void DebugMenu::Start() {
    BuildEntries();
}

void DebugMenu::BuildEntries() {
    if (!debugService)
        return;
    for (const auto& entry : debugService->debugEntries()) {
        if (!entry)
            continue;
        engine::GameObject* content = FindOrCreateContainer(entry->debugGroup).container.Get();
        if (!content)
            continue;
        const std::string rowTemplate = entry->templateOverride();
        engine::GameObject* row = nullptr;
        if (rowTemplate.empty()) {
            row = engine::PrefabRegistry::Instantiate(defaultEntryTemplateReference, content);
        } else if (assetManager) {
            row = assetManager->InstantiateSceneObject(rowTemplate, content->transform());
        }
        DebugEntryView* entryView = row ? row->GetComponent<DebugEntryView>() : nullptr;
        if (!entryView) {
            engine::Log::Error("The row of the debug entry \"" + entry->title() + "\" could not be made.",
                               "DebugMenu");
            continue;
        }
        entryView->Initialize(entry);
    }
}

DebugMenu::DebugContainer& DebugMenu::FindOrCreateContainer(DebugGroup group) {
    for (DebugContainer& existing : containers)
        if (existing.group == group)
            return existing;
    const bool first = containers.empty();
    DebugContainer& created = containers.emplace_back(DebugContainer{group, {}});
    engine::GameObject* tabObject = BuildInactive(tabTemplate, tabContainer.Get());
    engine::GameObject* panelObject = BuildInactive(panelTemplate, panelContainer.Get());
    MenuTab* tab = tabObject ? tabObject->GetComponent<MenuTab>() : nullptr;
    if (!tab || !panelObject) {
        engine::Log::Error("The debug menu's tab or panel template could not be made.", "DebugMenu");
        return created;
    }
    if (engine::Toggle* toggle = tabObject->GetComponent<engine::Toggle>()) {
        toggle->SetIsOnWithoutNotify(first);
        if (engine::GameObject* row = tabContainer.Get())
            if (auto* tabGroup = row->GetComponent<engine::ToggleGroup>())
                toggle->SetGroup(tabGroup);
    }
    if (engine::TextGraphic* label = tab->label.Get())
        label->SetText(std::string(engine::EnumMemberName(group)));
    tab->panel = panelObject;
    panelObject->SetActive(first);
    tabObject->SetActive(true);
    auto* scroll = panelObject->GetComponentInChildren<engine::ScrollRect>(true);
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    created.container = content ? content->gameObject() : panelObject;
    return created;
}
