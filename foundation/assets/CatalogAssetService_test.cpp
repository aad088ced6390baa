/*
 * Runs the asset service, its requests and the manager against a small bundle written to a
 * temporary folder. Loads advance when a test calls the package's Update, and routines and task
 * continuations when it steps the runtime, so the tests can look at a request before, at and after
 * its completion. The fixture writes the catalog and opens the package before each of its tests;
 * tests that need other content open a second package. Holds on an operation are counted through
 * Acquire, Release and LoadedCount.
 */
#include "foundation/assets/CatalogAssetService.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/BalanceVersionDescription.h"
#include "foundation/assets/CatalogAssetRequest.h"
#include "foundation/assets/CatalogProxy.h"
#include "foundation/assets/FoundationDataAssets.h"
#include "foundation/assets/ResourcesAssetService.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/assets/ui/AsyncOperationActionBehaviour.h"
#include "foundation/assets/utils/AssetBundleUtils.h"
#include "foundation/assets/utils/SceneObjectExtensions.h"
#include "foundation/i18n/data/LanguageDescription.h"

namespace Halvorn::AssetManagement {
namespace {

using I18n::Data::LanguageDescription;
using I18n::Data::LanguagesMetaDescription;
using Utils::AssetBundleUtils;

// Matches no asset in the bundle and gets AssetKind::Other, so its names receive no extension.
class Unrelated : public engine::Object {};

// For text, data and templates the class decides the extension: "Foo.old" as a data asset loses
// ".old" and becomes "Foo.asset". A dot in a folder name does not count, so "Dir.v2/Foo" keeps its
// folder. Other classes keep the name as given, ".png" included.
TEST(AssetBundleUtils, KeysOfShortNames) {
    struct Case {
        std::string name;
        AssetType type;
        std::string want;
    };
    const Case cases[] = {
        {"BalanceData/Localization/en", AssetType::Of<LanguageDescription>(),
         "Assets/AssetBundles/BalanceData/Localization/en.asset"},
        {"BalanceData/DescriptionLinker", AssetType::Of<DataAsset>(),
         "Assets/AssetBundles/BalanceData/DescriptionLinker.asset"},
        {"Foo.old", AssetType::Of<LanguageDescription>(), "Assets/AssetBundles/Foo.asset"},
        {"Dir.v2/Foo", AssetType::Of<DataAsset>(), "Assets/AssetBundles/Dir.v2/Foo.asset"},
        {"buildnumber", AssetType::Of<TextAsset>(), "Assets/AssetBundles/buildnumber.txt"},
        {"Templates/Menu", AssetType::Of<engine::GameObject>(), "Assets/AssetBundles/Templates/Menu.prefab"},
        {"Other/Thing.png", AssetType::Of<Unrelated>(), "Assets/AssetBundles/Other/Thing.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetBundleUtils::GetAssetPath(c.name, c.type), c.want);
    }
    EXPECT_EQ(AssetBundleUtils::GetScenePath("MainMenu"), "Assets/AssetBundles/Scenes/MainMenu.scene");
}

TEST(AssetBundleUtils, OnlyCanonicalKeysPass) {
    struct Case {
        std::string key;
        bool want;
    };
    // A key must be relative, split by single forward slashes, with no empty, "." or ".." part.
    // The entry with a NUL needs its length of 3 spelled out, for a plain literal would end at the
    // NUL and leave just "a".
    const Case cases[] = {
        {"Assets/AssetBundles/BalanceData/x.asset", true},
        {"../x", false},
        {"Assets/AssetBundles/../../etc/passwd", false},
        {"/etc/passwd", false},
        {"C:/Windows", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {"a//b", false},
        {"./a", false},
        {"a/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(AssetBundleUtils::IsCanonicalKey(c.key), c.want);
    }
}

// A bundle with a language table, a meta table, a text and a template.
struct BundleFixture : ::testing::Test {
    // The order of these members matters: the proxy is built over the package and the service over
    // the proxy. Destruction runs backwards, so the runtime goes first and the folder on disk
    // last.
    testing::TempBundle bundle;
    Content::ContentPackage package;
    std::shared_ptr<CatalogProxy> proxy = std::make_shared<CatalogProxy>(package);
    std::shared_ptr<CatalogAssetService> service = std::make_shared<CatalogAssetService>(proxy);
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();

    void SetUp() override {
        // Comes before the package opens the bundle, whose assets name their classes in "_t".
        RegisterFoundationDataAssets();
        bundle.AddAsset("BalanceData/Localization/en",
                        R"({"_t":"Halvorn.I18n.Data.LanguageDescription","values":{"Hello":"Hello!"}})");
        bundle.AddAsset(
            "BalanceData/Localization/LanguagesMeta",
            R"({"_t":"Halvorn.I18n.Data.LanguagesMetaDescription","languages":{"en":"English"}})");
        // Two kinds of bad content: this text breaks off inside "values", while the next one is
        // complete JSON whose recorded hash is then replaced so that it no longer fits the file.
        bundle.AddAsset("BalanceData/Broken", R"({"_t":"Halvorn.I18n.Data.LanguageDescription","values":{)");
        bundle.AddAsset("BalanceData/Tampered", R"({"_t":"Halvorn.I18n.Data.LanguageDescription"})");
        bundle.SetHash("Assets/AssetBundles/BalanceData/Tampered.asset", std::string(64, '0'));
        bundle.AddTextAsset("buildnumber", "42");
        bundle.AddTemplate("Templates/Box", "Test.Box");
        // A built-in resource, listed apart from the catalog assets and read through
        // ResourcesAssetService by its bare name.
        bundle.AddResource(
            "BalanceVersion", "Resources/BalanceVersion.json",
            R"({"_t":"Halvorn.AssetManagement.BalanceVersionDescription","balanceVersion":3})");
        // A file reached through ".." and one through an absolute path are never listed.
        bundle.AddRawAssetEntry(
            R"({"key":"Assets/AssetBundles/Escape.asset","file":"../outside.json",)"
            R"("sha256":"0000000000000000000000000000000000000000000000000000000000000000"})");
        bundle.AddRawAssetEntry(
            R"({"key":"/etc/passwd","file":"x.json",)"
            R"("sha256":"0000000000000000000000000000000000000000000000000000000000000000"})");
        // Must follow the last entry and precede Initialize, which reads the catalog from disk.
        bundle.WriteCatalog();
        engine::PrefabRegistry::Register("Test.Box",
                                         [] { return engine::GameObject::CreateDetached("Box"); });
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // package that did not open.
        ASSERT_TRUE(package.Initialize(bundle.root()));
    }
    // The registry is shared by the whole process, so the entry must not stay behind for later
    // tests.
    void TearDown() override { engine::PrefabRegistry::Unregister("Test.Box"); }

    // Gives the message of the exception, or "(loaded)" if none came, so that an unexpected
    // success shows up as a readable mismatch.
    std::string NotFoundName(const std::string& name) {
        try {
            service->LoadAsset<LanguageDescription>(name);
        } catch (const AssetNotFoundException& e) {
            return e.what();
        }
        return "(loaded)";
    }
};

TEST_F(BundleFixture, BlockingLoadsByShortName) {
    const LanguageDescription* en = service->LoadAsset<LanguageDescription>("BalanceData/Localization/en");
    ASSERT_NE(en, nullptr);
    // The JSON holds no name; "en" is the last part of the key without its extension.
    EXPECT_EQ(en->name, "en");
    EXPECT_EQ(*en->TryGetValue("Hello"), "Hello!");
    // The same key loads the same shared object.
    EXPECT_EQ(service->LoadAsset<LanguageDescription>("BalanceData/Localization/en"), en);
    EXPECT_EQ(service->LoadAsset<TextAsset>("buildnumber")->text, "42");
}

TEST_F(BundleFixture, NothingThereRaisesNotFoundWithTheShortName) {
    engine::Log::SetConsoleEnabled(false);
    // Six ways to end with nothing: no entry, broken JSON, a wrong hash, a name with "..", an
    // entry whose file lies outside the folder, and an absolute path. The caller sees the same
    // exception for each, carrying the short name and not the key.
    const std::string cases[] = {
        "BalanceData/Missing", "BalanceData/Broken", "BalanceData/Tampered", "../x", "Escape", "/etc/passwd"};
    for (const auto& name : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NotFoundName(name), name);
    }
    // A key that holds an asset of another class.
    EXPECT_THROW(service->LoadAsset<LanguagesMetaDescription>("BalanceData/Localization/en"),
                 AssetNotFoundException);
    engine::Log::SetConsoleEnabled(true);

    // The package keeps the reasons by address. That is the full key for the assets under the
    // prefix, and the bare "/etc/passwd" for the entry listed under that text.
    std::vector<std::string> addresses;
    for (const auto& p : package.problems()) addresses.push_back(p.address);
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "Assets/AssetBundles/Escape.asset"),
              addresses.end());
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "/etc/passwd"), addresses.end());
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "Assets/AssetBundles/BalanceData/Tampered.asset"),
              addresses.end());
}

