/*
 * Runs the localized widgets in a real scene against a localization backed by a map. Make builds a
 * label and a widget on an inactive object, injects the services and activates it, so each test
 * starts with a widget that has localized once. Tests then change identifiers, enabled states, map
 * entries or the debug mode and read the label. The lookup counter shows when a widget did not ask
 * at all, which the label alone could not prove.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/i18n/Localization.h"
#include "foundation/i18n/game/Localization.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "foundation/i18n/ui/LocalizeTextBase.h"
#include "foundation/locator/ServiceLocator.h"

namespace {

using Halvorn::I18n::ILocalization;

// Texts from a map; a missing identifier answers itself; counts lookups.
class FakeLocalization : public ILocalization {
  public:
    std::map<std::string, std::string> texts;
    std::string code = "en";
    int lookups = 0;
    bool debugMode = false;
    engine::Event<> loaded;

    engine::Event<>& LanguageLoadedEvent() override { return loaded; }
    std::string languageCode() const override { return code; }
    std::string defaultLanguageCode() const override { return "en"; }
    bool debug() const override { return debugMode; }
    void debug(bool value) override { debugMode = value; }
    const std::string* GetLanguageName(const std::string&) const override { return nullptr; }
    std::string Get(const std::string& identifier) override {
        // Counted for both getters, since the one with replacement tokens calls this one.
        ++lookups;
        const auto it = texts.find(identifier);
        const std::string text = it == texts.end() ? identifier : it->second;
        // The mask is applied to the final text, so an identifier returned for a missing text is
        // masked as well.
        return debugMode ? Halvorn::I18n::Localization::MaskWordCharacters(text) : text;
    }
    void SetReplacementToken(const std::string&, const std::string&) override {}
    std::string GetWithReplacementTokens(const std::string& identifier) override { return Get(identifier); }
};

struct WidgetFixture : ::testing::Test {
    // The runtime goes first, with the scene objects that listen to the texts.
    std::shared_ptr<FakeLocalization> texts = std::make_shared<FakeLocalization>();
    Halvorn::ServiceLocator locator;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();

    void SetUp() override {
        // Level mixes letters, digits, a space and punctuation, so that the masking test can tell
        // them apart.
        texts->texts = {{"UI_Play", "Play"}, {"UI_Close", "Close"}, {"Level", "Level 12!"}};
        locator.Register(texts.get());
    }

    // A label with a widget, injected while inactive, then activated.
    template <class TWidget, class TLabel = engine::Text>
    std::pair<TWidget*, TLabel*> Make(const std::string& identifier,
                                      const std::string& authored = "authored") {
        engine::GameObject* go = engine::GameObject::Create("Label");
        // Kept inactive until the identifier and the services are in place, because OnEnable reads
        // both; enabled earlier, the widget would find no localization and subscribe to nothing.
        go->SetActive(false);
        auto* label = go->AddComponent<TLabel>();
        label->SetText(authored);
        auto* widget = go->AddComponent<TWidget>();
        widget->localizationIdentifier = identifier;
        locator.ProvideServices(*go);
        go->SetActive(true);
        return {widget, label};
    }
};

TEST_F(WidgetFixture, LocalizesWhenFirstEnabled) {
    auto [widget, label] = Make<LocalizeText>("UI_Play");
    EXPECT_EQ(label->text(), "Play");
    auto [rich, richLabel] = Make<LocalizeRichTextUI, engine::RichTextLabel>("UI_Close");
    EXPECT_EQ(richLabel->text(), "Close");
    // No text in the table: the identifier itself shows.
    auto [missing, missingLabel] = Make<LocalizeRichText, engine::RichTextLabel>("NoSuchText");
    EXPECT_EQ(missingLabel->text(), "NoSuchText");
}

TEST_F(WidgetFixture, EmptyIdentifierLeavesTheLabel) {
    auto [widget, label] = Make<LocalizeText>("", "Authored");
    EXPECT_EQ(label->text(), "Authored");
    // Localize returns before Get, so the label kept its text because nothing was looked up, not
    // because a lookup happened to answer the same text.
    EXPECT_EQ(texts->lookups, 0);
}

TEST_F(WidgetFixture, SettingTheText) {
    auto [widget, label] = Make<LocalizeText>("UI_Play");
    // Activation has already made a lookup, so later counts are compared with this value and not
    // with zero.
    const int before = texts->lookups;
    widget->text("UI_Play");  // the same identifier: nothing at all
    EXPECT_EQ(texts->lookups, before);
    widget->text("UI_Close");
    EXPECT_EQ(label->text(), "Close");
    // Disabled: nothing visible changes until it is enabled again.
    widget->SetEnabled(false);
    widget->text("UI_Play");
    EXPECT_EQ(label->text(), "Close");
    // OnEnable localizes with the identifier stored while the widget was disabled.
    widget->SetEnabled(true);
    EXPECT_EQ(label->text(), "Play");
}

TEST_F(WidgetFixture, LanguageLoadsReachEnabledWidgetsOnly) {
    auto [on, onLabel] = Make<LocalizeText>("UI_Play");
    auto [off, offLabel] = Make<LocalizeText>("UI_Close");
    off->SetEnabled(false);
    // Changing the map raises no event, so both labels keep their old text until loaded is
    // invoked.
    texts->texts["UI_Play"] = "Jouer";
    texts->texts["UI_Close"] = "Fermer";
    texts->loaded.Invoke();
    EXPECT_EQ(onLabel->text(), "Jouer");
    // Disabling removed its handler, so the event passed it by.
    EXPECT_EQ(offLabel->text(), "Close");
    // Enabling localizes once by itself, which makes up for the event that was missed.
    off->SetEnabled(true);
    EXPECT_EQ(offLabel->text(), "Fermer");
}

// Gets its localization from a pointer the test sets, so it needs no locator.
class TestAsteriskEntry : public Halvorn::I18n::UI::ToggleAsteriskLocalizationDebugEntry {
  public:
    ILocalization* target = nullptr;
    ILocalization* localization() const override { return target; }
};

TEST_F(WidgetFixture, AsteriskToggle) {
    engine::GameObject* go = engine::GameObject::Create("Debug");
    auto* entry = go->AddComponent<TestAsteriskEntry>();
    entry->target = texts.get();
    engine::PointerEventData click{};
    // Clicked before the label is made, so that the label's first lookup is already masked.
    entry->OnPointerClick(click);
    auto [widget, label] = Make<LocalizeText>("Level");
    // Letters and digits become asterisks one for one, while the space and the exclamation mark
    // stay: five for Level, two for 12.
    EXPECT_EQ(label->text(), "***** **!");
    // The toggle only flips the flag and raises no language event, so existing labels are not
    // localized again.
    entry->OnPointerClick(click);
    EXPECT_EQ(label->text(), "***** **!") << "localized before the second toggle: unchanged";
    auto [later, laterLabel] = Make<LocalizeText>("Level");
    EXPECT_EQ(laterLabel->text(), "Level 12!");
}

// Supplies what the library widget leaves abstract. Both pointers must be set before activation,
// since Awake reads the label through value() without a null check.
class TestLibraryText : public Halvorn::I18n::UI::LocalizeText {
  public:
    ILocalization* target = nullptr;
    engine::Text* label = nullptr;
    ILocalization* localization() const override { return target; }
    std::string value() const override { return label->text(); }
    void value(const std::string& text) override { label->SetText(text); }
};

TEST_F(WidgetFixture, AuthoredTextServesAsIdentifier) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    go->SetActive(false);
    auto* label = go->AddComponent<engine::Text>();
    label->SetText("UI_Close");
    auto* widget = go->AddComponent<TestLibraryText>();
    widget->target = texts.get();
    widget->label = label;
    // Awake copies the label's UI_Close into the empty identifier, then OnEnable looks that up and
    // writes Close over it.
    go->SetActive(true);
    EXPECT_EQ(widget->localizationIdentifier, "UI_Close");
    EXPECT_EQ(label->text(), "Close");
}

TEST_F(WidgetFixture, StaticHolderWidgetKeepsItsAuthoredText) {
    // This widget asks Localization::instance() and not the locator, so the test makes a holder
    // and injects nothing.
    Localization holder(texts);
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* label = go->AddComponent<engine::Text>();
    label->SetText("Authored");
    auto* widget = go->AddComponent<::LocalizedText>();
    // With no function set the identifier is empty, and Localize leaves the label alone.
    EXPECT_EQ(label->text(), "Authored");
    // Initialize localizes at once, so the new text shows without another enable.
    widget->Initialize([] { return std::string("UI_Play"); });
    EXPECT_EQ(label->text(), "Play");
}

class TestImage : public Halvorn::I18n::UI::LocalizeImage {
  public:
    ILocalization* target = nullptr;
    ILocalization* localization() const override { return target; }
};

TEST_F(WidgetFixture, ImageFallsBackToTheDefaultLanguage) {
    auto en = std::make_shared<engine::Sprite>("en", "", engine::Vector2{1, 1});
    auto fr = std::make_shared<engine::Sprite>("fr", "", engine::Vector2{1, 1});
    auto authored = std::make_shared<engine::Sprite>("authored", "", engine::Vector2{1, 1});
    struct Case {
        std::string language;
        std::vector<std::string> entries;
        std::shared_ptr<const engine::Sprite> want;
    };
    // In the first case fr wins although en is listed before it. In the second de has no entry, so
    // the default en is used. In the third neither de nor en is listed, and the fr entry must not
    // be taken just because it is there.
    const Case cases[] = {
        {"fr", {"en", "fr"}, fr},
        {"de", {"en", "fr"}, en},
        {"de", {"fr"}, authored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The fake's default language is fixed at en, so only the current language varies between
        // cases.
        texts->code = c.language;
        engine::GameObject* go = engine::GameObject::Create("Picture");
        go->SetActive(false);
        auto* image = go->AddComponent<TestImage>();
        image->target = texts.get();
        // Set before activation, so that it is the sprite left in place when no entry matches.
        image->SetSprite(authored);
        for (const auto& code : c.entries)
            image->imageLocalisations.push_back({code, code == "en" ? en : fr});
        go->SetActive(true);
        EXPECT_EQ(image->sprite(), c.want);
    }
}

}  // namespace
