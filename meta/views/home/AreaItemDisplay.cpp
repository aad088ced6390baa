/*
 * Passes an area to the base display and its description to the child components that accept one.
 * FindItemConsumers collects those children once; SetObjectToConsume and Unset then walk the same
 * list, so the search has to come before either has an effect on them.
 */
#include "meta/views/home/AreaItemDisplay.h"

#include "engine/scene/GameObject.h"

void AreaItemDisplay::FindItemConsumers() {
    GenericItemDisplay<AreaItem>::FindItemConsumers();
    // The search runs once, so children added later are not picked up.
    if (descriptionConsumersFound_)
        return;
    descriptionConsumers_.clear();
    for (engine::Component* component : GetComponentsInChildren<engine::Component>(true)) {
        if (component == this)
            continue;
        auto* areaConsumer = dynamic_cast<AreaDescriptionConsumer*>(component);
        auto* itemConsumer = dynamic_cast<IItemDescriptionConsumer*>(component);
        // A component that fits both interfaces gets one entry, and the area interface wins when
        // the description is handed out.
        if (areaConsumer || itemConsumer)
            descriptionConsumers_.push_back({component, areaConsumer, itemConsumer});
    }
    descriptionConsumersFound_ = true;
}

void AreaItemDisplay::FindUnsetables() {
    // Nothing is added to the base search, because Unset tests the collected consumers for
    // IUnsetable itself.
    GenericItemDisplay<AreaItem>::FindUnsetables();
}

void AreaItemDisplay::SetObjectToConsume(std::shared_ptr<AreaItem> area) {
    // Compared before the base call, which receives the new area and may change the uid. A null
    // area never counts as the same, so the consumers are then given a null description.
    const bool same = area && itemUid() && *itemUid() == area->uid();
    GenericItemDisplay<AreaItem>::SetObjectToConsume(area);
    if (same)
        return;
    const AreaItemDescription* description = area ? area->itemDescription() : nullptr;
    for (const Held& held : descriptionConsumers_) {
        // The interface pointers in the entry point into the component, so they may be used only
        // while it still exists.
        if (!held.component)
            continue;
        if (held.areaConsumer)
            held.areaConsumer->SetObjectToConsume(description);
        else
            held.itemConsumer->SetObjectToConsume(description);
    }
}

void AreaItemDisplay::Unset() {
    GenericItemDisplay<AreaItem>::Unset();
    for (const Held& held : descriptionConsumers_)
        if (held.component)
            if (auto* unsetable = dynamic_cast<IUnsetable*>(held.component.Get()))
                unsetable->Unset();
}
