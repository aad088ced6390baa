#pragma once

#include "foundation/locator/IServiceConsumer.h"
#include "ui/items/ItemLevelDisplay.h"
#include "ui/items/ItemNameDisplay.h"

namespace Halvorn::I18n {
class ILocalization;
}

// The item's shown name in the player's language (its display name's text), for the panel.
class LocalizedItemNameDisplay : public ItemNameDisplay, public Halvorn::IServiceConsumer {
  public:
    Halvorn::I18n::ILocalization* localization = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    std::string GetName() const override;
};

// The item's merge level with the localized word of `wordIdentifier` ("Level 3").
class LocalizedItemLevelDisplay : public ItemLevelDisplay, public Halvorn::IServiceConsumer {
  public:
    Halvorn::I18n::ILocalization* localization = nullptr;
    std::string wordIdentifier = "UI_Level";

    LocalizedItemLevelDisplay() { levelTextFormat = "{0} {1}"; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void RefreshLevel() override;
};

// The item's description text in the player's language (its `description` key's text).
class LocalizedItemTextDisplay : public engine::Component,
                                 public IItemDescriptionConsumer,
                                 public Halvorn::IServiceConsumer {
  public:
    LocalizedItemTextDisplay() { receivesFrameCalls_ = false; }

    engine::TextGraphic* label = nullptr;
    Halvorn::I18n::ILocalization* localization = nullptr;

    const ItemDescription* const& objectToConsume() const override { return description_; }
    void SetObjectToConsume(const ItemDescription* description) override;
    void AssignServices(Halvorn::IServiceLocator& locator) override;

  private:
    const ItemDescription* description_ = nullptr;
};