TEST_F(BundleFixture, RequestsCompleteOnUpdate) {
    auto request = service->LoadAssetAsync<LanguageDescription>("BalanceData/Localization/en");
    int completed = 0, typed = 0;
    // One Update must raise both events once: Completed with the plain request and TypedCompleted
    // with the typed one.
    request->Completed.Add([&](IAssetRequest& r) {
        ++completed;
        EXPECT_TRUE(r.isDone());
    });
    request->TypedCompleted.Add([&](IAssetRequestOf<LanguageDescription>& r) {
        ++typed;
        EXPECT_EQ(r.asset()->name, "en");
    });
    EXPECT_FALSE(request->isDone());
    EXPECT_TRUE(request->keepWaiting());
    // Before completion the asset reads null, so null alone does not mean that the load failed.
    EXPECT_EQ(request->asset(), nullptr);
    package.Update();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(typed, 1);
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);

    // Typed as another class: the asset reads null.
    auto other = service->LoadAssetAsync<Unrelated>("BalanceData/Localization/en.x");
    package.Update();
    // Unrelated leaves the name unchanged, so the key ends in "en.x", which the bundle does not
    // list. The request still reaches the done state and does not hang a waiting routine.
    EXPECT_TRUE(other->isDone());
    EXPECT_EQ(other->asset(), nullptr);
}

