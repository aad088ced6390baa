// A stand-in for the game's analytics at start-up, run as a child process by
// the tests of the collection platform's stored queue. It builds the
// analytics as start-up does (the collection platform through the app's
// factory, over the endpoint and key of the build settings, which the test
// gives through the environment) in the data folder given:
//
//   analytics_queue_helper DATA_DIR pause COUNT
//       sends COUNT transaction events, waits until every request has ended,
//       pauses the app, prints "paused" and then waits to be killed.
//   analytics_queue_helper DATA_DIR quit COUNT
//       the same, but quits instead of pausing, and ends.
//   analytics_queue_helper DATA_DIR deliver
//       starts (which posts the stored queue), waits until the queue is empty
//       or 20 seconds have passed, prints "delivered" or "left N", and ends.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/io/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/time/GameDateTime.h"
#include "foundation/time/GameTimeService.h"
#include "services/analytics/AnalyticsPlatformRegistration.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"
#include "shell/analytics/AppAnalytics.h"
#include "shell/build/BuildSettings.h"

namespace {

int Usage() {
    std::fputs("Usage: analytics_queue_helper DATA_DIR pause|quit COUNT | DATA_DIR deliver\n", stderr);
    return 2;
}

// Runs frames until the condition holds or the time is up.
bool StepUntil(engine::Runtime& runtime, const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        runtime.Step();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string mode = argv[2];
    if ((mode == "pause" || mode == "quit") != (argc == 4) ||
        (mode != "pause" && mode != "quit" && mode != "deliver"))
        return Usage();
    const int count = argc == 4 ? std::atoi(argv[3]) : 0;

    engine::DataFolder::SetPath(argv[1]);
    if (engine::DataFolder::Ensure())
        return 1;
    engine::PlayerPrefs::Reload();
    BuildSettings::Reload();
    RegisterCollectionAnalyticsPlatform();

    engine::Runtime runtime;
    auto* routines =
        engine::GameObject::Create("AppLauncher")->AddComponent<Halvorn::RuntimeRoutineManager>();
    Halvorn::Time::GameDateTime clock(std::make_shared<Halvorn::Time::GameTimeService>());
    AppAnalytics analytics(BuildSettings::Current(), clock, *routines, "0.1.0");
    if (analytics.suite().platforms().empty()) {
        std::puts("no platform");
        return 3;
    }
    const auto* platform =
        dynamic_cast<const GooglePubSubAnalyticsPlatform*>(analytics.suite().platforms().front().get());
    const auto inFlight = [platform] {
        for (const auto& queued : platform->analyticsEventQueue()) {
            if (queued->isSending)
                return true;
        }
        return false;
    };

    if (mode == "deliver") {
        const bool delivered = StepUntil(
            runtime, [platform] { return platform->analyticsEventQueue().empty(); }, 20);
        if (delivered)
            std::puts("delivered");
        else
            std::printf("left %zu\n", platform->analyticsEventQueue().size());
        analytics.OnApplicationQuit();
        return delivered ? 0 : 1;
    }

    for (int i = 1; i <= count; ++i) {
        AnalyticsEvent event(AnalyticsEventName::transaction);
        event.AddParam(AnalyticsEventParameter::transactionCount, i);
        analytics.suite().Send(event);
    }
    StepUntil(
        runtime, [&] { return !inFlight(); }, 20);
    if (mode == "quit") {
        analytics.OnApplicationQuit();
        std::puts("quit");
        return 0;
    }
    analytics.OnApplicationPause();
    std::puts("paused");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}
