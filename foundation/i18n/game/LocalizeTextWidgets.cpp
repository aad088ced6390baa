#include "foundation/i18n/game/LocalizeTextWidgets.h"

#include "foundation/i18n/game/Localization.h"
#include "foundation/locator/IServiceLocator.h"

void LocalizeTextBase::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    _localization = serviceLocator.GetService<Halvorn::I18n::ILocalization>();
}

void LocalizeTextBase::text(const std::string& identifier) {
    if (identifier == localizationIdentifier)
        return;
    localizationIdentifier = identifier;
    if (isActiveAndEnabled())
        Localize();
}

namespace {

// The field when set, else the label on the widget's own object, kept.
template <class TLabel, class TWidget>
TLabel* Resolve(const TWidget& widget, TLabel*& field) {
    if (!field)
        field = widget.template GetComponent<TLabel>();
    return field;
}

}  // namespace

engine::Text* LocalizeText::Label() const {
    return Resolve(*this, const_cast<LocalizeText*>(this)->_textComponent);
}
std::string LocalizeText::value() const {
    return Label() ? Label()->text() : std::string();
}
void LocalizeText::value(const std::string& text) {
    if (engine::Text* label = Label())
        label->SetText(text);
}

engine::RichTextLabel* LocalizeRichText::Label() const {
    return Resolve(*this, const_cast<LocalizeRichText*>(this)->_textComponent);
}
std::string LocalizeRichText::value() const {
    return Label() ? Label()->text() : std::string();
}
void LocalizeRichText::value(const std::string& text) {
    if (engine::RichTextLabel* label = Label())
        label->SetText(text);
}

engine::RichTextLabel* LocalizeRichTextUI::Label() const {
    return Resolve(*this, const_cast<LocalizeRichTextUI*>(this)->_textComponent);
}
std::string LocalizeRichTextUI::value() const {
    return Label() ? Label()->text() : std::string();
}
void LocalizeRichTextUI::value(const std::string& text) {
    if (engine::RichTextLabel* label = Label())
        label->SetText(text);
}

Halvorn::I18n::ILocalization* LocalizedText::localization() const {
    return Localization::instance();
}
engine::Text* LocalizedText::Label() const {
    return Resolve(*this, const_cast<LocalizedText*>(this)->_text);
}
std::string LocalizedText::value() const {
    return Label() ? Label()->text() : std::string();
}
void LocalizedText::value(const std::string& text) {
    if (engine::Text* label = Label())
        label->SetText(text);
}