TEST_F(BundleFixture, CatalogRequestReleaseAndCancel) {
    // Made by hand, since the service returns a typed request and this test needs the handle
    // inside.
    auto request = std::make_shared<CatalogAssetRequest>(proxy->LoadAssetAsync(
        "Assets/AssetBundles/BalanceData/Localization/en.asset", AssetType::Of<LanguageDescription>()));
    request->Release();  // still running: nothing is released
    EXPECT_TRUE(request->handle().IsValid());
    int completed = 0;
    request->Completed.Add([&](IAssetRequest&) { ++completed; });
    request->Cancel();
    package.Update();
    EXPECT_EQ(completed, 0) << "a cancelled request raises nothing";
    EXPECT_TRUE(request->isDone()) << "but the load ran on";
    EXPECT_NE(request->assetObject(), nullptr);
    // Cancelling does not give up the hold: the asset counts as loaded until Release brings the
    // count from 1 to 0.
    EXPECT_EQ(package.LoadedCount(), 1u);
    request->Release();
    EXPECT_FALSE(request->handle().IsValid());
    EXPECT_EQ(package.LoadedCount(), 0u);
    request->Release();  // twice: nothing more
    // The handle is no longer valid, so progress falls back to 0 although the load had finished.
    EXPECT_EQ(request->progress(), 0.0f);
}

TEST_F(BundleFixture, InstantiatedTemplateReleasesItsLoadOnceWhenDestroyed) {
    engine::GameObject* box = service->Instantiate("Templates/Box", nullptr, false);
    ASSERT_NE(box, nullptr);
    auto* behaviour = box->GetComponent<UI::AsyncOperationActionBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    const AsyncOperationHandle handle = behaviour->operationAction()->operation();
    int releases = 0;
    // Counts the moments when the last hold goes, not the single calls to Release.
    handle.operation()->onRelease = [&](Content::AsyncOperation&) { ++releases; };
    handle.Acquire();  // a second holder, to see how many times the action lets go
    // Two holds exist now, the action's and the one just acquired. Destroying the object must drop
    // exactly one: the handle stays valid with 0 releases, and the test's own Release makes it 1.
    // An action that let go twice would already show 1 here.
    engine::DestroyImmediate(box);
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(handle.IsValid());
    handle.Release();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(handle.IsValid());

    // The typed form looks for a component on the new object; this one is found because
    // Instantiate attaches it before returning.
    EXPECT_EQ(
        service->Instantiate<UI::AsyncOperationActionBehaviour>("Templates/Box", nullptr, false) != nullptr,
        true);
    // A template without the wanted class gives null, whereas a missing template throws.
    EXPECT_EQ(service->Instantiate<Unrelated>("Templates/Box", nullptr, false), nullptr);
    EXPECT_THROW(service->Instantiate("Templates/Missing", nullptr, false), AssetNotFoundException);
}

