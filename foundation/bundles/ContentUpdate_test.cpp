// The content update end to end: the bundle service, its pipeline and the
// catalog proxy against a loopback HTTP server (or a folder), with the
// bundles going through the providers, the cache on disk and the content
// package.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"
#include "foundation/assets/DataAsset.h"
#include "foundation/assets/FoundationDataAssets.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/bundles/CatalogAssetBundleService.h"
#include "foundation/bundles/ContentUpdateCatalogProxy.h"
#include "foundation/bundles/pipelines/DefaultAsssetBundleLoadingPipeline.h"
#include "foundation/bundles/providers/BundleDiskCache.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/bundles/testing/PublishedContent.h"

namespace Halvorn::AssetManagement {
namespace {

using testing::PublishedContent;

// Both the built-in bundle and the published content supply a text at this path, so the value
// loaded from it tells which content the package is on.
constexpr const char* kGreeting = "Assets/AssetBundles/Texts/Greeting.txt";

// Each test gets a fresh fixture: a package on a built-in bundle greeting "built-in", and a
// loopback server publishing version 57 greeting "v57". Tests then judge a run from outside, by
// the recorded events, the greeting, the server's hit counts and the log.
class ContentUpdate : public ::testing::Test {
  protected:
    ContentUpdate() {
        // Registration comes first because downloaded content has to pass the content check, which
        // needs the description classes registered.
        RegisterFoundationDataAssets();
        build.balanceVersion = 57;
        builtIn.AddTextAsset("Texts/Greeting", "built-in");
        builtIn.AddResource(
            "BalanceVersion", "Resources/BalanceVersion.json",
            R"({"_t":"Halvorn.AssetManagement.BalanceVersionDescription","balanceVersion":57})");
        // The catalog is written after both entries are added and before the package is
        // initialized on the same folder.
        builtIn.WriteCatalog();
        package.Initialize(builtIn.root());
        Publish(57, "v57");
    }

    // Builds two bundles, "texts" and "balance"; the retry count goes to "texts" alone. This
    // member shares its name with a namespace, but lookup before "::" ignores functions, so
    // Content::Sha256Hex and the like still resolve to the namespace.
    PublishedContent Content(const std::string& greeting, int retryCount = 0) {
        PublishedContent content;
        content.AddText("texts", "Texts/Greeting", greeting);
        content.bundles["texts"].retryCount = retryCount;
        content.AddText("balance", "BalanceData/Numbers", "1 2 3");
        content.AddSoundBalanceData("balance");
        return content;
    }
    // The balance version is the middle segment, so 57 gives "/1.4/57/2/". It has to agree with
    // the location the proxy derives, or the requests would miss what was published.
    static std::string PathOf(int balanceVersion) { return "/1.4/" + std::to_string(balanceVersion) + "/2/"; }
    // Publishes with a retry count of 0. Tests that need retries, a time-out or altered bytes call
    // Content themselves and publish over the same path.
    void Publish(int balanceVersion, const std::string& greeting) {
        Content(greeting).PublishOn(server, PathOf(balanceVersion));
    }

    // An omitted address means the loopback server, not "no address", so the test without a
    // content address has to build its own proxy. Each call replaces the proxy member, and the
    // handlers capture the fixture, so the returned service must not outlive it.
    std::unique_ptr<CatalogAssetBundleService> MakeService(std::optional<std::string> url = std::nullopt) {
        proxy = std::make_shared<ContentUpdateCatalogProxy>(package, url ? url : server.BaseUrl(),
                                                            builtIn.root());
        auto factory = std::make_shared<Pipelines::DefaultAssetBundleLoadingPipelineFactory>(
            proxy, std::make_shared<AssetDeliveryProxy>(), "default");
        auto service = std::make_unique<CatalogAssetBundleService>(build, factory);
        // Causes other than IOException are folded into "failed:Other", so that string doesn't
        // tell a bad hash from an HTTP error; the tests use the log for that.
        service->LoadFailedEvent().Add([this](LoadFailedCause cause) {
            events.push_back(cause == LoadFailedCause::IOException ? "failed:IOException" : "failed:Other");
        });
        service->LoadCompletedEvent().Add(
            [this](bool ok) { events.push_back(ok ? "completed:true" : "completed:false"); });
        return service;
    }
    // Runs one update to its end, pumping the main-thread queue as frames would.
    void RunOnce(CatalogAssetBundleService& service) {
        // A new pipeline is made per call, so calling this twice on one service stands for a
        // restart within the process.
        auto pipeline = service.CreateUpdatePipeline();
        // The deadline turns a run that hangs into a failed assertion instead of a test that
        // blocks for good.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (pipeline->MoveNext() && std::chrono::steady_clock::now() < deadline) {
            engine::MainThreadQueue::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(pipeline->IsDone()) << "the update did not end in time";
    }
    std::string Greeting() {
        const AsyncOperationHandle handle = package.LoadAssetAsync(kGreeting, AssetType::Of<TextAsset>());
        package.Update();
        const auto* text = handle.ResultAs<TextAsset>();
        // The text is copied out before Release, because the pointer refers to the handle's
        // result.
        const std::string value = text ? text->text : std::string("<none>");
        handle.Release();
        return value;
    }

