/*
 * Runs DebugAssetBundleAssetService over a fake catalog and a clock set by hand, and checks which
 * requests it reports and how its bar moves. The fixture's listeners copy what two events deliver
 * into reported and completed. A test sets the switch first, because it is read when a request is
 * created, then steps an update pipeline to its end or to the download. From there the clock moves
 * the fake bar, while the catalog decides when the real operation is over.
 */
#include "foundation/assets/DebugAssetBundleAssetService.h"

#include <gtest/gtest.h>

#include "engine/time/SystemClock.h"
#include "foundation/assets/DebugAssetDownloadRequest.h"
#include "foundation/bundles/pipelines/DefaultAsssetBundleLoadingPipeline.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/bundles/testing/FakeCatalogProxy.h"

namespace Halvorn::AssetManagement {
namespace {

using testing::FakeAssetDelivery;
using testing::FakeCatalogProxy;

constexpr std::int64_t kRealSize = 4096;

// One reported request, copied inside the handler because the event passes it by reference. fake
// records the dynamic type, so the class is checked apart from the size; the defaulted comparison
// lets whole vectors be compared.
struct Reported {
    DownloadOperationName name;
    std::int64_t size;
    bool fake;
    bool operator==(const Reported&) const = default;
};

class DebugBundleService : public ::testing::Test {
  protected:
    DebugBundleService() {
        build.balanceVersion = 57;
        catalog->downloadSize = kRealSize;
        catalog->updatedIds = {"remote"};
        engine::SystemClock::SetMonotonicOverride(0);
    }
    // The switch and the clock override are static, so left set they would carry over into the
    // tests that follow.
    ~DebugBundleService() override {
        DebugAssetBundleAssetService::fakeDownload = false;
        engine::SystemClock::ClearMonotonicOverride();
    }

    // The handlers capture the fixture, so the service must not outlive it. The factory takes the
    // catalog that is current at the call, so a test that replaces catalog does so first.
    std::unique_ptr<DebugAssetBundleAssetService> MakeService() {
        auto factory = std::make_shared<Pipelines::DefaultAssetBundleLoadingPipelineFactory>(
            catalog, std::make_shared<FakeAssetDelivery>(), "default");
        auto service = std::make_unique<DebugAssetBundleAssetService>(build, factory);
        service->DownloadingEvent().Add([this](IAssetDownloadRequest& request) {
            reported.push_back({request.name(), request.size(),
                                dynamic_cast<DebugAssetDownloadRequest*>(&request) != nullptr});
        });
        service->LoadCompletedEvent().Add([this](bool ok) { completed.push_back(ok); });
        return service;
    }
    // Advances the run until the dependency download has started.
    void AdvanceToTheDownload(Pipelines::IAssetBundleLoadingPipeline& pipeline) {
        // Testing for the call before finishing what is pending leaves the download itself
        // unfinished when the loop ends. The limit of 100 keeps a stalled run from hanging the
        // test.
        for (int i = 0; i < 100 && !Called("DownloadDependenciesAsync default"); ++i) {
            catalog->FinishAll();
            pipeline.MoveNext();
        }
        ASSERT_EQ(catalog->pending.size(), 1u);
    }
    bool Called(const std::string& call) const {
        return std::find(catalog->calls.begin(), catalog->calls.end(), call) != catalog->calls.end();
    }
    static void At(double seconds) {
        engine::SystemClock::SetMonotonicOverride(
            static_cast<std::int64_t>(seconds * engine::TimeSpan::TicksPerSecond));
    }

