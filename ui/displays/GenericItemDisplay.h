#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "ui/displays/GenericDisplay.h"
#include "ui/displays/IUnsetable.h"

// Shows one live item and hands it to every consumer of the item type found
// below it (once, at the first initialization that finds any). An item is
// known by its uid: the same uid again changes nothing until Unset.
template <class TItem>
class GenericItemDisplay : public GenericDisplay<std::shared_ptr<TItem>>, public IUnsetable {
  public:
    using ItemPtr = std::shared_ptr<TItem>;
    using Consumer = IConsumer<ItemPtr>;

    GenericItemDisplay() = default;
    GenericItemDisplay(const GenericItemDisplay& other)
        : GenericDisplay<ItemPtr>(other), findInactiveConsumers(other.findInactiveConsumers) {}

    bool findInactiveConsumers = true;
    // Raised each time a new item is shown.
    engine::Event<> OnInitialized;
    const std::optional<int>& itemUid() const { return itemUid_; }
    bool itemConsumersFound() const { return itemConsumersFound_; }
    bool unsetablesFound() const { return unsetablesFound_; }

    void SetObjectToConsume(ItemPtr item) override {
        const int uid = item ? item->uid() : 0;
        if (itemUid_ && *itemUid_ == uid)
            return;
        if (!this->isInitialized()) {
            FindItemConsumers();
            FindUnsetables();
        }
        GenericDisplay<ItemPtr>::SetObjectToConsume(item);
        itemUid_ = uid;
        OnInitialized.Invoke();
        if (itemConsumersFound_)
            for (const Held<Consumer>& consumer : Live(itemConsumers_)) consumer.as->SetObjectToConsume(item);
    }

    // The item stays stored until the next one; the next item, the same one
    // included, is handed over again.
    void Unset() override {
        this->SetInitialized(false);
        itemUid_.reset();
        if (unsetablesFound_)
            for (const Held<IUnsetable>& unsetable : Live(unsetables_)) unsetable.as->Unset();
    }

    virtual void FindItemConsumers() {
        if (itemConsumersFound_)
            return;
        itemConsumers_.clear();
        for (Consumer* consumer : this->template GetComponentsInChildren<Consumer>(findInactiveConsumers))
            if (consumer != static_cast<Consumer*>(this))
                itemConsumers_.push_back(Hold(consumer));
        itemConsumersFound_ = !itemConsumers_.empty();
    }

    virtual void FindUnsetables() {
        if (unsetablesFound_)
            return;
        unsetables_.clear();
        for (const Held<Consumer>& consumer : itemConsumers_)
            if (auto* unsetable = dynamic_cast<IUnsetable*>(consumer.as))
                unsetables_.push_back({consumer.component, unsetable});
        unsetablesFound_ = !unsetables_.empty();
    }

  private:
    // A found consumer and the component it is, so one destroyed later is skipped.
    template <class I>
    struct Held {
        engine::Ref<engine::Component> component;
        I* as;
    };
    template <class I>
    static Held<I> Hold(I* consumer) {
        return {dynamic_cast<engine::Component*>(consumer), consumer};
    }
    template <class I>
    static std::vector<Held<I>> Live(const std::vector<Held<I>>& held) {
        std::vector<Held<I>> live;
        for (const Held<I>& h : held)
            if (h.component)
                live.push_back(h);
        return live;
    }

    std::optional<int> itemUid_;
    std::vector<Held<Consumer>> itemConsumers_;
    bool itemConsumersFound_ = false;
    std::vector<Held<IUnsetable>> unsetables_;
    bool unsetablesFound_ = false;
};