TEST_F(BundleFixture, DestroyedWhileLoadingReleasesAtCompletionWithoutCompleted) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    const AsyncOperationHandle handle = proxy->LoadAssetAsync(
        "Assets/AssetBundles/BalanceData/Localization/en.asset", AssetType::Of<LanguageDescription>());
    UI::AsyncOperationAction* action = Utils::SceneObjectExtensions::AttachAsyncAction(*holder, handle);
    int completed = 0;
    action->Completed.Add([&](const AsyncOperationHandle&) { ++completed; });
    // The load is still pending, so the action cannot release it yet. It has to remember the
    // release, keep Completed silent and let go when Update finishes the load.
    engine::DestroyImmediate(holder);
    EXPECT_TRUE(handle.IsValid()) << "nothing to release before the load completes";
    package.Update();
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(handle.IsValid()) << "released once it completed";
    EXPECT_EQ(package.LoadedCount(), 0u);
}

TEST_F(BundleFixture, ActionReleaseTwiceReleasesOnce) {
    const AsyncOperationHandle handle = proxy->LoadAssetAsync(
        "Assets/AssetBundles/BalanceData/Localization/en.asset", AssetType::Of<LanguageDescription>());
    // Works without a component or scene object: the action takes over the hold that came with the
    // handle.
    auto action = std::make_shared<UI::AsyncOperationAction>(handle);
    int completed = 0, released = 0;
    action->Completed.Add([&](const AsyncOperationHandle&) { ++completed; });
    action->Released().Add([&] { ++released; });
    package.Update();
    EXPECT_EQ(completed, 1);
    // Raises the holds to 2, so that a second effective release would make the handle invalid.
    // Released is raised once and one hold remains, which the test drops itself.
    handle.Acquire();
    action->Release();
    action->Release();
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(handle.IsValid()) << "one holder is left";
    handle.Release();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(BundleFixture, ComponentOfAReleasedActionRemovesItself) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    const AsyncOperationHandle handle = proxy->LoadAssetAsync(
        "Assets/AssetBundles/BalanceData/Localization/en.asset", AssetType::Of<LanguageDescription>());
    UI::AsyncOperationAction* action = Utils::SceneObjectExtensions::AttachAsyncAction(*holder, handle);
    package.Update();
    action->Release();
    // The component is looked for after a frame has run, as its removal is not expected within
    // Release itself.
    runtime->Step();
    EXPECT_EQ(holder->GetComponent<UI::AsyncOperationActionBehaviour>(), nullptr);
    EXPECT_FALSE(handle.IsValid());
}

// Unlike the catalog service, this one answers null and does not throw, both for a missing
// resource and for one of another class.
TEST_F(BundleFixture, ResourcesService) {
    ResourcesAssetService resources(package);
    EXPECT_EQ(resources.LoadAsset<BalanceVersionDescription>("Missing"), nullptr);
    auto* version = resources.LoadAsset<BalanceVersionDescription>("BalanceVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->balanceVersion, 3);
    EXPECT_EQ(resources.LoadAsset<LanguageDescription>("BalanceVersion"), nullptr);
}

TEST(AssetManager, ForwardsToBothServices) {
    class Bundles : public IAssetBundleService {
      public:
        engine::Event<bool> completed;
        engine::Event<IAssetDownloadRequest&> downloading;
        engine::Event<LoadFailedCause> failed;
        int latest = 0;
        bool destroyed = false;
        engine::Event<bool>& LoadCompletedEvent() override { return completed; }
        engine::Event<IAssetDownloadRequest&>& DownloadingEvent() override { return downloading; }
        engine::Event<LoadFailedCause>& LoadFailedEvent() override { return failed; }
        int loadedVersion() const override { return 57; }
        void latestVersion(int v) override { latest = v; }
        bool isAssetBundlesLoaded() const override { return true; }
        bool canUpdateAssetBundles() const override { return false; }
        float downloadProgress() const override { return 0.25f; }
        // The co_return makes the body a coroutine, which is what yields a Routine; it ends
        // without waiting for anything.
        engine::Routine TryUpdateAssetBundles() override { co_return; }
        engine::Routine ForceUpdateAssetBundles() override { co_return; }
        void Destroy() override { destroyed = true; }
    };
    auto bundles = std::make_shared<Bundles>();
    Content::ContentPackage package;
    // The package is not initialized, which is enough because this test loads nothing.
    AssetManager manager(std::make_shared<CatalogAssetService>(std::make_shared<CatalogProxy>(package)),
                         bundles);
    bool got = false;
    manager.LoadCompletedEvent().Add([&](bool success) { got = success; });
    // Raised on the service, not on the manager: the handler hears it because both share one event
    // object.
    bundles->completed.Invoke(true);
    EXPECT_TRUE(got);
    // The new latest version reaches the service as 58 while the loaded version stays 57, so the
    // two are not mixed up.
    manager.latestVersion(58);
    EXPECT_EQ(bundles->latest, 58);
    EXPECT_EQ(manager.loadedVersion(), 57);
    EXPECT_TRUE(manager.isReady());
    EXPECT_FLOAT_EQ(manager.downloadProgress(), 0.25f);
    manager.Dispose();
    // Checks the bundle side alone, as the catalog service's Destroy does nothing that could be
    // seen.
    EXPECT_TRUE(bundles->destroyed);
}

}  // namespace
}  // namespace Halvorn::AssetManagement