    // Members are destroyed in reverse order, so the data folder, declared first, outlasts the
    // rest, and the proxy pointer is dropped before the package it was given by reference.
    testing::DataFolderFixture data;
    engine::LogCapture log;
    testing::TempBundle builtIn;
    Content::ContentPackage package;
    testing::LoopbackServer server;
    BalanceVersionDescription build;
    std::shared_ptr<ContentUpdateCatalogProxy> proxy;
    // Holds the outcomes in the order they were raised; a failing run adds two entries, the cause
    // and then "completed:false". It accumulates over runs until a test clears it.
    std::vector<std::string> events;
};

TEST_F(ContentUpdate, AFirstStartFetchesTheCatalogAndBothBundlesAndSetsThePreferences) {
    EXPECT_EQ(Greeting(), "built-in");
    auto service = MakeService();
    RunOnce(*service);
    EXPECT_EQ(events, std::vector<std::string>{"completed:true"});
    EXPECT_EQ(engine::PlayerPrefs::GetString("AssetManagement_ApplicationVersion"), "1.4.2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AssetManagement_AssetBundleVersion"), 57);
    EXPECT_EQ(proxy->remoteLocation(), server.BaseUrl() + "/1.4/57/2/");
    // Exactly one hit per file shows both that each was fetched and that none was requested twice.
    for (const char* file : {"catalog.hash", "catalog.json", "texts.bundle", "balance.bundle"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(server.Hits(PathOf(57) + file), 1);
    }
    EXPECT_EQ(Greeting(), "v57");
    // The build's own resources stay with the downloaded content.
    ASSERT_NE(package.catalog(), nullptr);
    EXPECT_NE(package.catalog()->FindResource("BalanceVersion"), nullptr);
}

TEST_F(ContentUpdate, APendingVersionIsFetchedFromItsPathAndBecomesTheLoadedOne) {
    auto service = MakeService();
    RunOnce(*service);
    Publish(58, "v58");
    // Announcing 58 is what makes an update available; publishing it on the server alone tells the
    // service nothing.
    service->latestVersion(58);
    ASSERT_TRUE(service->canUpdateAssetBundles());
    RunOnce(*service);
    // The list was not cleared between the runs, so the first entry belongs to version 57 and the
    // second to 58.
    EXPECT_EQ(events, (std::vector<std::string>{"completed:true", "completed:true"}));
    EXPECT_EQ(proxy->remoteLocation(), server.BaseUrl() + "/1.4/58/2/");
    EXPECT_EQ(server.Hits(PathOf(58) + "catalog.hash"), 1);
    EXPECT_EQ(server.Hits(PathOf(58) + "texts.bundle"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AssetManagement_AssetBundleVersion"), 58);
    EXPECT_EQ(service->loadedVersion(), 58);
    EXPECT_FALSE(service->canUpdateAssetBundles());
    EXPECT_EQ(Greeting(), "v58");
}

// The catalog update reports -1; the dependency download the bytes of the bundles not yet on
// the device (no asset packs here), so a restart that has them all reports 0.
TEST_F(ContentUpdate, TheDownloadsReportTheBytesStillToFetch) {
    auto service = MakeService();
    std::vector<std::pair<DownloadOperationName, std::int64_t>> downloads;
    service->DownloadingEvent().Add(
        [&](IAssetDownloadRequest& request) { downloads.emplace_back(request.name(), request.size()); });
    RunOnce(*service);
    ASSERT_EQ(events, std::vector<std::string>{"completed:true"});
    // Building the content again with the same greeting stands in for what the server holds, so
    // the two file sizes add up to the expected download.
    auto files = Content("v57").Files(PathOf(57));
    const auto bundleBytes = static_cast<std::int64_t>(files[PathOf(57) + "texts.bundle"].size() +
                                                       files[PathOf(57) + "balance.bundle"].size());
    EXPECT_EQ(downloads, (std::vector<std::pair<DownloadOperationName, std::int64_t>>{
                             {DownloadOperationName::UpdateCatalogs, -1},
                             {DownloadOperationName::DownloadDependencies, bundleBytes}}));

    // Once cleared, the list shows the second run alone: no catalog update is announced, and the
    // dependency download reports 0 bytes.
    downloads.clear();
    RunOnce(*service);
    EXPECT_EQ(downloads, (std::vector<std::pair<DownloadOperationName, std::int64_t>>{
                             {DownloadOperationName::DownloadDependencies, 0}}));
}

TEST_F(ContentUpdate, ABundleThatFailsTwiceWithTwoRetriesLoadsOnTheThirdTry) {
    // Replaces the version 57 content published by the constructor, whose retry count is 0.
    Content("v57", 2).PublishOn(server, PathOf(57));
    server.Fail(PathOf(57) + "texts.bundle", 2);
    auto service = MakeService();
    RunOnce(*service);
    EXPECT_EQ(events, std::vector<std::string>{"completed:true"});
    // Two failed requests and the one that succeeds make 3 hits, so the retry count of 2 excludes
    // the first try.
    EXPECT_EQ(server.Hits(PathOf(57) + "texts.bundle"), 3);
    const std::string url = server.BaseUrl() + PathOf(57) + "texts.bundle";
    EXPECT_TRUE(log.Contains("Web request " + url + " failed with error 'HTTP/1.1 500', retrying (1/2)..."));
    EXPECT_TRUE(log.Contains("Web request " + url + " failed with error 'HTTP/1.1 500', retrying (2/2)..."));
    EXPECT_EQ(Greeting(), "v57");
}

TEST_F(ContentUpdate, WithoutRetriesTheFirstErrorFailsTheRun) {
    // Just one request is set to fail, so an unexpected second try would succeed and show up as
    // "completed:true".
    server.Fail(PathOf(57) + "texts.bundle", 1);
    auto service = MakeService();
    RunOnce(*service);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:Other", "completed:false"}));
    EXPECT_TRUE(log.Contains("RemoteAssetBundleProvider unable to load from url " + server.BaseUrl() +
                             PathOf(57) + "texts.bundle, result='HTTP/1.1 500'."));
    EXPECT_FALSE(log.Contains("retrying"));
    EXPECT_EQ(Greeting(), "built-in");
}

TEST_F(ContentUpdate, ABundleWhoseBytesDoNotMatchTheCatalogIsRefused) {
    PublishedContent content = Content("v57");
    // The served bytes form a well-formed bundle with another text, so it is the hash comparison
    // that has to refuse it, not the unpacking.
    content.bundles["texts"].servedBytes =
        AssetDelivery::AssetBundle::Pack({{"Texts/Greeting.txt", "tampered"}});
    content.PublishOn(server, PathOf(57));
    auto service = MakeService();
    RunOnce(*service);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:Other", "completed:false"}));
    EXPECT_TRUE(log.Contains("do not match the catalog's hash"));
    EXPECT_EQ(Greeting(), "built-in");
    // Nothing of it was kept.
    std::vector<std::string> kept;
    engine::Files::List(AssetDelivery::BundleDiskCache::Folder() / "bundles", kept);
    // The check is for "texts" alone, since "balance" is intact and may have been cached by the
    // same run.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "texts"), 0);
}

// A catalog is used only when it matches the hash published beside it; otherwise the run fails,
// nothing of it is cached, and the game stays on the content it has.
TEST_F(ContentUpdate, ACatalogThatDoesNotMatchItsPublishedHashIsRefused) {
    const std::string catalog = Content("v57").Files(PathOf(57))[PathOf(57) + "catalog.json"];
    const std::string notJson = "not a catalog";
    // Each case reaches a different check. A trailing space leaves the JSON readable but changes
    // its digest; "12345" is far short of the 64 hex digits of a SHA-256; the last text matches
    // its hash, so only parsing can refuse it.
    const struct {
        const char* name;
        std::string catalog, hash;
        const char* logged;
    } cases[] = {
        {"tampered catalog", catalog + " ", Content::Sha256Hex(catalog), "does not match its published hash"},
        {"hash that is no SHA-256", catalog, "12345", "is not a SHA-256"},
        {"matching but unreadable catalog", notJson, Content::Sha256Hex(notJson), "cannot be used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts as a first start, with nothing downloaded.
        std::filesystem::remove_all(ContentUpdateCatalogProxy::CacheFolder());
        std::filesystem::remove_all(AssetDelivery::BundleDiskCache::Folder());
        engine::PlayerPrefs::DeleteAll();
        testing::DataFolderFixture::NewProcess();
        package.Initialize(builtIn.root());
        events.clear();
        // Without clearing the log, a message from an earlier case could satisfy the check of a
        // later one.
        log.Clear();
        Publish(57, "v57");
        // These two files are served after Publish because they replace the ones it put at the
        // same paths.
        server.Serve(PathOf(57) + "catalog.json", c.catalog);
        // The newline must not count as part of the hash: the first case expects a mismatch, not a
        // malformed hash.
        server.Serve(PathOf(57) + "catalog.hash", c.hash + "\n");
        auto service = MakeService();
        RunOnce(*service);
        EXPECT_EQ(events, (std::vector<std::string>{"failed:Other", "completed:false"}));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(engine::Files::Exists(ContentUpdateCatalogProxy::CacheFolder() / "catalog.json"));
        EXPECT_EQ(Greeting(), "built-in");
    }
}

TEST_F(ContentUpdate, AnUnwritableCacheIsAnInputOutputFailure) {
    // A file where the bundle cache folder should be.
    ASSERT_TRUE(
        engine::Files::ReplaceAtomically(AssetDelivery::BundleDiskCache::Folder(), "not a folder").Ok());
    // With a file occupying the folder's path, no bundle can be stored beneath it, and the run has
    // to report this as IOException rather than as a download error.
    auto service = MakeService();
    RunOnce(*service);
    EXPECT_EQ(events, (std::vector<std::string>{"failed:IOException", "completed:false"}));
}

TEST_F(ContentUpdate, ASlowAnswerEndsAtTheBundlesTimeOut) {
    PublishedContent content = Content("v57");
    // The time-out is 1 second and the answer takes 5, so a run that ends within 4 seconds was
    // ended by the time-out. The retry count of 0 keeps it to a single wait.
    content.bundles["texts"].timeout = 1;
    content.PublishOn(server, PathOf(57));
    server.Delay(PathOf(57) + "texts.bundle", 5);
    auto service = MakeService();
    const auto started = std::chrono::steady_clock::now();
    RunOnce(*service);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(events, (std::vector<std::string>{"failed:Other", "completed:false"}));
    EXPECT_TRUE(log.Contains("RemoteAssetBundleProvider unable to load from url"));
}

TEST_F(ContentUpdate, UnpluggedTheNextStartRunsOnTheContentItAlreadyHas) {
    {
        // The inner scope destroys the first service before the restart is simulated.
        auto service = MakeService();
        RunOnce(*service);
        ASSERT_EQ(events, std::vector<std::string>{"completed:true"});
        // An in-process restart runs again without fetching anything.
        RunOnce(*service);
        // The count is still 1 after two runs, so the second used what was on disk.
        EXPECT_EQ(server.Hits(PathOf(57) + "texts.bundle"), 1);
        EXPECT_EQ(server.Hits(PathOf(57) + "catalog.hash"), 1);
    }
    // From here a request to the server can't succeed, so the update has to complete from the
    // cache.
    server.Stop();
    testing::DataFolderFixture::NewProcess();
    events.clear();
    package.Initialize(builtIn.root());
    // Confirms that the package is back on the built-in bundle, so the later "v57" is the work of
    // the update.
    EXPECT_EQ(Greeting(), "built-in");
    auto service = MakeService();
    RunOnce(*service);
    EXPECT_EQ(events, std::vector<std::string>{"completed:true"});
    EXPECT_EQ(Greeting(), "v57");
}

TEST_F(ContentUpdate, AFolderServesAsAContentAddressToo) {
    // The site lies beside the data folder, not inside it: a folder "x" gets the sibling "x-site".
    // The test therefore removes it itself at the end.
    const std::filesystem::path folder =
        data.folder().parent_path() / (data.folder().filename().string() + "-site");
    Content("from folder").PublishIn(folder, PathOf(57));
    auto service = MakeService(folder.string());
    RunOnce(*service);
    EXPECT_EQ(events, std::vector<std::string>{"completed:true"});
    // The loopback server still offers "v57", so this greeting proves that the folder was the
    // source.
    EXPECT_EQ(Greeting(), "from folder");
    std::filesystem::remove_all(folder);
}

TEST_F(ContentUpdate, WithoutAContentAddressTheBuiltInBundleIsUsed) {
    // Built by hand because MakeService would replace the missing address with the server's.
    proxy = std::make_shared<ContentUpdateCatalogProxy>(package, std::nullopt, builtIn.root());
    auto factory = std::make_shared<Pipelines::DefaultAssetBundleLoadingPipelineFactory>(
        proxy, std::make_shared<AssetDeliveryProxy>(), "default");
    CatalogAssetBundleService service(build, factory);
    bool completed = false;
    service.LoadCompletedEvent().Add([&](bool ok) { completed = ok; });
    auto pipeline = service.CreateUpdatePipeline();
    // The run is bounded by 100 steps instead of a deadline, and the package is updated between
    // steps.
    for (int i = 0; i < 100 && pipeline->MoveNext(); ++i) package.Update();
    EXPECT_TRUE(completed);
    EXPECT_EQ(Greeting(), "built-in");
    // The server does publish this file, so 0 hits means that it was not contacted.
    EXPECT_EQ(server.Hits(PathOf(57) + "catalog.hash"), 0);
}

}  // namespace
}  // namespace Halvorn::AssetManagement
