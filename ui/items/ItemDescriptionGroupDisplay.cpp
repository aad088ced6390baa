/*
 * Makes one item display per description from a named template, keeps references to them in
 * creation order, and moves a single selection image between them. SetItemViews adds to what is
 * already shown, so DestroyItemViews has to be called first to replace a list. The selection image
 * is shared by successive lists and therefore survives that clearing.
 */
#include "ui/items/ItemDescriptionGroupDisplay.h"

#include "engine/log/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Image.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "ui/items/ItemDescriptionDisplay.h"

void ItemDescriptionGroupDisplay::SetItemViews(const std::vector<const ItemDescription*>& descriptions) {
    for (const ItemDescription* description : descriptions) SetDisplay(description);
}

void ItemDescriptionGroupDisplay::SetDisplay(const ItemDescription* description) {
    bool templateActive = true;
    // The copy stays inactive until it has its description and the DisplaySet listeners have run,
    // so it is first active with its content in place.
    engine::GameObject* copy =
        engine::PrefabRegistry::InstantiateInactive(itemDisplayTemplate, gameObject(), &templateActive);
    if (!copy)
        return;
    // True includes inactive objects, which is needed because the copy is still inactive.
    auto* display = copy->GetComponentInChildren<ItemDescriptionDisplay>(true);
    if (!display) {
        engine::Log::Error(
            "The item display template \"" + itemDisplayTemplate + "\" has no item description display.",
            "ItemDescriptionGroupDisplay");
        engine::Destroy(copy);
        return;
    }
    // Stored before the event, so a listener that asks for displays() already finds this one.
    _displays.emplace_back(display);
    display->SetObjectToConsume(description);
    DisplaySet.Invoke(display);
    copy->SetActive(true);
}

void ItemDescriptionGroupDisplay::SetSelectionImage(const ItemDescription* description) {
    engine::Image* image = selectionImage.Get();
    if (!image)
        return;
    for (const auto& display : _displays) {
        // Compares pointers, not ids. If a description is listed twice, the first display gets the
        // image; without a match the image stays as it was.
        if (display && display->objectToConsume() == description) {
            image->transform()->SetParent(display->transform(), false);
            image->gameObject()->SetActive(true);
            return;
        }
    }
}

void ItemDescriptionGroupDisplay::DestroyItemViews() {
    engine::Transform* own = transform();
    // The selection image may sit on a display that goes: it stays, hidden, for the next views.
    if (engine::Image* image = selectionImage.Get(); image && image->transform()->parent() != own) {
        image->gameObject()->SetActive(false);
        image->transform()->SetParent(own, false);
    }
    // Taken after the image is back under this object, where it can be spared as a direct child.
    // With no image this is null, so the filter matches every child.
    engine::Transform* keep = selectionImage ? selectionImage->transform() : nullptr;
    SceneObjectUtils::DestroyAllChildren(*own, [keep](engine::Transform& child) { return &child != keep; });
    _displays.clear();
}

void ItemDescriptionGroupDisplay::ForEach(const std::function<void(ItemDescriptionDisplay&)>& action) {
    for (const auto& display : _displays)
        if (display)
            action(*display);
}

std::vector<ItemDescriptionDisplay*> ItemDescriptionGroupDisplay::displays() const {
    std::vector<ItemDescriptionDisplay*> out;
    // Destroyed displays are left out, so positions here can differ from the order of the
    // descriptions given.
    for (const auto& display : _displays)
        if (display)
            out.push_back(display.Get());
    return out;
}
