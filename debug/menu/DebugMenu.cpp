/*
 * Builds the debug menu's tabs, panels and rows from the entries the debug service lists.
 * AssignServices has to run before Start, because BuildEntries does nothing without the service.
 * For each entry the group's container is found or made, a row is instantiated into it and the
 * row's view is bound to the entry; the content heights are set once the rows are in. The
 * containers vector ties these steps together: it maps a group to the object its rows go under,
 * and while it is empty the next tab counts as the first.
 */
#include "debug/menu/DebugMenu.h"

#include "debug/entries/DebugEntry.h"
#include "debug/menu/DebugEntryView.h"
#include "debug/service/IDebugService.h"
#include "engine/log/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/widgets/MenuTab.h"

namespace {

constexpr const char* kLogTag = "DebugMenu";

// Builds a template under a parent with its root inactive, so it can be wired before it wakes.
engine::GameObject* BuildInactive(const std::string& name, engine::GameObject* parent) {
    if (name.empty())
        return nullptr;
    // The value received here is dropped: FindOrCreateContainer sets the active state of the tab
    // and the panel itself.
    bool templateActive = true;
    return engine::PrefabRegistry::InstantiateInactive(name, parent, &templateActive);
}

// Sets the content's height to what its column of rows needs: the rows' preferred heights, the
// spacing between them and the column's padding.
void FitHeightToRows(engine::GameObject& content) {
    auto* rect = dynamic_cast<engine::RectTransform*>(content.transform());
    if (!rect)
        return;
    auto* column = content.GetComponent<engine::VerticalLayoutGroup>();
    // With padding 12 above and below, spacing 8 and three rows of 84, the height comes to 24 +
    // 252 + 16 = 292.
    float height = column ? static_cast<float>(column->padding().top + column->padding().bottom) : 0;
    int rows = 0;
    for (int i = 0; i < content.transform()->childCount(); ++i) {
        auto* row = dynamic_cast<engine::RectTransform*>(content.transform()->GetChild(i));
        if (!row || !row->gameObject()->activeSelf())
            continue;
        // A row's own preferred height: the layout does not measure rows of a hidden panel.
        const auto* element = row->gameObject()->GetComponent<engine::LayoutElement>();
        height += element && element->preferredHeight() >= 0 ? element->preferredHeight()
                                                             : engine::LayoutUtility::GetPreferredHeight(row);
        ++rows;
    }
    // n rows have n - 1 gaps; the guard keeps an empty column from subtracting a gap.
    if (column && rows > 1)
        height += column->spacing() * static_cast<float>(rows - 1);
    rect->SetSizeDelta({rect->sizeDelta().x, height});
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
        // Only the object pointer is kept from the returned reference, since adding a later group
        // can move the vector's elements.
        engine::GameObject* content = FindOrCreateContainer(entry->debugGroup).container.Get();
        if (!content)
            continue;
        const std::string rowTemplate = entry->templateOverride();
        engine::GameObject* row = nullptr;
        try {
            // An empty override means the default row. A named template needs the asset manager;
            // without it row stays null and the error below is logged.
            if (rowTemplate.empty()) {
                row = engine::PrefabRegistry::Instantiate(defaultEntryTemplateReference, content);
            } else if (assetManager) {
                row = assetManager->InstantiateSceneObject(rowTemplate, content->transform());
            }
        } catch (const std::exception& error) {
            // One row that cannot be made leaves the others.
            engine::Log::Error(std::string("The row template of a debug entry failed: ") + error.what(),
                               kLogTag);
        }
        // Covers a row that was not made as well as a template that lacks the view; either way the
        // loop goes on with the next entry.
        DebugEntryView* entryView = row ? row->GetComponent<DebugEntryView>() : nullptr;
        if (!entryView) {
            engine::Log::Error("The row of the debug entry \"" + entry->title() + "\" could not be made.",
                               "DebugMenu");
            continue;
        }
        entryView->Initialize(entry);
    }
    // Each panel's content is as tall as its rows, so its scroll view can scroll through them.
    for (const DebugContainer& existing : containers)
        if (engine::GameObject* content = existing.container.Get())
            FitHeightToRows(*content);
}

DebugMenu::DebugContainer& DebugMenu::FindOrCreateContainer(DebugGroup group) {
    for (DebugContainer& existing : containers)
        if (existing.group == group)
            return existing;
    // Read before emplace_back, after which the vector is no longer empty.
    const bool first = containers.empty();
    DebugContainer& created = containers.emplace_back(DebugContainer{group, {}});
    engine::GameObject* tabObject = BuildInactive(tabTemplate, tabContainer.Get());
    engine::GameObject* panelObject = BuildInactive(panelTemplate, panelContainer.Get());
    MenuTab* tab = tabObject ? tabObject->GetComponent<MenuTab>() : nullptr;
    if (!tab || !panelObject) {
        engine::Log::Error("The debug menu's tab or panel template could not be made.", kLogTag);
        return created;
    }
    if (engine::Toggle* toggle = tabObject->GetComponent<engine::Toggle>()) {
        // The tab is still inactive here, and its state is set without running the toggle's
        // listeners.
        toggle->SetIsOnWithoutNotify(first);
        if (engine::GameObject* row = tabContainer.Get())
            if (auto* tabGroup = row->GetComponent<engine::ToggleGroup>())
                toggle->SetGroup(tabGroup);
    }
    const std::string groupName(engine::EnumMemberName(group));
    if (engine::TextGraphic* label = tab->label.Get())
        label->SetText(groupName);
    // Named after the group ("MetaTab", "MetaPanel"), so a script or a test finds them.
    tabObject->SetName(groupName + "Tab");
    panelObject->SetName(groupName + "Panel");
    // The tab gets its label and panel before it is activated below, so it does not wake half
    // wired.
    tab->panel = panelObject;
    panelObject->SetActive(first);
    tabObject->SetActive(true);
    auto* scroll = panelObject->GetComponentInChildren<engine::ScrollRect>(true);
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    // Without a scroll view or its content, the rows go straight under the panel.
    created.container = content ? content->gameObject() : panelObject;
    return created;
}
