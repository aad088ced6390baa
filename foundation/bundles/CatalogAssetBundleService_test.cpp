/*
 * Runs the service against a fake catalog and a fake delivery, advancing each pipeline by hand
 * instead of through the engine's frames. The fake catalog records its calls and can be told to
 * fail, throw or hold operations open; the service's failed and completed events are collected as
 * strings in one list, so their order can be checked. Preferences seeded before MakeService decide
 * whether the service sees a changed app version. Most expectations follow from the app version
 * "1.4.2" and the build's balance version 57.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/device/Application.h"
#include "engine/io/Files.h"
#include "engine/routines/Routine.h"
#include "foundation/bundles/CatalogAssetBundleService.h"
#include "foundation/bundles/pipelines/DefaultAsssetBundleLoadingPipeline.h"
#include "foundation/bundles/providers/BundleDiskCache.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/bundles/testing/FakeCatalogProxy.h"
#include "foundation/data/IOExceptions.h"

namespace Halvorn::AssetManagement {
namespace {

using testing::FakeAssetDelivery;
using testing::FakeCatalogProxy;

// The keys are spelled out here although the service derives them from enum member names. Renaming
// a member would lose the values stored on devices, and these literals make that show up as a
// failing test.
constexpr const char* kAppKey = "AssetManagement_ApplicationVersion";
constexpr const char* kBundleKey = "AssetManagement_AssetBundleVersion";

class BundleService : public ::testing::Test {
  protected:
    // Set in the constructor so that a test can still change it before it calls MakeService.
    BundleService() { build.balanceVersion = 57; }

    std::unique_ptr<CatalogAssetBundleService> MakeService() {
        // The service gets the fakes as they are at this moment. A test that replaces the catalog
        // afterwards must make a new service for the new one to be used.
        auto factory = std::make_shared<Pipelines::DefaultAssetBundleLoadingPipelineFactory>(
            catalog, delivery, "default");
        auto service = std::make_unique<CatalogAssetBundleService>(build, factory);
        service->LoadFailedEvent().Add([this](LoadFailedCause cause) {
            events.push_back(cause == LoadFailedCause::IOException ? "failed:IOException" : "failed:Other");
        });
        service->LoadCompletedEvent().Add(
            [this](bool ok) { events.push_back(ok ? "completed:true" : "completed:false"); });
        return service;
    }
    // One run, advanced to its end as the routine would.
    std::shared_ptr<Pipelines::IAssetBundleLoadingPipeline> RunOnce(CatalogAssetBundleService& service) {
        auto pipeline = service.CreateUpdatePipeline();
        // The limit of 100 advances turns a pipeline that does not end into failed expectations
        // instead of a hanging test. The returned pipeline is already disposed if it ended, but
        // its status can still be read.
        for (int i = 0; i < 100 && pipeline->MoveNext(); ++i) {
        }
        return pipeline;
    }
    // Compares the whole recorded string, arguments included, so "DownloadDependenciesAsync"
    // without its tag would not match.
    bool Called(const std::string& call) const {
        return std::find(catalog->calls.begin(), catalog->calls.end(), call) != catalog->calls.end();
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    testing::DataFolderFixture data;
    engine::LogCapture log;
    BalanceVersionDescription build;
    std::shared_ptr<FakeCatalogProxy> catalog = std::make_shared<FakeCatalogProxy>();
    std::shared_ptr<FakeAssetDelivery> delivery = std::make_shared<FakeAssetDelivery>();
    std::vector<std::string> events;
};

TEST_F(BundleService, AFirstStartDoesAFullRefreshAndSetsBothPreferences) {
    auto service = MakeService();
    EXPECT_TRUE(log.Contains("[CatalogAssetBundleService] Application version change detected."));
    // Construction sets the flags without writing anything. The preferences are expected only
    // after the run below has succeeded.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kAppKey)) << "stored only once an update completed";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kBundleKey));
    EXPECT_TRUE(service->clearCache());
    EXPECT_TRUE(service->checkCatalog());
    EXPECT_TRUE(service->canUpdateAssetBundles());
    RunOnce(*service);
    EXPECT_TRUE(Called("ClearCatalogs"));
    EXPECT_TRUE(Called("CheckForCatalogUpdates"));
    EXPECT_EQ(events, std::vector<std::string>{"completed:true"});
    EXPECT_TRUE(service->isAssetBundlesLoaded());
    EXPECT_FALSE(service->clearCache());
    EXPECT_FALSE(service->checkCatalog());
    EXPECT_FALSE(service->canUpdateAssetBundles());
    EXPECT_EQ(engine::PlayerPrefs::GetString(kAppKey), "1.4.2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kBundleKey), 57);
}

// A first update that fails (offline, or killed) stores no version, so the
// next start refreshes again instead of believing it has the content.
TEST_F(BundleService, AFailedFirstUpdateStoresNoVersionAndTheNextStartChecksAgain) {
    // The failing step ends as a failed operation without an input/output exception, so the cause
    // is reported as Other. The inner scope destroys this service before the new process is
    // simulated.
    catalog->failOn = "CheckForCatalogUpdates";
    {
        auto service = MakeService();
        RunOnce(*service);
        EXPECT_EQ(events, (std::vector<std::string>{"failed:Other", "completed:false"}));
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kAppKey));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kBundleKey));
    testing::DataFolderFixture::NewProcess();
    // A fresh fake drops both the recorded calls and the failure setting, so the second start can
    // succeed and its calls are not mixed with those of the first.
    catalog = std::make_shared<FakeCatalogProxy>();
    events.clear();
    auto service = MakeService();
    EXPECT_TRUE(service->checkCatalog());
    RunOnce(*service);
    EXPECT_TRUE(Called("CheckForCatalogUpdates"));
    EXPECT_EQ(events, std::vector<std::string>{"completed:true"});
    EXPECT_EQ(engine::PlayerPrefs::GetString(kAppKey), "1.4.2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kBundleKey), 57);
}

TEST_F(BundleService, TheSameAppVersionStartsWithoutRefreshButStillDownloads) {
    engine::PlayerPrefs::SetString(kAppKey, "1.4.2");
    // The value 60 differs from the build's 57, which shows that the stored version is preferred
    // over the one built in.
    engine::PlayerPrefs::SetInt(kBundleKey, 60);
    auto service = MakeService();
    EXPECT_FALSE(log.Contains("Application version change detected."));
    EXPECT_EQ(service->loadedVersion(), 60);
    RunOnce(*service);
    EXPECT_FALSE(Called("ClearCatalogs"));
    EXPECT_FALSE(Called("CheckForCatalogUpdates"));
    EXPECT_TRUE(Called("InitializeAsync"));
    EXPECT_TRUE(Called("DownloadDependenciesAsync default"));
}

TEST_F(BundleService, AnInProcessRestartDoesNotWipeTheBundleCache) {
    auto service = MakeService();
    RunOnce(*service);  // the full refresh of a first start clears the cache
    // The file is put in place after the first run has done its clear, so only a second clear
    // could remove it.
    const auto kept = AssetDelivery::BundleDiskCache::Folder() / "bundles/balance/kept.bundle";
    ASSERT_TRUE(engine::Files::CreateFolders(kept.parent_path()).Ok());
    ASSERT_TRUE(engine::Files::ReplaceAtomically(kept, "bytes").Ok());
    // The restart runs the update again on the same service.
    auto second = RunOnce(*service);
    EXPECT_EQ(second->Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(engine::Files::Exists(kept));
    EXPECT_FALSE(service->clearCache());
}

// The next run clears the cache only when this one was asked to and could not.
TEST_F(BundleService, TheClearRequestStaysOnlyWhenARequestedClearFailed) {
    const auto cache = AssetDelivery::BundleDiskCache::Folder();
    // Outside the data folder: a link in the cache's place must not lead the clear there.
    const auto outside = data.folder().parent_path() / (data.folder().filename().string() + "-outside");
    enum class InPlace { Nothing, File, Link };
    struct {
        const char* name;
        bool sameAppVersion;    // no refresh asked
        InPlace blocker;        // what stands where the cache folder belongs
        bool clearAfterFirst;   // the request after the first run
        bool clearAfterSecond;  // ... and after a second run in the same process
    } cases[] = {
        {"asked and cleared", false, InPlace::Nothing, false, false},
        {"not asked", true, InPlace::Nothing, false, false},
        {"asked, a file in the way", false, InPlace::File, true, true},
        {"asked, a link in the way", false, InPlace::Link, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With no stored app version the service sees a change and asks for a clear. Cases marked
        // sameAppVersion put the version back below, before the service is made, because the
        // constructor is what reads it.
        engine::PlayerPrefs::DeleteAll();
        std::filesystem::remove_all(cache);
        std::filesystem::remove_all(outside);
        if (c.sameAppVersion)
            engine::PlayerPrefs::SetString(kAppKey, "1.4.2");
        if (c.blocker == InPlace::File) {
            ASSERT_TRUE(engine::Files::ReplaceAtomically(cache, "not a folder").Ok());
        } else if (c.blocker == InPlace::Link) {
            std::filesystem::create_directories(outside);
            // The file behind the link is the witness: if the clear followed the link, it would be
            // gone.
            std::ofstream(outside / "keep.txt") << "keep";
            std::filesystem::create_directory_symlink(outside, cache);
        }
        auto service = MakeService();
        EXPECT_EQ(service->clearCache(), !c.sameAppVersion);
        // A clear that could not be done does not fail the run. It only leaves the request
        // standing, which the next expectation checks.
        EXPECT_EQ(RunOnce(*service)->Status(), AsyncOperationStatus::Succeeded);
        EXPECT_EQ(service->clearCache(), c.clearAfterFirst);
        RunOnce(*service);
        EXPECT_EQ(service->clearCache(), c.clearAfterSecond);
        // symlink_status looks at the link itself and does not follow it. Whatever blocked the
        // cache folder must still be there after two runs, and without a blocker nothing may stand
        // in its place.
        EXPECT_EQ(std::filesystem::symlink_status(cache).type() != std::filesystem::file_type::not_found,
                  c.blocker != InPlace::Nothing);
        if (c.blocker == InPlace::Link) {
            EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt"));
        }
        // remove deletes a file or the link without touching the link's target, so the outside
        // folder is removed separately.
        std::filesystem::remove(cache);
        std::filesystem::remove_all(cache);
        std::filesystem::remove_all(outside);
    }
}

TEST_F(BundleService, BothKindsOfFailureEndWithFailedThenCompletedAndADisposedPipeline) {
    // throwOn makes the named call throw the given exception, while failOn lets its operation end
    // as failed without one. The first two cases stop before the catalog update and the third
    // after it, which decides whether the need to check survives.
    struct {
        const char* name;
        std::string throwOn, failOn;
        std::exception_ptr what;
        std::vector<std::string> events;
        const char* logged;
        bool keepsCheck;  // failed before the catalog update
    } cases[] = {
        {"input/output",
         "ClearCatalogs",
         "",
         std::make_exception_ptr(IO::IOException("disk gone")),
         {"failed:IOException", "completed:false"},
         "disk gone",
         true},
        {"other",
         "",
         "CheckForCatalogUpdates",
         nullptr,
         {"failed:Other", "completed:false"},
         "Failed to update or download AssetBundles at CheckForCatalogUpdatesOperation",
         true},
        {"thrown",
         "GetDownloadSizeAsync",
         "",
         std::make_exception_ptr(std::runtime_error("bad key")),
         {"failed:Other", "completed:false"},
         "Failed to update or download AssetBundles at GetDownloadSizeOperation",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the preferences makes each case a first start, so the clear and the check are
        // both requested and the calls named in the table are reached.
        engine::PlayerPrefs::DeleteAll();
        catalog = std::make_shared<FakeCatalogProxy>();
        catalog->throwOn = c.throwOn;
        catalog->throwWhat = c.what;
        catalog->failOn = c.failOn;
        events.clear();
        log.Clear();
        auto service = MakeService();
        auto pipeline = RunOnce(*service);
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(service->isAssetBundlesLoaded());
        EXPECT_TRUE(service->canUpdateAssetBundles());
        // Disposed: the initialization handle was released.
        ASSERT_FALSE(catalog->released.empty());
        // The initialization handle is the first one released, and a released handle is no longer
        // valid. Its presence here shows that Dispose ran although the run failed.
        EXPECT_EQ(catalog->released[0].DebugName(), "InitializeAsync");
        EXPECT_FALSE(catalog->released[0].IsValid());
        // A failure before the catalog update keeps the need to check.
        EXPECT_EQ(service->checkCatalog(), c.keepsCheck);
    }
}

TEST_F(BundleService, APendingVersionIsCheckedAndStoredOnSuccessOnly) {
    engine::PlayerPrefs::SetString(kAppKey, "1.4.2");
    auto service = MakeService();
    RunOnce(*service);
    ASSERT_TRUE(service->isAssetBundlesLoaded());
    service->latestVersion(58);
    EXPECT_TRUE(service->canUpdateAssetBundles());
    // Cleared so that the front entry below belongs to the next run and not to the first one.
    catalog->calls.clear();
    catalog->failOn = "UpdateCatalogs";
    // The check has to find something to update, or the run would not get to the UpdateCatalogs
    // call that is meant to fail.
    catalog->updatedIds = {"remote"};
    RunOnce(*service);
    // The two paths are built as version, balance version and patch: "1.4", 57 and "2" for the
    // loaded content, and the same with 58 for the pending one.
    EXPECT_EQ(catalog->calls.front(), "InitializeAsync /1.4/57/2/ /1.4/58/2/");
    EXPECT_TRUE(Called("CheckForCatalogUpdates"));
    EXPECT_EQ(service->loadedVersion(), 57);
    EXPECT_EQ(CatalogAssetBundleService::pendingBalanceVersion(), 58);
    EXPECT_TRUE(service->checkCatalog());  // the failed update keeps it
    // The same service tries again with the failure removed. This works because the failed run
    // kept both the pending version and the request to check.
    catalog->failOn.clear();
    RunOnce(*service);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kBundleKey), 58);
    EXPECT_EQ(CatalogAssetBundleService::pendingBalanceVersion(), std::nullopt);
    EXPECT_FALSE(service->canUpdateAssetBundles());
}

TEST_F(BundleService, CanUpdateOnlyWhenNothingLoadedOrANewerVersionIsPending) {
    engine::PlayerPrefs::SetString(kAppKey, "1.4.2");
    auto service = MakeService();
    EXPECT_TRUE(service->canUpdateAssetBundles());  // nothing ran yet
    RunOnce(*service);
    struct {
        int latest;
        bool can;
    } cases[] = {{56, false}, {57, false}, {58, true}};
    // Each call replaces the pending version while the loaded one stays 57, as no run takes place
    // in between. The equal value 57 marks the boundary: it is not newer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latest);
        service->latestVersion(c.latest);
        EXPECT_EQ(service->canUpdateAssetBundles(), c.can);
    }
}

// A pending version that is not newer asks for no update, but a run that happens anyway checks
// the catalog against it and keeps it as the loaded version.
TEST_F(BundleService, APendingVersionThatIsNotNewerIsStillUsedByARunThatHappensAnyway) {
    engine::PlayerPrefs::SetString(kAppKey, "1.4.2");
    auto service = MakeService();
    RunOnce(*service);
    service->latestVersion(56);
    ASSERT_FALSE(service->canUpdateAssetBundles());
    catalog->calls.clear();
    RunOnce(*service);
    // The move is from 57 down to 56. Success stores the pending version whether or not it is
    // higher, so the stored value drops to 56 and the pending one is cleared.
    EXPECT_EQ(catalog->calls.front(), "InitializeAsync /1.4/57/2/ /1.4/56/2/");
    EXPECT_TRUE(Called("CheckForCatalogUpdates"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(kBundleKey), 56);
    EXPECT_EQ(CatalogAssetBundleService::pendingBalanceVersion(), std::nullopt);
}

TEST_F(BundleService, DownloadProgressFollowsTheDependencyDownloadUntilDisposed) {
    engine::PlayerPrefs::SetString(kAppKey, "1.4.2");
    // Operations now stay open until FinishAll, which lets the test stop in the middle of the
    // download.
    catalog->completeAtOnce = false;
    auto service = MakeService();
    std::vector<std::int64_t> sizes;
    service->DownloadingEvent().Add([&](IAssetDownloadRequest& request) { sizes.push_back(request.size()); });
    auto pipeline = service->CreateUpdatePipeline();
    // Each pass finishes what is open and then advances, and the condition is tested before the
    // next FinishAll. The loop therefore ends with the download started and still unfinished.
    for (int i = 0; i < 100 && !Called("DownloadDependenciesAsync default"); ++i) {
        catalog->FinishAll();
        pipeline->MoveNext();
    }
    EXPECT_FLOAT_EQ(service->downloadProgress(), 0.0f);
    ASSERT_EQ(catalog->pending.size(), 1u);
    // Changing the fake operation shows up at once in downloadProgress(), because the request asks
    // its handle each time instead of storing a number.
    catalog->pending[0].second->percentComplete = 0.5f;
    EXPECT_FLOAT_EQ(service->downloadProgress(), 0.5f);
    // One announcement is expected, with size 0, so a download with nothing to fetch is still
    // reported. No catalog update is announced, since this start did not ask for a check.
    EXPECT_EQ(sizes, std::vector<std::int64_t>{0});
    catalog->FinishAll();
    while (pipeline->MoveNext()) {
    }
    EXPECT_EQ(events, std::vector<std::string>{"completed:true"});
    EXPECT_FLOAT_EQ(service->downloadProgress(), 0.0f);  // released with the pipeline
}

TEST_F(BundleService, ForcingAfterASuccessRunsAFullRefreshAsARoutine) {
    engine::PlayerPrefs::SetString(kAppKey, "1.4.2");
    auto service = MakeService();
    RunOnce(*service);
    catalog->calls.clear();
    // The flags are already set when the call returns, before the routine has been resumed,
    // because the pipeline is built during the call and not inside the coroutine.
    engine::Routine routine = service->ForceUpdateAssetBundles();
    EXPECT_TRUE(service->clearCache());
    EXPECT_TRUE(service->checkCatalog());
    // Release hands the coroutine over to the test, which then resumes it in place of the engine
    // and has to destroy it itself.
    auto handle = routine.Release();
    for (int i = 0; i < 100 && !handle.done(); ++i) handle.resume();
    handle.destroy();
    EXPECT_TRUE(Called("ClearCatalogs"));
    // One completion comes from RunOnce and the other from the routine.
    EXPECT_EQ(events, (std::vector<std::string>{"completed:true", "completed:true"}));
}

TEST(BundleServiceVersions, TheAppVersionSplitsAtItsLastDot) {
    struct {
        const char* full;
        const char* version;
        const char* patch;
    } cases[] = {{"1.4.2", "1.4", "2"}, {"1.4.2.7", "1.4.2", "7"}, {"2.0", "2", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full);
        CatalogAssetBundleService::SetApplicationVersion(c.full);
        EXPECT_EQ(CatalogAssetBundleService::applicationVersion(), c.version);
        EXPECT_EQ(CatalogAssetBundleService::applicationPatchVersion(), c.patch);
    }
    // The version is process-wide, so the build's own is put back for the tests that run after
    // this one in the same process.
    CatalogAssetBundleService::SetApplicationVersion(engine::Application::version());
}

TEST(BundleServiceVersions, TheAppVersionIsTheBuildsOwn) {
    // Before anything sets it: what the build reports, so an app update changes it and the next
    // start refreshes the content in full.
    EXPECT_EQ(CatalogAssetBundleService::fullApplicationVersion(), engine::Application::version());
}

}  // namespace
}  // namespace Halvorn::AssetManagement
