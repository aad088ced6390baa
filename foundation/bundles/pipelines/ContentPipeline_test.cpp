/*
 * Runs the default pipeline against a fake catalog and a fake asset delivery and checks which
 * calls, events and switches result. Make builds a pipeline whose events are recorded in run, a
 * test sets the fakes to succeed, fail, throw or wait, and Drive or single MoveNext calls advance
 * it. The remote paths are tested on their own, without a pipeline.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/bundles/operations/CatalogOperations.h"
#include "foundation/bundles/operations/DownloadOperations.h"
#include "foundation/bundles/pipelines/DefaultAsssetBundleLoadingPipeline.h"
#include "foundation/bundles/testing/FakeCatalogProxy.h"
#include "foundation/data/IOExceptions.h"

namespace Halvorn::AssetManagement::Pipelines {
namespace {

using testing::FakeAssetDelivery;
using testing::FakeCatalogProxy;

// Events in the order they were raised, one list for each kind of event.
struct Seen {
    std::vector<bool> cacheCleared;
    std::vector<bool> catalogUpdated;
    std::vector<std::pair<DownloadOperationName, std::int64_t>> downloads;
};

class ContentPipeline : public ::testing::Test {
  protected:
    // The default version has no pending balance version, so the catalog is initialized without
    // paths. The listeners write to the fixture, which GoogleTest builds anew for each test.
    std::shared_ptr<DefaultAsssetBundleLoadingPipeline> Make(bool clearCache, bool checkCatalog,
                                                             ApplicationVersion version = {
                                                                 "1.4", "2", 57, {}}) {
        auto pipeline = std::make_shared<DefaultAsssetBundleLoadingPipeline>(
            catalog, delivery, "default", clearCache, checkCatalog, version);
        pipeline->CacheClearedEvent().Add([this](bool v) { run.cacheCleared.push_back(v); });
        pipeline->CatalogUpdatedEvent().Add([this](bool v) { run.catalogUpdated.push_back(v); });
        pipeline->DownloadingEvent().Add(
            [this](DownloadOperationName name, const AsyncOperationHandle&, std::int64_t size) {
                run.downloads.emplace_back(name, size);
            });
        return pipeline;
    }
    // Advances until done; answers the number of advances.
    int Drive(IAsyncOperation& pipeline, int limit = 100) {
        // The advance that answers false counts as well; the limit ends the loop for a pipeline
        // that never finishes.
        int advances = 0;
        while (advances < limit) {
            ++advances;
            if (!pipeline.MoveNext())
                break;
        }
        return advances;
    }

    std::shared_ptr<FakeCatalogProxy> catalog = std::make_shared<FakeCatalogProxy>();
    std::shared_ptr<FakeAssetDelivery> delivery = std::make_shared<FakeAssetDelivery>();
    Seen run;
};

TEST_F(ContentPipeline, WithNothingToRefreshEachStepCostsOneAdvanceAndOnlyDownloadsRun) {
    catalog->downloadSize = 1234;
    auto pipeline = Make(false, false);
    // Ten steps, each done within its own advance; the tenth answers false and is counted.
    EXPECT_EQ(Drive(*pipeline), 10);
    EXPECT_EQ(pipeline->Status(), AsyncOperationStatus::Succeeded);
    // The index is now 10, one past the last step, which Current answers with null.
    EXPECT_EQ(pipeline->Current(), nullptr);
    // Nothing cleared, compared or updated.
    EXPECT_EQ(catalog->calls, (std::vector<std::string>{"InitializeAsync", "GetDownloadSizeAsync default",
                                                        "DownloadDependenciesAsync default"}));
    // The event is raised even when the step cleared nothing.
    EXPECT_EQ(run.cacheCleared, std::vector<bool>{false});
    // True says that the update step succeeded, here without any id to update.
    EXPECT_EQ(run.catalogUpdated, std::vector<bool>{true});
    // No catalog had updates: the only download is the dependencies', sized by steps 8 + 9.
    ASSERT_EQ(run.downloads.size(), 1u);
    EXPECT_EQ(run.downloads[0].first, DownloadOperationName::DownloadDependencies);
    EXPECT_EQ(run.downloads[0].second, 0 + 1234);
    // Blocking loads go off for the download and on again after it.
    EXPECT_EQ(delivery->switches, (std::vector<bool>{false, true}));
    EXPECT_FALSE(pipeline->MoveNext());
}

TEST_F(ContentPipeline, APendingVersionPointsTheCheckAtItsPathAndUpdatesTheCatalog) {
    catalog->updatedIds = {"remote"};
    auto pipeline = Make(false, true, {"1.4", "2", 57, 58});
    Drive(*pipeline);
    ASSERT_EQ(pipeline->Status(), AsyncOperationStatus::Succeeded);
    ASSERT_GE(catalog->calls.size(), 4u);
    EXPECT_EQ(catalog->calls[0], "InitializeAsync /1.4/57/2/ /1.4/58/2/");
    EXPECT_EQ(catalog->calls[1], "ClearCatalogs");
    EXPECT_EQ(catalog->calls[2], "CheckForCatalogUpdates");
    EXPECT_EQ(catalog->calls[3], "UpdateCatalogs");
    ASSERT_EQ(run.downloads.size(), 2u);
    // The catalog update precedes the size steps, so its event carries -1 for the size.
    EXPECT_EQ(run.downloads[0], std::make_pair(DownloadOperationName::UpdateCatalogs, std::int64_t{-1}));
    EXPECT_EQ(run.downloads[1].first, DownloadOperationName::DownloadDependencies);
}

// The rows cover a pending version that differs from the loaded one, one equal to it, and a loaded
// version of -1, which is printed with its sign.
TEST(ContentPipelinePaths, RemotePathsFillTheVersionsInTwoStages) {
    struct {
        ApplicationVersion version;
        std::string current, pending;
    } cases[] = {
        {{"1.4", "2", 57, 58}, "/1.4/57/2/", "/1.4/58/2/"},
        {{"1.4.2", "7", 3, 3}, "/1.4.2/3/7/", "/1.4.2/3/7/"},
        {{"0.1", "0", -1, 12}, "/0.1/-1/0/", "/0.1/12/0/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        const auto [current, pending] = Operations::InitializeCatalogOperation::RemotePaths(c.version);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(pending, c.pending);
    }
}

TEST_F(ContentPipeline, AFailedStepFourLeavesTheLaterStepsUnstartedAndDisposingReleasesItsHandle) {
    catalog->failOn = "InitializeAsync";
    auto pipeline = Make(true, true);
    Drive(*pipeline);
    EXPECT_EQ(pipeline->Status(), AsyncOperationStatus::Failed);
    ASSERT_NE(pipeline->OperationException(), nullptr);
    // Steps are counted from zero here, so 3 is the fourth step, and it stays current after
    // failing.
    EXPECT_EQ(pipeline->current(), 3u);
    EXPECT_NE(dynamic_cast<Operations::InitializeCatalogOperation*>(pipeline->Current()), nullptr);
    for (std::size_t step = 4; step < 10; ++step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(pipeline->operations()[step]->IsDone());
    }
    EXPECT_EQ(catalog->calls, std::vector<std::string>{"InitializeAsync"});
    EXPECT_TRUE(run.catalogUpdated.empty());
    // Steps that never started hold no valid handle, so their Dispose releases nothing.
    pipeline->Dispose();
    // The initialization handle is the one thing to release.
    ASSERT_EQ(catalog->released.size(), 1u);
    EXPECT_EQ(catalog->released[0].DebugName(), "InitializeAsync");
}

TEST_F(ContentPipeline, AnExceptionInAStepFailsThePipelineWithIt) {
    // The call throws out of MoveNext before the step completes; the pipeline catches the
    // exception and keeps it as its own.
    catalog->throwOn = "ClearCatalogs";
    catalog->throwWhat = std::make_exception_ptr(IO::IOException("cannot delete the catalog cache"));
    auto pipeline = Make(false, true);
    Drive(*pipeline);
    EXPECT_EQ(pipeline->Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(pipeline->current(), 4u);
    EXPECT_THROW(std::rethrow_exception(pipeline->OperationException()), IO::IOException);
}

TEST_F(ContentPipeline, AFailedAssetPackSizeFailsTheRunBeforeAnyDownload) {
    // A pack in the list makes the fake's size query fail, which stops the run at index 7, before
    // the catalog is asked for its size.
    delivery->packs = {"pack"};
    auto pipeline = Make(false, false);
    Drive(*pipeline);
    EXPECT_EQ(pipeline->Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(pipeline->current(), 7u);
    EXPECT_NE(dynamic_cast<Operations::GetAssetPackSizeOperation*>(pipeline->Current()), nullptr);
    try {
        std::rethrow_exception(pipeline->OperationException());
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Failed to retrieve pending assetPack size AssetPackUnavailable");
    }
    EXPECT_EQ(catalog->calls, std::vector<std::string>{"InitializeAsync"});
    EXPECT_TRUE(run.downloads.empty());
    // The download step never began, so the blocking switch was not touched.
    EXPECT_TRUE(delivery->switches.empty());
}

TEST_F(ContentPipeline, AWaitingStepIsPolledUntilItsOperationIsDone) {
    // Requests stay open until FinishAll, so step 4 waits with the index at 3.
    catalog->completeAtOnce = false;
    auto pipeline = Make(false, false);
    for (int i = 0; i < 3; ++i) pipeline->MoveNext();  // steps 1-3
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(pipeline->MoveNext());
    EXPECT_EQ(pipeline->current(), 3u);
    EXPECT_EQ(catalog->calls, std::vector<std::string>{"InitializeAsync"});  // started once
    catalog->FinishAll();
    // This advance finishes step 4 and moves the index to 4; step 5 waits for the next one.
    EXPECT_TRUE(pipeline->MoveNext());
    EXPECT_EQ(pipeline->current(), 4u);
}

TEST_F(ContentPipeline, AListenersExceptionAfterCompletionReachesTheCaller) {
    auto pipeline = Make(false, false);
    pipeline->Completed().Add([](IAsyncOperation&) { throw std::logic_error("listener"); });
    // Nine steps finish here; the tenth advance completes the pipeline and raises Completed.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(pipeline->MoveNext());
    EXPECT_THROW(pipeline->MoveNext(), std::logic_error);
    // The status was set before the listener ran, and its throw does not turn it into Failed.
    EXPECT_EQ(pipeline->Status(), AsyncOperationStatus::Succeeded);
}

}  // namespace
}  // namespace Halvorn::AssetManagement::Pipelines
