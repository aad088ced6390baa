/*
 * Turns an item description into localized text for the panel's labels. The localization service
 * is optional, and each label has its own fallback without it: the raw key for the name, the word
 * "Level" for the level, and empty text for the description.
 */
#include "board/info/ItemInfoLabels.h"

#include "foundation/i18n/ILocalization.h"
#include "foundation/locator/IServiceLocator.h"

void LocalizedItemNameDisplay::AssignServices(Halvorn::IServiceLocator& locator) {
    localization = locator.GetServiceOrDefault<Halvorn::I18n::ILocalization>();
}

std::string LocalizedItemNameDisplay::GetName() const {
    const ItemDescription* description = objectToConsume();
    if (!description)
        return {};
    // An empty display name falls back to the internal name as the key.
    const std::string& key = description->displayName.empty() ? description->name : description->displayName;
    return localization ? localization->Get(key) : key;
}

void LocalizedItemLevelDisplay::AssignServices(Halvorn::IServiceLocator& locator) {
    localization = locator.GetServiceOrDefault<Halvorn::I18n::ILocalization>();
}

void LocalizedItemLevelDisplay::RefreshLevel() {
    WriteLevel(localization ? localization->Get(wordIdentifier) : std::string("Level"));
}

void LocalizedItemTextDisplay::AssignServices(Halvorn::IServiceLocator& locator) {
    localization = locator.GetServiceOrDefault<Halvorn::I18n::ILocalization>();
}

void LocalizedItemTextDisplay::SetObjectToConsume(const ItemDescription* description) {
    description_ = description;
    if (!label)
        return;
    const std::string key = description ? description->description : std::string();
    // An empty key is never looked up; the label is cleared, so no text of the previous item
    // remains.
    label->SetText(key.empty() || !localization ? std::string() : localization->Get(key));
}
