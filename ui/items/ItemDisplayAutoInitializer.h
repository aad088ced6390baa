#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "state/accounts/AccountManager.h"
#include "state/items/BaseItem.h"
#include "state/user/LocalUser.h"
#include "ui/displays/GenericItemDisplay.h"

// Binds a display to the player's own item of a fixed description as soon as
// the object is given its services; the player gets the item (in the live
// model, not saved by itself) when they have none yet.
template <class TItem>
class ItemDisplayAutoInitializerOf : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    ItemDisplayAutoInitializerOf() { receivesFrameCalls_ = false; }

    engine::Ref<GenericItemDisplay<TItem>> itemDisplay;
    const ItemDescription* itemDescription = nullptr;

    // Throws Halvorn::InvalidCastException when the description makes an item of another class.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override {
        auto* accountManager = serviceLocator.GetService<AccountManager>();
        LocalUser* user = accountManager->localUser.get();
        if (!user || !itemDescription)
            return;
        std::shared_ptr<BaseItem> item = user->FindOrCreateItem(*itemDescription);
        auto typed = std::dynamic_pointer_cast<TItem>(item);
        if (!typed)
            throw Halvorn::InvalidCastException();
        if (GenericItemDisplay<TItem>* display = itemDisplay.Get())
            display->SetObjectToConsume(std::move(typed));
    }
};

// The form for plain items.
using ItemDisplayAutoInitializer = ItemDisplayAutoInitializerOf<BaseItem>;
