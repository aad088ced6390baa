#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/testing/StepUntil.h"
#include "engine/scene/GameObject.h"
#include "foundation/bundles/testing/LoopbackServer.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/time/IGameDateTime.h"
#include "state/webrequests/ProcessRequests.h"
#include "state/webrequests/WebRequestTypes.h"
#include "state/webrequests/WebServiceRequestManager.h"

namespace WebRequestTesting {

using Halvorn::AssetManagement::testing::LoopbackServer;

inline constexpr const char* kApiKey = "Wq4Nx8Lm2Rt6Vb0Kc3Jp7Hs1Dg5Fy9Za2Ue7Mo4";
inline constexpr const char* kServiceName = "game";

// A game clock a test sets by hand.
class ManualGameDateTime : public Halvorn::Time::IGameDateTime {
  public:
    engine::DateTime now{2026, 12, 26, 10, 15, 30, 125, engine::DateTimeKind::Utc};
    engine::DateTime Now() override { return now; }
    engine::DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
};

// A fresh data folder and preferences, a manual-clock runtime with a routine
// manager, a loopback server taking posts on "/api/" paths, and a request
// manager with one web service over it.
class WebRequestFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterWebRequestClasses();
        engine::DataFolder::SetPath(folder.Path());
        engine::PlayerPrefs::Reload();
        engine::MainThreadQueue::Clear();
        engine::Log::SetConsoleEnabled(false);
        routines = engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
        settings.timeout = 5;
    }
    void TearDown() override {
        runtime.reset();
        engine::MainThreadQueue::Clear();
        engine::DataFolder::SetPath({});
        engine::PlayerPrefs::Reload();
        engine::Log::SetConsoleEnabled(true);
    }

    std::shared_ptr<WebService> MakeService(const std::string& url) {
        return std::make_shared<WebService>(kServiceName, url, kApiKey, &settings, routines, serializer);
    }
    // A new manager object with the service registered; enabled.
    WebServiceRequestManager& MakeManager() {
        manager =
            engine::GameObject::Create("WebServiceRequestManager")->AddComponent<WebServiceRequestManager>();
        manager->Inject(nullptr, &clock, serializer);
        manager->RegisterWebService(MakeService(server.BaseUrl() + "/api/"));
        return *manager;
    }
    // A retryable request of the method that notes its answers and answers `keepGoing`.
    std::shared_ptr<ProcessRetryableRequest> Retryable(const std::string& method, bool keepGoing = true) {
        return std::make_shared<ProcessRetryableRequest>(
            kServiceName, method, clock.now, [this, keepGoing](WebServiceRequest& request) {
                answered.push_back(request.method().value_or("?"));
                return keepGoing;
            });
    }

    // Runs frames until the condition holds or the time is up.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        return engine::testing::StepUntil(*runtime, done, seconds);
    }
    // Runs frames until nothing is in flight and the queue is empty (or the manager stopped).
    bool StepUntilIdle(double seconds = 10) {
        return StepUntil(
            [this] {
                return !manager->isRequestInProgress() &&
                       (manager->requests().empty() || !manager->enabled());
            },
            seconds);
    }
    std::vector<std::string> PostedPaths() const {
        std::vector<std::string> paths;
        for (const auto& post : server.Posts()) paths.push_back(post.path);
        return paths;
    }

    DataTesting::TemporaryFolder folder;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::RuntimeRoutineManager* routines = nullptr;
    ManualGameDateTime clock;
    WebRequestSettingsDescription settings;
    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> serializer =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    LoopbackServer server;
    WebServiceRequestManager* manager = nullptr;
    std::vector<std::string> answered;
};

}  // namespace WebRequestTesting