    testing::DataFolderFixture data;
    engine::LogCapture log;
    BalanceVersionDescription build;
    std::shared_ptr<FakeCatalogProxy> catalog = std::make_shared<FakeCatalogProxy>();
    std::vector<Reported> reported;
    std::vector<bool> completed;
};

TEST_F(DebugBundleService, TheSwitchDecidesWhichDownloadsAreReported) {
    const struct {
        bool fakeDownload;
        std::vector<Reported> want;
    } cases[] = {
        {false,
         {{DownloadOperationName::UpdateCatalogs, -1, false},
          {DownloadOperationName::DownloadDependencies, kRealSize, false}}},
        // Whatever size was reported, the fake one is shown.
        {true,
         {{DownloadOperationName::UpdateCatalogs, 150000000, true},
          {DownloadOperationName::DownloadDependencies, 150000000, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fakeDownload ? "fake" : "real");
        // The preferences and both lists outlive a case, so they are emptied to keep one case's
        // results out of the next.
        engine::PlayerPrefs::DeleteAll();
        reported.clear();
        completed.clear();
        DebugAssetBundleAssetService::fakeDownload = c.fakeDownload;
        auto service = MakeService();
        auto pipeline = service->CreateUpdatePipeline();
        for (int i = 0; i < 100 && pipeline->MoveNext(); ++i) {
        }
        EXPECT_EQ(reported, c.want);
        // The fake download does not hold the run back.
        EXPECT_EQ(completed, std::vector<bool>{true});
        EXPECT_TRUE(service->isAssetBundlesLoaded());
        ASSERT_NE(service->downloadDependenciesRequest(), nullptr);
        EXPECT_EQ(service->downloadDependenciesRequest()->size(), c.want.back().size);
    }
}

TEST_F(DebugBundleService, WithAFakeDownloadTheBarRisesInFiveStepsAfterAnInstantDownload) {
    DebugAssetBundleAssetService::fakeDownload = true;
    auto service = MakeService();
    auto pipeline = service->CreateUpdatePipeline();
    for (int i = 0; i < 100 && pipeline->MoveNext(); ++i) {
    }
    ASSERT_EQ(completed, std::vector<bool>{true});  // the real download was over at once
    const auto& request = service->downloadDependenciesRequest();
    ASSERT_NE(request, nullptr);
    std::vector<float> bar;
    // The clock stood at 0 during the run, so the request's stopwatch started there. At tenth 25,
    // 2.5 seconds count as 2 whole ones and the bar shows 2/5 = 0.4; at 60, 6/5 is clamped to 1.
    for (int tenth = 0; tenth <= 60; tenth += 5) {
        At(tenth / 10.0);
        bar.push_back(service->downloadProgress());
        EXPECT_EQ(request->isDone(), tenth >= 50) << tenth;
    }
    EXPECT_EQ(bar, (std::vector<float>{0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1, 1}));
}

TEST_F(DebugBundleService, ASlowRealDownloadIsFollowedOrWaitedFor) {
    // At each moment: seconds since the download started, the real download's
    // progress (1: finished), then the bar and the request's done flag.
    struct Moment {
        double seconds;
        float real;
        float bar;
        bool done;
    };
    const struct {
        bool fakeDownload;
        std::vector<Moment> moments;
        float barAfterTheRun;  // the run is over and its handles released
    } cases[] = {
        {false, {{0, 0, 0, false}, {3, 0.5f, 0.5f, false}, {3, 1, 1, true}}, 0},
        {true, {{0, 0, 0, false}, {3, 0.5f, 0.6f, false}, {3, 1, 0.6f, false}, {5, 1, 1, true}}, 1},
        // Five seconds over, the real download not: not done.
        {true, {{10, 0.5f, 1, false}, {10, 1, 1, true}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fakeDownload ? "fake" : "real");
        engine::PlayerPrefs::DeleteAll();
        catalog = std::make_shared<FakeCatalogProxy>();
        catalog->completeAtOnce = false;
        completed.clear();
        DebugAssetBundleAssetService::fakeDownload = c.fakeDownload;
        auto service = MakeService();
        auto pipeline = service->CreateUpdatePipeline();
        // Set before the request exists, as its stopwatch starts on construction; the case before
        // left the clock at 3 or 5 seconds.
        At(0);
        // A failed ASSERT in the helper returns from the helper only; this wrapper ends the test
        // too, before pending[0] is used.
        ASSERT_NO_FATAL_FAILURE(AdvanceToTheDownload(*pipeline));
        const auto& request = service->downloadDependenciesRequest();
        ASSERT_NE(request, nullptr);
        for (const Moment& m : c.moments) {
            SCOPED_TRACE(m.seconds);
            At(m.seconds);
            if (m.real >= 1)
                catalog->FinishAll();
            else
                catalog->pending[0].second->percentComplete = m.real;
            EXPECT_FLOAT_EQ(service->downloadProgress(), m.bar);
            EXPECT_EQ(request->isDone(), m.done);
            // The status follows the real operation alone: in the second case at 3 seconds it is
            // Succeeded while isDone is still false.
            EXPECT_EQ(request->status(),
                      m.real >= 1 ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::None);
        }
        while (pipeline->MoveNext()) {
        }
        EXPECT_EQ(completed, std::vector<bool>{true});
        // The fake bar depends on the clock alone, so it stays at 1 after the handles are released
        // (5/5, or 10/5 clamped), where the real bar falls to 0.
        EXPECT_FLOAT_EQ(service->downloadProgress(), c.barAfterTheRun);
    }
}

}  // namespace
}  // namespace Halvorn::AssetManagement
