/*
 * Runs the localization service with the real asset-based loader over tables held in memory. A
 * fixture fills the tables first and then builds the loader and the service, because the service
 * loads its language in its constructor. The tests cover token replacement, debug masking, the
 * choice of language, the loaded event and the static holder with its helpers. The last group
 * stores real preferences in a temporary folder and checks how an absent, empty or filled
 * preference leads to a language code.
 */
#include "foundation/i18n/Localization.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/log/Log.h"
#include "foundation/i18n/loaders/AssetObjectLocalizationLoader.h"

namespace Halvorn::I18n {
namespace {

using Data::LanguageDescription;
using Data::LanguagesMetaDescription;

// Language tables held in memory, addressed as the content would address them.
class TableAssets : public ILocalizationAssetLoader {
  public:
    // Owns the tables. LoadAssetObject hands out raw pointers to them, which hold only until an
    // entry is replaced or the map is destroyed.
    std::map<std::string, std::unique_ptr<AssetManagement::DataAsset>> assets;
    // Paths asked for, in order and with repeats, so tests can see what reached the content and
    // whether a second load happened.
    std::vector<std::string> loads;

    // Fills the map directly and leaves the parallel key and value arrays empty.
    // OnAfterDeserialize must not run on such a table, since it would rebuild the map from those
    // arrays and empty it.
    void AddLanguage(const std::string& code, std::map<std::string, std::string> texts) {
        auto table = std::make_unique<LanguageDescription>();
        // LanguageDescription reports its asset name as its language code, so the name must be the
        // code.
        table->name = code;
        table->values.value = std::move(texts);
        assets["BalanceData/Localization/" + code] = std::move(table);
    }
    void AddMeta(std::map<std::string, std::string> languages) {
        auto meta = std::make_unique<LanguagesMetaDescription>();
        meta->name = "LanguagesMeta";
        meta->languages.value = std::move(languages);
        assets["BalanceData/Localization/LanguagesMeta"] = std::move(meta);
    }

  protected:
    // The requested type is ignored here; the dynamic_cast in LoadAsset turns an asset of another
    // type into null.
    engine::Object* LoadAssetObject(const std::string& path, const AssetManagement::AssetType&) override {
        // Recorded before the lookup, so a path that is not found is listed as well.
        loads.push_back(path);
        const auto it = assets.find(path);
        if (it == assets.end())
            throw std::runtime_error("not found: " + path);
        return it->second.get();
    }
};

// A configuration with a fixed code, independent of stored preferences. The three delimiter
// answers must agree: the character, its string form and the form with a backslash in front.
class FixedConfiguration : public II18nConfiguration {
  public:
    explicit FixedConfiguration(std::string code) : code_(std::move(code)) {}
    char replacementTokenDelimiter() const override { return '%'; }
    std::string replacementTokenDelimiterString() const override { return "%"; }
    std::string escapedReplacementTokenDelimiter() const override { return "\\%"; }
    std::string languageCode() const override { return code_; }
    std::string defaultLanguageCode() const override { return "en"; }
    std::string GetLanguageCode(SystemLanguage language) const override {
        // German maps to "de", which the fixture's meta table does not list, so it exercises the
        // fallback after a device lookup.
        return language == SystemLanguage::French ? "fr" : language == SystemLanguage::German ? "de" : "en";
    }

  private:
    std::string code_;
};

// Keeps the assets and the loader beside the service, so a test can inspect the load record or
// switch language directly on the loader.
struct Fixture {
    std::shared_ptr<TableAssets> assets = std::make_shared<TableAssets>();
    std::shared_ptr<Loaders::AssetObjectLocalizationLoader> loader;
    std::unique_ptr<Localization> localization;

