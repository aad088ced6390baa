// The built-in bundle read the way the game reads it at start-up.
#include <gtest/gtest.h>

#include "content/ContentRegistration.h"
#include "content/testing/InstalledBundles.h"
#include "engine/log/Log.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/BalanceVersionDescription.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/CatalogProxy.h"
#include "foundation/assets/ResourcesAssetService.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/AssetManagerDescriptionLoader.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/i18n/DefaultI18nConfiguration.h"
#include "foundation/i18n/Localization.h"
#include "foundation/i18n/loaders/AssetManagerLocalizationAssetLoader.h"
#include "foundation/i18n/loaders/AssetObjectLocalizationLoader.h"
#include "foundation/util/Exceptions.h"
#include "state/services/RandomNamesDescription.h"

namespace {

using namespace Halvorn;
using namespace Halvorn::AssetManagement;

// Checks the built-in bundle through the services the game starts with. One test runs the content
// check over the bundle folder and turns each problem into a failure. The others share StartUp,
// which registers the classes, opens the package and builds the asset manager on its catalog; on
// top of that they load the build's resources, the description database, the bot names and the
// English table. Where a load is asynchronous, package.Update() has to run before its result is
// read.
TEST(BuiltInBundle, IsClean) {
    RegisterGameClasses();
    const auto problems = Content::ContentCheck::Run(OSTREL_BUNDLE_DIR);
    for (const auto& p : problems) ADD_FAILURE() << p.address << ": " << p.message;
}

}  // namespace

namespace {

using namespace Halvorn;
using namespace Halvorn::AssetManagement;

struct StartUp : ::testing::Test {
    Content::ContentPackage package;
    std::shared_ptr<AssetManager> assets;

    void SetUp() override {
        // The classes are registered before the package is opened, so they are known by the time
        // the first asset is loaded.
        RegisterGameClasses();
        ASSERT_TRUE(package.Initialize(OSTREL_BUNDLE_DIR));
        assets = std::make_shared<AssetManager>(
            std::make_shared<CatalogAssetService>(std::make_shared<CatalogProxy>(package)),
            std::make_shared<InstalledBundles>());
    }
};

TEST_F(StartUp, ResourcesOfTheBuild) {
    // This service is built on the package itself, so the two resources are read without the asset
    // manager.
    ResourcesAssetService resources(package);
    const auto* version = resources.LoadAsset<BalanceVersionDescription>("BalanceVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->balanceVersion, 1);
    EXPECT_TRUE(version->assetPacks.empty());
    const auto* build = resources.LoadAsset<TextAsset>("buildnumber");
    ASSERT_NE(build, nullptr);
    // The build id is read past a three-byte mark, as the packed resource carries one.
    ASSERT_GT(build->text.size(), 3u);
    // These three bytes are the UTF-8 byte order mark. The size check before it makes sure that
    // some text follows the mark.
    EXPECT_EQ(build->text.substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(StartUp, DescriptionDatabaseFromTheLinker) {
    // As the main controller composes it: the linker loaded asynchronously, then the database.
    auto request =
        assets->LoadAssetAsync<Descriptions::AssetDescriptionLinker>("BalanceData/DescriptionLinker");
    package.Update();
    // A single Update must be enough to finish the load; asset() is read only after this has been
    // confirmed.
    ASSERT_TRUE(request->isDone());
    Descriptions::AssetDescriptionLinker* linker = request->asset();
    ASSERT_NE(linker, nullptr);
    auto loader = std::make_shared<Descriptions::AssetManagerDescriptionLoader>(assets);
    // The shared_ptr is made with the aliasing constructor: it points at the linker but shares
    // ownership of the asset manager. The database thus keeps the manager alive and never deletes
    // the linker itself.
    Descriptions::DescriptionDatabase db(std::shared_ptr<Descriptions::IDescriptionLinker>(assets, linker),
                                         loader);
    // Every link is followed to its asset, and the loaded description must carry the id under
    // which the linker lists it.
    for (const auto& link : linker->Links()) {
        SCOPED_TRACE(link->Path);
        const Descriptions::Description* d = db.FindDescription<Descriptions::Description>(link->Id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Id(), link->Id);
    }
    // An unknown id answers null, as an unknown path does further down; the empty path is the case
    // that throws.
    EXPECT_EQ(db.FindDescription<Descriptions::Description>(-5), nullptr);
    try {
        loader->LoadDescriptionAsset("");
        ADD_FAILURE() << "an empty path must be refused";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "value of 'path' cannot be empty.");
    }
    EXPECT_EQ(loader->LoadDescriptionAsset("BalanceData/NoSuchDescription"), nullptr);
    // An asset of another class than the one asked for answers null.
    class NeverStoredDescription : public Descriptions::Description {};
    // The same path is loaded twice, first as the base class and then as a class it is not, so the
    // null of the second load can come only from the class asked for.
    const auto& coins = *linker->FindLink<Descriptions::DescriptionLink>(10031);
    EXPECT_NE(loader->LoadDescription<Descriptions::Description>(coins.Path), nullptr);
    EXPECT_EQ(loader->LoadDescription<NeverStoredDescription>(coins.Path), nullptr);
}

TEST_F(StartUp, TheLinkerNamesTheBotNames) {
    auto request =
        assets->LoadAssetAsync<Descriptions::AssetDescriptionLinker>("BalanceData/DescriptionLinker");
    package.Update();
    ASSERT_NE(request->asset(), nullptr);
    Descriptions::DescriptionDatabase db(
        std::shared_ptr<Descriptions::IDescriptionLinker>(assets, request->asset()),
        std::make_shared<Descriptions::AssetManagerDescriptionLoader>(assets));
    // No id is passed, so the database has to find the description by its class; the id is checked
    // on what it returns.
    const auto* names = db.FindDescription<RandomNamesDescription>();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->Id(), 10093);
    EXPECT_EQ(names->firstNames.size(), 8u);
    EXPECT_EQ(names->lastNames.size(), 8u);
    EXPECT_EQ(names->firstNames.front(), "Ada");
    EXPECT_EQ(names->lastNames.back(), "Sedge");
}

TEST_F(StartUp, EnglishTable) {
    // The language map handed to the configuration is empty, so the code "en" expected below does
    // not come from it.
    auto localization = std::make_shared<I18n::Localization>(
        std::make_shared<I18n::DefaultI18nConfiguration>("LanguageCodeOfNoOne",
                                                         std::map<I18n::SystemLanguage, std::string>{}),
        std::make_shared<I18n::Loaders::AssetObjectLocalizationLoader>(
            std::make_shared<I18n::Loaders::AssetManagerLocalizationAssetLoader>(assets),
            "BalanceData/Localization/", "LanguagesMeta"));
    EXPECT_EQ(localization->languageCode(), "en");
    EXPECT_EQ(*localization->GetLanguageName("en"), "English");
    EXPECT_EQ(localization->Get("UI_Play"), "Play");
    EXPECT_EQ(localization->Get("Coins"), "Coins");
    // Tokens are stored by name first and filled in by the later lookup: "previous" becomes
    // Lantern Quay and "next" becomes Reedmarket.
    localization->SetReplacementToken("previous", "Lantern Quay");
    localization->SetReplacementToken("next", "Reedmarket");
    EXPECT_EQ(localization->GetWithReplacementTokens("TownTooltipUncompleted"),
              "Light up Lantern Quay to open the way to Reedmarket.");
}

}  // namespace
