/*
 * Keeps labels and images in step with the current language. Enabling a text widget subscribes it
 * to the language event and localizes it once; each later event localizes it again until it is
 * disabled or destroyed. Images do not subscribe, so OnEnable is what refreshes them.
 */
#include "foundation/i18n/ui/LocalizeTextBase.h"

namespace Halvorn::I18n::UI {

LocalizeTextBase::~LocalizeTextBase() {
    // The handler holds a raw this, so it must be removed before the object is gone.
    Unsubscribe();
}

void LocalizeTextBase::Localize() {
    const std::string id = identifier();
    if (id.empty())
        return;
    ILocalization* texts = localization();
    if (!texts)
        return;
    value(texts->Get(id));
}

void LocalizeTextBase::OnEnable() {
    // A second enable without a disable would otherwise leave the first handler registered.
    Unsubscribe();
    if (ILocalization* texts = localization()) {
        // Remembered so that the removal goes to the same object even if localization() later
        // answers another.
        subscribedTo_ = texts;
        subscription_ = texts->LanguageLoadedEvent().Add([this] { Localize(); });
    }
    Localize();
}

void LocalizeTextBase::OnDisable() {
    Unsubscribe();
}

void LocalizeTextBase::Unsubscribe() {
    if (subscribedTo_)
        subscribedTo_->LanguageLoadedEvent().Remove(subscription_);
    subscribedTo_ = nullptr;
    subscription_ = 0;
}

void LocalizeText::Awake() {
    if (localizationIdentifier.empty())
        localizationIdentifier = value();
}

void LocalizedText::Initialize(std::function<std::string()> function) {
    getLocalizedText = std::move(function);
    Localize();
}

void LocalizeImage::Localize() {
    ILocalization* texts = localization();
    if (!texts)
        return;
    const ImageLocalization* chosen = nullptr;
    // With fr current and en the default, an fr entry wins wherever it stands in the list; en is
    // tried only when no fr entry exists.
    for (const std::string& code : {texts->languageCode(), texts->defaultLanguageCode()}) {
        for (const auto& entry : imageLocalisations) {
            if (entry.languageCode == code) {
                chosen = &entry;
                break;
            }
        }
        if (chosen)
            break;
    }
    if (chosen)
        SetSprite(chosen->sprite);
}

void LocalizeImage::OnEnable() {
    engine::Image::OnEnable();
    Localize();
}

void ToggleAsteriskLocalizationDebugEntry::OnPointerClick(engine::PointerEventData&) {
    if (ILocalization* texts = localization())
        texts->debug(!texts->debug());
}

}  // namespace Halvorn::I18n::UI