    explicit Fixture(const std::string& code = "en", SystemLanguage device = SystemLanguage::English) {
        // The meta table and both language tables must be in place before the service is built, or
        // its constructor would ask for assets that are not there.
        assets->AddMeta({{"en", "English"}, {"fr", "Français"}});
        assets->AddLanguage("en", {{"BackTo", "Back to %previous%!"},
                                   {"Done", "100\\% done"},
                                   {"Off", "50% off"},
                                   {"Pair", "%a%%b%"},
                                   {"Level", "Level 12!"},
                                   {"Unknown", "Hello %nobody%."},
                                   {"Leading", "%a% first"},
                                   {"Escaped", "\\%a\\% stays"},
                                   {"Mixed", "Größe_1 é!"}});
        // French has only "Level", so a test running in French can look up no other text without
        // meeting the missing-identifier path.
        assets->AddLanguage("fr", {{"Level", "Niveau 12 !"}});
        loader = std::make_shared<Loaders::AssetObjectLocalizationLoader>(assets, "BalanceData/Localization/",
                                                                          "LanguagesMeta");
        // The device language is captured by value because the service keeps the callback after
        // this constructor has returned.
        localization = std::make_unique<Localization>(std::make_shared<FixedConfiguration>(code), loader,
                                                      [device] { return device; });
    }
};

// In C++ source "\\%" is a backslash and a percent sign, which is the escaped delimiter as the
// table holds it.
TEST(Localization, ReplacementTokens) {
    struct Case {
        const char* identifier;
        std::map<std::string, std::string> tokens;
        std::string want;
    };
    // "Pair" with only a set gives "1", because the unknown b disappears with its delimiters.
    // "Escaped" has no open delimiter at all, so its token a is never used. The last case inserts
    // "%previous%" and keeps it, which shows that inserted values are not expanded again.
    const Case cases[] = {
        {"BackTo", {{"previous", "Hill Town"}}, "Back to Hill Town!"},
        {"Done", {}, "100% done"},
        {"BackTo", {{"previous", "50\\% more"}}, "Back to 50% more!"},
        {"Off", {}, "50% off"},
        {"Pair", {{"a", "1"}, {"b", "2"}}, "12"},
        {"Pair", {{"a", "1"}}, "1"},
        {"Unknown", {}, "Hello ."},
        {"Leading", {{"a", "A"}}, "A first"},
        {"Escaped", {{"a", "X"}}, "%a% stays"},
        {"BackTo", {{"previous", "%previous%"}}, "Back to %previous%!"},
    };
    // One fixture serves all the cases, so they also depend on each call clearing the tokens.
    // Otherwise the second "Pair" would still find b as "2" and give "12".
    Fixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " -> " + c.want);
        for (const auto& [k, v] : c.tokens) f.localization->SetReplacementToken(k, v);
        EXPECT_EQ(f.localization->GetWithReplacementTokens(c.identifier), c.want);
    }
}

TEST(Localization, TokensLastUntilTheNextReplacementCall) {
    Fixture f;
    f.localization->SetReplacementToken("previous", "Hill Town");
    // A plain lookup neither replaces nor clears tokens, so the value set above is still there for
    // the next line.
    EXPECT_EQ(f.localization->Get("BackTo"), "Back to %previous%!");
    EXPECT_EQ(f.localization->GetWithReplacementTokens("BackTo"), "Back to Hill Town!");
    // Cleared by that call, used or not.
    f.localization->SetReplacementToken("a", "1");
    EXPECT_EQ(f.localization->GetWithReplacementTokens("Level"), "Level 12!");
    // Both tokens of "%a%%b%" are unknown by now and nothing stands between them, so the result is
    // empty.
    EXPECT_EQ(f.localization->GetWithReplacementTokens("Pair"), "");
}