namespace Halvorn::AssetManagement {
namespace {

TEST_F(BundleFixture, RequestTasks) {
    ResourcesAssetService resources(package);
    // Two tasks on a running request both end with the asset.
    auto running = resources.LoadAssetAsync<BalanceVersionDescription>("BalanceVersion");
    // Each call to a task on a running request gets its own completion source, so neither waiter
    // takes the result from the other.
    auto first = running->typedTask();
    auto second = running->task();
    EXPECT_FALSE(first.IsCompleted());
    package.Update();
    runtime->Step();  // continuations run on the main thread
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(first.Result()->balanceVersion, 3);
    EXPECT_EQ(second.Result(), running->asset());
    // Done: the asset at once.
    EXPECT_EQ(running->task().Result(), running->asset());
    // Cancelled: null at once, and Completed never comes.
    auto cancelled = resources.LoadAssetAsync<BalanceVersionDescription>("BalanceVersion");
    int completed = 0;
    cancelled->Completed.Add([&](IAssetRequest&) { ++completed; });
    // Cancel resolves the waiting tasks itself. The later Update still finishes the load, but the
    // callback sees the cancelled flag and returns before raising Completed.
    cancelled->Cancel();
    EXPECT_EQ(cancelled->task().Result(), nullptr);
    package.Update();
    EXPECT_EQ(completed, 0);
    // Catalog requests answer the operation's own result.
    auto catalogRequest = service->LoadAssetAsync<LanguageDescription>("BalanceData/Localization/en");
    // This task hangs on the operation and not on a list in the request, yet it too needs Update
    // for the result and a step for the continuation.
    auto catalogTask = catalogRequest->typedTask();
    package.Update();
    runtime->Step();
    ASSERT_TRUE(catalogTask.IsCompleted());
    EXPECT_EQ(catalogTask.Result()->name, "en");
}

}  // namespace
}  // namespace Halvorn::AssetManagement

namespace Halvorn::AssetManagement {
namespace {

// Exists just to have a component on which a routine can be started.
class Waiter : public engine::Component {};

// Takes the request by value: the coroutine keeps its own share while it is suspended, where a
// reference could dangle. The flag is a plain pointer and must outlive the routine.
engine::Routine WaitFor(std::shared_ptr<IAssetRequest> request, bool* resumed) {
    co_yield *request;
    *resumed = true;
}

TEST_F(BundleFixture, RoutinesWaitOnRequests) {
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    auto request = service->LoadAssetAsync<LanguageDescription>("BalanceData/Localization/en");
    bool resumed = false;
    waiter->StartRoutine(WaitFor(request, &resumed));
    // The first step leaves the routine waiting at its yield. Update then completes the request,
    // and the next step lets the routine run on.
    runtime->Step();
    EXPECT_FALSE(resumed) << "still loading";
    package.Update();
    runtime->Step();
    EXPECT_TRUE(resumed);
}

TEST_F(BundleFixture, FilesReachedThroughLinksMustStayInside) {
    // A second temporary folder, so the link target truly lies outside the bundle's root.
    testing::TempBundle outside;
    outside.WriteFile("secret.json", R"({"_t":"Halvorn.I18n.Data.LanguageDescription","values":{"k":"v"}})");
    std::filesystem::create_directories(bundle.root() / "Linked");
    std::filesystem::create_symlink(outside.root() / "secret.json", bundle.root() / "Linked/secret.json");
    // The listed path "Linked/secret.json" looks harmless as text, and the hash is taken from the
    // very content of the target. That leaves the resolved location as the one reason to refuse
    // the file.
    bundle.AddRawAssetEntry(
        std::string(R"({"key":"Assets/AssetBundles/Linked/secret.asset","file":"Linked/secret.json",)") +
        R"("sha256":")" +
        Content::Sha256Hex(R"({"_t":"Halvorn.I18n.Data.LanguageDescription","values":{"k":"v"}})") + "\"}");
    bundle.WriteCatalog();
    // The fixture's package opened the earlier catalog, so the rewritten one is read by a new
    // package.
    Content::ContentPackage fresh;
    ASSERT_TRUE(fresh.Initialize(bundle.root()));
    CatalogAssetService linked(std::make_shared<CatalogProxy>(fresh));
    engine::Log::SetConsoleEnabled(false);
    EXPECT_THROW(linked.LoadAsset<LanguageDescription>("Linked/secret"), AssetNotFoundException);
    engine::Log::SetConsoleEnabled(true);
    ASSERT_FALSE(fresh.problems().empty());
    // The refused load is the last thing this package did, so its problem is at the back of the
    // list. Checking the text makes sure that the location was the cause, not some other failure.
    EXPECT_NE(fresh.problems().back().message.find("outside the content folder"), std::string::npos);
}

}  // namespace
}  // namespace Halvorn::AssetManagement

