/*
 * Hands one item description to the consumers found below this object, and hands it over again
 * only when the id changes or after Unset. The first description after construction or Unset
 * triggers the search, then the event, then the hand-over. Consumers are held with a reference to
 * their component, which shows whether they are still alive.
 */
#include "ui/items/ItemDescriptionDisplay.h"

#include <algorithm>

#include "ui/items/ItemConsumers.h"

// The found consumers are not copied: they belong to the source's children, and the copy searches
// its own at its first description.
ItemDescriptionDisplay::ItemDescriptionDisplay(const ItemDescriptionDisplay& other)
    : Cloneable(other), findInactiveConsumers(other.findInactiveConsumers) {}

std::vector<IItemDescriptionConsumer*> ItemDescriptionDisplay::itemDescriptionConsumer() const {
    std::vector<IItemDescriptionConsumer*> live;
    for (const auto& held : consumers_)
        if (held.component)
            live.push_back(held.as);
    return live;
}

void ItemDescriptionDisplay::SetObjectToConsume(const ItemDescription* description) {
    if (!isInitialized()) {
        // This search comes first because FindUnsetables only filters the consumers it found.
        FindItemDescriptionConsumers();
        FindUnsetables();
    }
    GenericDisplay::SetObjectToConsume(description);
    const int id = description ? description->id : ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    // The object is already stored, but consumers hear nothing for an equal id. A new display has
    // the empty id, so a null description stops here too; after id 5, null is passed on.
    if (id == itemDescriptionId)
        return;
    itemDescriptionId = id;
    OnInitialized.Invoke();
    if (setConsumersInstalled_)
        SetItemDesriptionConsumers();
}

void ItemDescriptionDisplay::Unset() {
    itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    SetInitialized(false);
    if (unsetInstalled_)
        UnsetChildren();
}

void ItemDescriptionDisplay::FindItemDescriptionConsumers() {
    consumers_.clear();
    for (IItemDescriptionConsumer* consumer :
         gameObject()->GetComponentsInChildren<IItemDescriptionConsumer>(findInactiveConsumers)) {
        // The interface is no component itself, so the cast across finds the object whose lifetime
        // can be tracked.
        auto* component = dynamic_cast<engine::Component*>(consumer);
        if (component && component->IsAlive() && component->gameObject()->IsAlive())
            consumers_.push_back({component, consumer});
    }
    // Never lowered again; if a later search finds nothing, the hand-over just loops over an empty
    // list.
    if (!consumers_.empty())
        setConsumersInstalled_ = true;
}

void ItemDescriptionDisplay::SetItemDesriptionConsumers() {
    std::erase_if(consumers_, [](const Held<IItemDescriptionConsumer>& held) { return !held.component; });
    // A consumer may destroy another while it is handed the description.
    const auto consumers = consumers_;
    for (const auto& held : consumers)
        if (held.component)
            held.as->SetObjectToConsume(objectToConsume());
}

void ItemDescriptionDisplay::FindUnsetables() {
    unsetables_.clear();
    for (const auto& held : consumers_)
        if (auto* unsetable = dynamic_cast<IUnsetable*>(held.as))
            unsetables_.push_back({held.component, unsetable});
    if (!unsetables_.empty())
        unsetInstalled_ = true;
}

void ItemDescriptionDisplay::UnsetChildren() {
    // Iterates a copy, so the loop stays valid if an Unset call leads to a new search that refills
    // the list.
    const auto unsetables = unsetables_;
    for (const auto& held : unsetables)
        if (held.component)
            held.as->Unset();
}
