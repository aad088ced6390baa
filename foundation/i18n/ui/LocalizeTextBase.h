#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "foundation/i18n/ILocalization.h"

namespace Halvorn::I18n::UI {

// A component beside a label that writes the current language's text of its
// identifier into it when enabled, and again whenever a language is loaded
// while it stays enabled.
class LocalizeTextBase : public engine::Component {
  public:
    LocalizeTextBase() = default;
    // A copy is not subscribed to anything.
    LocalizeTextBase(const LocalizeTextBase& other) : engine::Component(other) {}
    ~LocalizeTextBase() override;

    virtual ILocalization* localization() const = 0;
    // Empty when there is none.
    virtual std::string identifier() const = 0;
    // The label's text.
    virtual std::string value() const = 0;
    virtual void value(const std::string& text) = 0;
    // Nothing for an empty identifier; otherwise the label shows Get(identifier).
    virtual void Localize();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Unsubscribe();

    ILocalization* subscribedTo_ = nullptr;
    std::uint64_t subscription_ = 0;
};

// Takes its identifier from the template; an empty one becomes the label's
// authored text when the component wakes.
class LocalizeText : public LocalizeTextBase {
  public:
    std::string localizationIdentifier;

    std::string identifier() const override { return localizationIdentifier; }
    void Awake() override;
};

// Asks a function for its identifier.
class LocalizedText : public LocalizeTextBase {
  public:
    std::function<std::string()> getLocalizedText;

    std::string identifier() const override { return getLocalizedText ? getLocalizedText() : std::string(); }
    // Stores the function and localizes at once.
    void Initialize(std::function<std::string()> function);
};

struct ImageLocalization {
    std::string languageCode;
    std::shared_ptr<const engine::Sprite> sprite;
};

// An image that shows the picture of the current language, else of the
// default language, else what it was authored with. It refreshes when enabled.
class LocalizeImage : public engine::Image {
  public:
    std::vector<ImageLocalization> imageLocalisations;

    virtual ILocalization* localization() const = 0;
    virtual void Localize();
    void OnEnable() override;
};

// A debug entry: a click or tap toggles the asterisk mode.
class ToggleAsteriskLocalizationDebugEntry : public engine::Component, public engine::IPointerClickHandler {
  public:
    void OnPointerClick(engine::PointerEventData& data) override;
    virtual ILocalization* localization() const = 0;
};

}  // namespace Halvorn::I18n::UI