namespace Halvorn::AssetManagement {
namespace {

TEST_F(BundleFixture, ALoadReleasedBeforeItRunsLoadsNothing) {
    const AsyncOperationHandle handle = proxy->LoadAssetAsync(
        "Assets/AssetBundles/BalanceData/Localization/en.asset", AssetType::Of<LanguageDescription>());
    // Gives up the one hold before Update has started the load. The operation must still end, so
    // that waiters are not left hanging, but as Failed and with nothing loaded.
    handle.Release();
    package.Update();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(package.LoadedCount(), 0u) << "no asset is left loaded without a holder";
}

// Scene changes go through the catalog: a scene's short name is its catalog key, whose entry
// names the engine's scene to build, blocking or over frames.
TEST(CatalogScenes, TheAssetManagerLoadsScenesThroughTheCatalog) {
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    // Two names are in play: "Test.Board" is the engine's scene, and "Board" is the short name
    // from which the catalog key is made.
    engine::SceneManager::RegisterScene("Test.Board",
                                        [](engine::Scene&) { engine::GameObject::Create("BoardRoot"); });
    engine::SceneManager::RegisterScene("Test.Shop",
                                        [](engine::Scene&) { engine::GameObject::Create("ShopRoot"); });
    testing::TempBundle bundle;
    bundle.AddScene("Board", "Test.Board");
    bundle.AddScene("Shop", "Test.Shop");
    bundle.WriteCatalog();
    Content::ContentPackage package;
    ASSERT_TRUE(package.Initialize(bundle.root()));
    // The null bundle service is enough here because the test calls scene loads alone and does not
    // dispose the manager.
    AssetManager assets(std::make_shared<CatalogAssetService>(std::make_shared<CatalogProxy>(package)),
                        nullptr);

    assets.LoadScene("Board");
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test.Board")
        << "a blocking load is done on return";

    const std::shared_ptr<IAssetRequest> shop =
        assets.LoadSceneAsync("Shop", engine::LoadSceneMode::Additive);
    // Each round advances both the package and the engine, since a scene load needs frames. The
    // limit of 5 turns a load that does not end into a failed check below instead of an endless
    // loop.
    for (int frame = 0; frame < 5 && !shop->isDone(); ++frame) {
        package.Update();
        runtime->Step(0.02);
    }
    EXPECT_TRUE(shop->isDone());
    EXPECT_NE(engine::SceneManager::GetSceneByName("Test.Shop"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test.Board")
        << "an additive load keeps the active scene";

    // A name the catalog does not list changes nothing.
    engine::Log::SetConsoleEnabled(false);
    // Returns without an exception, unlike a blocking asset load of an unknown name.
    assets.LoadScene("Missing");
    const std::shared_ptr<IAssetRequest> missing =
        assets.LoadSceneAsync("Missing", engine::LoadSceneMode::Single);
    package.Update();
    runtime->Step(0.02);
    engine::Log::SetConsoleEnabled(true);
    // The request ends although no scene was found, and even in Single mode the active scene is
    // not torn down.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test.Board");
    // Scene registrations are static, so they would outlast this test if they were not removed.
    engine::SceneManager::UnregisterScene("Test.Board");
    engine::SceneManager::UnregisterScene("Test.Shop");
}

}  // namespace
}  // namespace Halvorn::AssetManagement