TEST(Localization, DebugModeMasksWordCharactersOfGetOnly) {
    Fixture f;
    f.localization->debug(true);
    // Letters and digits become stars, while the space and the exclamation mark keep their places.
    EXPECT_EQ(f.localization->Get("Level"), "***** **!");
    // "Größe_1" is seven code points, so it gives seven stars although ö and ß take two bytes
    // each; the underscore counts as connector punctuation.
    EXPECT_EQ(f.localization->Get("Mixed"), "******* *!");
    // Token lookups bypass the mask even while debug mode is on.
    EXPECT_EQ(f.localization->GetWithReplacementTokens("Level"), "Level 12!");
    f.localization->debug(false);
    EXPECT_EQ(f.localization->Get("Level"), "Level 12!");
}

TEST(Localization, MissingIdentifierShowsItselfWithAWarning) {
    Fixture f;
    engine::Log::SetConsoleEnabled(false);
    // Created after the fixture, so entries logged while the service was being built do not enter
    // the count below.
    engine::LogCapture log;
    EXPECT_EQ(f.localization->Get("NoSuchText"), "NoSuchText");
    engine::Log::SetConsoleEnabled(true);
    // ASSERT ends the test here on a wrong count, so the lines below do not index an empty list.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(
        log.Entries()[0].message,
        "[AssetObjectLocalizationLoader.GetLanguageValue] The string identifier 'NoSuchText' wasn't found in "
        "the localization file for the language code 'en'.");
}

// The device column matters only where the configured code is empty. The other rows pair a code
// with a different device language to show that the device is not consulted.
TEST(Localization, LanguageChoice) {
    struct Case {
        std::string configured;
        SystemLanguage device;
        std::string wantCode;
        std::string wantLevel;
    };
    const Case cases[] = {
        {"en", SystemLanguage::French, "en", "Level 12!"},
        {"fr", SystemLanguage::English, "fr", "Niveau 12 !"},
        // An empty preference means the device language, when it has a table.
        {"", SystemLanguage::French, "fr", "Niveau 12 !"},
        {"", SystemLanguage::German, "en", "Level 12!"},
        // Codes the meta table does not list fall back to "en" and never reach the content.
        {"xx", SystemLanguage::French, "en", "Level 12!"},
        {"../x", SystemLanguage::French, "en", "Level 12!"},
        {"/etc/passwd", SystemLanguage::French, "en", "Level 12!"},
    };
    // The rows with unlisted codes log a warning each, which would clutter the test output.
    engine::Log::SetConsoleEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE("configured '" + c.configured + "'");
        // The language is chosen in the constructor, so each row needs a service of its own.
        Fixture f(c.configured, c.device);
        EXPECT_EQ(f.localization->languageCode(), c.wantCode);
        // Reading a text as well as the code shows that the matching table was really loaded:
        // "Level" differs between the two languages.
        EXPECT_EQ(f.localization->Get("Level"), c.wantLevel);
        for (const auto& path : f.assets->loads) EXPECT_EQ(path.find(".."), std::string::npos);
    }
    engine::Log::SetConsoleEnabled(true);
}

TEST(Localization, LanguageNamesAndLoadedEvent) {
    Fixture f;
    // ASSERT stops the test before the next line could dereference a null name.
    ASSERT_NE(f.localization->GetLanguageName("fr"), nullptr);
    EXPECT_EQ(*f.localization->GetLanguageName("fr"), "Français");
    EXPECT_EQ(f.localization->GetLanguageName("de"), nullptr);
    EXPECT_EQ(f.localization->defaultLanguageCode(), "en");

    int raised = 0;
    // Added after the service made its first load, so raised counts only the two loads below.
    f.localization->LanguageLoadedEvent().Add([&] { ++raised; });
    const auto loadsBefore = f.assets->loads.size();
    f.loader->LoadLanguage("en");  // same table: kept, still announced
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(f.assets->loads.size(), loadsBefore);
    // The loader is switched behind the service, which holds no texts itself, so its next lookup
    // answers in French.
    f.loader->LoadLanguage("fr");
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(f.localization->Get("Level"), "Niveau 12 !");
}

