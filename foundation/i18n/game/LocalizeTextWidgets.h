#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "foundation/i18n/ui/LocalizeTextBase.h"
#include "foundation/locator/IServiceConsumer.h"

// The game's localized text widgets: the localization is injected before the
// template is first enabled; the label is the field when set, else the label
// component on the widget's own object, looked up once.
class LocalizeTextBase : public Halvorn::I18n::UI::LocalizeTextBase, public Halvorn::IServiceConsumer {
  public:
    std::string localizationIdentifier;

    Halvorn::I18n::ILocalization* localization() const override { return _localization; }
    std::string identifier() const override { return localizationIdentifier; }
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

    // The identifier.
    const std::string& text() const { return localizationIdentifier; }
    // A new identifier: shown at once while active and enabled, else when next enabled.
    void text(const std::string& identifier);

  protected:
    Halvorn::I18n::ILocalization* _localization = nullptr;
};

// A localized text widget over one kind of label (any with text() and
// SetText()): the field when set, else the label on the widget's own object,
// looked up once and kept.
template <class Derived, class TLabel>
class LocalizeLabelText : public engine::Cloneable<Derived, LocalizeTextBase> {
  public:
    TLabel* _textComponent = nullptr;

    std::string value() const override {
        TLabel* label = Label();
        return label ? label->text() : std::string();
    }
    void value(const std::string& text) override {
        if (TLabel* label = Label())
            label->SetText(text);
    }
    void RemapReferences(const engine::CloneMap& map) override { _textComponent = map.Map(_textComponent); }

  private:
    TLabel* Label() const {
        if (!_textComponent)
            const_cast<LocalizeLabelText*>(this)->_textComponent = this->template GetComponent<TLabel>();
        return _textComponent;
    }
};

// Over the engine's plain UI text.
class LocalizeText : public LocalizeLabelText<LocalizeText, engine::Text> {};

// Over a rich-text label placed in the scene.
class LocalizeRichText : public LocalizeLabelText<LocalizeRichText, engine::RichTextLabel> {};

// Over a rich-text label on the UI canvas.
class LocalizeRichTextUI : public LocalizeLabelText<LocalizeRichTextUI, engine::RichTextLabel> {};

// Takes the static holder's localization; nothing gives it a function, so it
// keeps its authored text.
class LocalizedText : public engine::Cloneable<LocalizedText, Halvorn::I18n::UI::LocalizedText> {
  public:
    engine::Text* _text = nullptr;

    Halvorn::I18n::ILocalization* localization() const override;
    std::string value() const override;
    void value(const std::string& text) override;
    void RemapReferences(const engine::CloneMap& map) override { _text = map.Map(_text); }

  private:
    engine::Text* Label() const;
};
