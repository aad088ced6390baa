/*
 * Takes the localization from the service locator and moves text between widget and label.
 * Changing an identifier relocalizes only an active widget, because enabling one localizes it
 * anyway.
 */
#include "foundation/i18n/game/LocalizeTextWidgets.h"

#include "foundation/i18n/game/Localization.h"
#include "foundation/locator/IServiceLocator.h"

void LocalizeTextBase::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    _localization = serviceLocator.GetService<Halvorn::I18n::ILocalization>();
}

void LocalizeTextBase::text(const std::string& identifier) {
    if (identifier == localizationIdentifier)
        return;
    // Stored before the active check, so a disabled widget uses the new identifier in its next
    // OnEnable.
    localizationIdentifier = identifier;
    if (isActiveAndEnabled())
        Localize();
}

Halvorn::I18n::ILocalization* LocalizedText::localization() const {
    return Localization::instance();
}
engine::Text* LocalizedText::Label() const {
    // The field when set, else the label on the widget's own object, kept.
    if (!_text)
        const_cast<LocalizedText*>(this)->_text = GetComponent<engine::Text>();
    return _text;
}
std::string LocalizedText::value() const {
    // Without a label the value reads as empty.
    return Label() ? Label()->text() : std::string();
}
void LocalizedText::value(const std::string& text) {
    if (engine::Text* label = Label())
        label->SetText(text);
}
