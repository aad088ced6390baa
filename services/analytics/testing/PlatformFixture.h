#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/http/HttpClient.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/testing/StepUntil.h"
#include "engine/scene/GameObject.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/time/IGameDateTime.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"

namespace AnalyticsTesting {

// A game clock a test sets by hand.
class ManualGameDateTime : public Halvorn::Time::IGameDateTime {
  public:
    engine::DateTime now{2026, 12, 26, 10, 15, 30, 125, engine::DateTimeKind::Utc};
    engine::DateTime Now() override { return now; }
    engine::DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
};

inline constexpr const char* kEndpointPath = "/ostrel-bouncer/";
inline constexpr const char* kApiKey = "Zq7Lw2Kp9Xv4Bn6Mt1Rc8Hd3Fs5Gj0Ya2Ue7Wo4";

// A fresh data folder, a manual-clock runtime with a routine manager, a
// game clock, and a platform whose requests the test either holds (they
// answer when the test says) or sends for real.
class PlatformFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        engine::PlayerPrefs::Reload();
        engine::MainThreadQueue::Clear();
        engine::Log::SetConsoleEnabled(false);
        routines = engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
    }
    void TearDown() override {
        platform.reset();
        runtime.reset();
        engine::MainThreadQueue::Clear();
        engine::DataFolder::SetPath({});
        engine::PlayerPrefs::Reload();
        engine::Log::SetConsoleEnabled(true);
    }

    // A platform over the given address whose requests are held in `held`.
    GooglePubSubAnalyticsPlatform& MakeHeldPlatform(
        const std::string& url = "https://collect.example.org/ostrel-bouncer/") {
        platform = std::make_shared<GooglePubSubAnalyticsPlatform>(url, kApiKey, &clock, routines);
        platform->SetRequestSender([this](engine::HttpRequest request) {
            held.push_back(engine::HttpOperation::CreateUnsent(std::move(request)));
            return held.back();
        });
        return *platform;
    }
    // A platform that posts for real, counting its attempts.
    GooglePubSubAnalyticsPlatform& MakeSendingPlatform(const std::string& url) {
        platform = std::make_shared<GooglePubSubAnalyticsPlatform>(url, kApiKey, &clock, routines);
        platform->SetRequestSender([this](engine::HttpRequest request) {
            ++attempts;
            return engine::HttpOperation::Send(std::move(request));
        });
        return *platform;
    }

    // Ends every held request that is still open with the answer, then runs
    // a frame so the routines see it (a retry may hold a new request).
    void AnswerHeld(const engine::HttpResponse& response) {
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (!held[i]->isDone())
                held[i]->Finish(response);
        }
        runtime->Step(0.02);
    }
    // Fails every open request until none is left open.
    void FailAllHeld() {
        engine::HttpResponse refused;
        refused.networkError = true;
        refused.error = "Couldn't connect to server";
        for (int round = 0; round < 10 && OpenHeld() > 0; ++round) AnswerHeld(refused);
    }
    std::size_t OpenHeld() const {
        std::size_t open = 0;
        for (const auto& op : held) open += op->isDone() ? 0 : 1;
        return open;
    }
    // Runs frames until the condition holds or the time is up.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        return engine::testing::StepUntil(*runtime, done, seconds);
    }
    bool NothingInFlight() const {
        for (const auto& queued : platform->analyticsEventQueue()) {
            if (queued->isSending)
                return false;
        }
        return true;
    }
    std::vector<std::string> QueuedNames() const {
        std::vector<std::string> names;
        for (const auto& queued : platform->analyticsEventQueue())
            names.push_back(queued->eventName().value_or("?"));
        return names;
    }

    DataTesting::TemporaryFolder folder;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::RuntimeRoutineManager* routines = nullptr;
    ManualGameDateTime clock;
    std::shared_ptr<GooglePubSubAnalyticsPlatform> platform;
    std::vector<std::shared_ptr<engine::HttpOperation>> held;
    int attempts = 0;
};

}  // namespace AnalyticsTesting