// The folder may be given with or without its final slash; both forms must lead to the same
// address.
TEST(Localization, JoinPutsOneSlash) {
    EXPECT_EQ(Loaders::AssetObjectLocalizationLoader::Join("BalanceData/Localization/", "en"),
              "BalanceData/Localization/en");
    EXPECT_EQ(Loaders::AssetObjectLocalizationLoader::Join("BalanceData/Localization", "en"),
              "BalanceData/Localization/en");
}

}  // namespace
}  // namespace Halvorn::I18n

#include "foundation/i18n/game/Localization.h"
#include "foundation/i18n/game/LocalizationConstants.h"

namespace Halvorn::I18n {
namespace {

// Uses French so that the current code sits at index 1 of the first list and is missing from the
// second.
TEST(LocalizationUtils, LanguageNamesAndCodes) {
    Fixture f("fr");
    // The holder takes shared ownership, so the service is moved out of the fixture's unique_ptr,
    // which is null afterwards. The leading "::" on the next line picks the global holder, not the
    // service class of the same name in this namespace.
    std::shared_ptr<Localization> shared(std::move(f.localization));
    ::Localization holder(shared);
    EXPECT_EQ(::Localization::instance(), shared.get());
    // Any value other than 1 or -1 would do: it shows that the call overwrites what it is given.
    int current = 7;
    const auto names = LocalizationUtils::GetLanguageNames({"en", "fr", "de"}, current);
    // "de" has no display name and yields an empty string instead of being skipped, so names and
    // codes keep the same indexes.
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Français", ""}));
    EXPECT_EQ(current, 1);
    LocalizationUtils::GetLanguageNames({"en", "de"}, current);
    EXPECT_EQ(current, -1);
    EXPECT_EQ(LocalizationUtils::GetBatchLocalization({"Level"}), std::vector<std::string>{"Niveau 12 !"});
    EXPECT_EQ(LocalizationConstants::GetLanguageCode(SystemLanguage::ChineseTraditional), "zh-TW");
    EXPECT_EQ(LocalizationConstants::GetLanguageCode(SystemLanguage::Unknown), "en");
    EXPECT_EQ(LocalizationUtils::GetSystemLanguageFromCode("ko"), SystemLanguage::Korean);
    // The two directions fall back alike: an unknown code gives English, as an unknown language
    // gives "en" above.
    EXPECT_EQ(LocalizationUtils::GetSystemLanguageFromCode("xx"), SystemLanguage::English);
    // The encoding after the dot and the modifier after "@" do not affect the result. For Chinese
    // the region decides the script, while "de_AT" is simply German.
    EXPECT_EQ(SystemLanguageFromLocale("zh_TW.UTF-8"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(SystemLanguageFromLocale("de_AT@euro"), SystemLanguage::German);
    EXPECT_EQ(SystemLanguageFromLocale("C"), SystemLanguage::English);
    EXPECT_EQ(SystemLanguageFromLocale("xx_YY"), SystemLanguage::Unknown);
}

}  // namespace
}  // namespace Halvorn::I18n

#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/io/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/i18n/DefaultI18nConfiguration.h"

namespace Halvorn::I18n {
namespace {

// Preferences in a data folder of the test's own, so no player's are touched.
class PreferenceFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Whatever an earlier run left under the same name is removed first.
        folder = std::filesystem::temp_directory_path() / ("ostrel-i18n-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::SetPath(folder);
        // Reloading must follow the change of path, so that the preferences in memory come from
        // the new folder.
        engine::PlayerPrefs::Reload();
    }
    // Resets the path and reloads before deleting, so the store no longer points at the folder
    // when it goes.
    void TearDown() override {
        engine::DataFolder::SetPath({});
        engine::PlayerPrefs::Reload();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// An absent key and an empty stored string are different cases: the first gives the default code,
// the second stays empty and leaves the choice to the service.
TEST_F(PreferenceFolder, TheConfiguredCodeIsThePreferenceOrTheDefault) {
    const std::map<SystemLanguage, std::string> codes = {{SystemLanguage::French, "fr"},
                                                         {SystemLanguage::German, "de"}};
    struct Case {
        std::string name;
        std::optional<std::string> stored;       // none: the key is absent
        std::optional<std::string> defaultCode;  // none: the constructor without one
        std::string wantCode;
        std::string wantDefault;
    };
    const Case cases[] = {
        {"absent key gives en", std::nullopt, std::nullopt, "en", "en"},
        {"absent key gives the given default", std::nullopt, "fr", "fr", "fr"},
        {"a stored code as stored", "de", std::nullopt, "de", "en"},
        {"an empty stored code stays empty", "", std::nullopt, "", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives a single row, so the key is removed first; otherwise a row with
        // nothing stored would read the previous row's value.
        engine::PlayerPrefs::DeleteKey("LanguageCode");
        if (c.stored)
            engine::PlayerPrefs::SetString("LanguageCode", *c.stored);
        // The shorter constructor takes no default code and is expected to use "en", while the
        // longer one receives it explicitly.
        const DefaultI18nConfiguration configuration =
            c.defaultCode ? DefaultI18nConfiguration("LanguageCode", *c.defaultCode, codes)
                          : DefaultI18nConfiguration("LanguageCode", codes);
        EXPECT_EQ(configuration.languageCode(), c.wantCode);
        EXPECT_EQ(configuration.defaultLanguageCode(), c.wantDefault);
        EXPECT_EQ(configuration.GetLanguageCode(SystemLanguage::German), "de");
        // Korean is missing from the map, so the default code in force for this row is returned.
        EXPECT_EQ(configuration.GetLanguageCode(SystemLanguage::Korean), c.wantDefault);
        EXPECT_EQ(configuration.replacementTokenDelimiter(), '%');
        EXPECT_EQ(configuration.replacementTokenDelimiterString(), "%");
        EXPECT_EQ(configuration.escapedReplacementTokenDelimiter(), "\\%");
    }
}

// Joins the stored preference, the configuration and the service, where the test above looks at
// the configuration alone.
TEST_F(PreferenceFolder, AnEmptyPreferenceMeansTheDeviceLanguage) {
    struct Case {
        std::string name;
        std::optional<std::string> stored;
        SystemLanguage device;
        std::string wantCode;
    };
    // With no preference, a French device still gets "en", because the configuration supplies its
    // default and the code is not empty. Only a stored empty string brings the device in, and
    // Korean then falls back through the configuration's map.
    const Case cases[] = {
        {"absent preference", std::nullopt, SystemLanguage::French, "en"},
        {"empty preference, device in the table", "", SystemLanguage::French, "fr"},
        {"empty preference, device outside the table", "", SystemLanguage::Korean, "en"},
    };
    engine::Log::SetConsoleEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::DeleteKey("LanguageCode");
        if (c.stored)
            engine::PlayerPrefs::SetString("LanguageCode", *c.stored);
        auto assets = std::make_shared<TableAssets>();
        assets->AddMeta({{"en", "English"}, {"fr", "Français"}});
        assets->AddLanguage("en", {{"Level", "Level 12!"}});
        assets->AddLanguage("fr", {{"Level", "Niveau 12 !"}});
        auto loader = std::make_shared<Loaders::AssetObjectLocalizationLoader>(
            assets, "BalanceData/Localization/", "LanguagesMeta");
        Localization localization(
            std::make_shared<DefaultI18nConfiguration>(
                "LanguageCode", std::map<SystemLanguage, std::string>{{SystemLanguage::French, "fr"}}),
            loader, [device = c.device] { return device; });
        EXPECT_EQ(localization.languageCode(), c.wantCode);
        // The loader's own code is checked too, since the service could record a code without that
        // table being loaded.
        EXPECT_EQ(loader->loadedLanguageCode(), c.wantCode);
    }
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace Halvorn::I18n
