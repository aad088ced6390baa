// The analytics path on the main thread: 10,000 events through
// AnalyticsSuite.Send (with a listener adding the player's standing
// parameters) into the collection platform, every request held unanswered so
// the whole queue stays in flight, then one pause that writes the queue into
// the preferences. Prints the main thread's time per event (target: under
// 20 microseconds), the pause's write time and the stored queue's size.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/RuntimeRoutineManager.h"
#include "foundation/time/IGameDateTime.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"
#include "state/analytics/AnalyticsSuite.h"

namespace {

using Clock = std::chrono::steady_clock;
using P = AnalyticsEventParameter;

constexpr int kEvents = 10000;
// An odd count gives Median a true middle run: index 5 / 2 = 2, the third of five.
constexpr int kRepetitions = 5;

// A clock that stands still: every reading gives the same instant, so whatever is worked out from
// it is the same in each repetition.
class FixedClock : public Halvorn::Time::IGameDateTime {
  public:
    engine::DateTime Now() override { return now; }
    engine::DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    engine::DateTime now{2026, 12, 26, 10, 15, 30, 125, engine::DateTimeKind::Utc};
};

struct Figures {
    double microsecondsPerEvent = 0;
    double pauseMilliseconds = 0;
    double saveMilliseconds = 0;
    double bytesPerThousand = 0;
};

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Builds its own folder, runtime, platform and suite for one repetition and takes them down again,
// so no queue carries over into the next. Setup stays outside the timed spans.
Figures RunOnce() {
    DataTesting::TemporaryFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    // Comes after SetPath, so the preferences are read from the new folder and not from the one
    // used before.
    engine::PlayerPrefs::Reload();
    Prefs::SetString(PrefName::AnalyticsId, "7d1c9a52-3f4e-4b8a-9c61-0e2f5a7b8c90");
    auto runtime = engine::Runtime::WithManualClock();
    auto* routines = engine::GameObject::Create("Routines")->AddComponent<Halvorn::RuntimeRoutineManager>();
    FixedClock clock;
    auto platform = std::make_shared<GooglePubSubAnalyticsPlatform>(
        "https://collect.example.org/ostrel-bouncer/", "Zq7Lw2Kp9Xv4Bn6Mt1Rc8Hd3Fs5Gj0Ya2Ue7Wo4", &clock,
        routines);
    // Keeping each unsent operation here means no request is ever answered. The space is reserved
    // up front so that growing the vector does not count in the timed loop. The vector is declared
    // before suite and so outlives it, which keeps the sender's reference valid.
    std::vector<std::shared_ptr<engine::HttpOperation>> held;
    held.reserve(kEvents + 1);
    platform->SetRequestSender([&held](engine::HttpRequest request) {
        held.push_back(engine::HttpOperation::CreateUnsent(std::move(request)));
        return held.back();
    });
    AnalyticsSuite suite({platform}, "0.1.0");
    // Runs before the listener is added and before the timer starts, so anything sent here carries
    // no standing parameters and is not timed.
    suite.Start();
    // The player's standing parameters, as the account analytics add them.
    suite.AnalyticsEventSendingEvent.Add([](AnalyticsEvent& event) {
        event.AddParam(P::xpLevel, 14);
        event.AddParam(P::balanceXP, 2380);
        event.AddParam(P::coinBalance, 15230);
        event.AddParam(P::gemBalancePaid, 0);
        event.AddParam(P::gemBalancePromo, 45);
        event.AddParam(P::balanceEnergy, 87);
        event.AddParam(P::balanceStars, 12);
        event.AddParam(P::firstSession, false);
    });

    // The span covers building each event as well as sending it: five parameters set in the loop,
    // and eight more from the listener.
    const auto start = Clock::now();
    for (int i = 0; i < kEvents; ++i) {
        // One event in ten is a transaction: 1,000 of the 10,000, with 9,000 completed orders.
        AnalyticsEvent event(i % 10 == 0 ? AnalyticsEventName::transaction
                                         : AnalyticsEventName::orderCompleted);
        event.AddParam(P::orderName, "Apple pie for Mira");
        event.AddParam(P::orderId, 1000 + i);
        event.AddParam(P::boardType, "Orchard");
        event.AddParam(P::itemsGenerated, i % 37);
        event.AddParam(P::levelProgress, 0.625f);
        suite.Send(event);
    }
    const auto sent = Clock::now();
    platform->OnApplicationPause();
    const auto paused = Clock::now();
    // Timed apart from the pause, so the cost of writing the preference file does not hide the
    // cost of preparing the queue.
    engine::PlayerPrefs::Save();
    const auto saved = Clock::now();

    Figures figures;
    // Milliseconds times 1000 are microseconds, shared among the events: a loop of 150 ms gives 15
    // us each.
    figures.microsecondsPerEvent = Milliseconds(sent - start) * 1000.0 / kEvents;
    figures.pauseMilliseconds = Milliseconds(paused - sent);
    figures.saveMilliseconds = Milliseconds(saved - paused);
    const std::size_t storedBytes =
        Prefs::GetString(PrefName::GooglePubSubAnalyticsEventQueue).value_or("").size();
    // Divides by the queue's real length, not kEvents: 4,000,400 bytes for 10,001 entries give
    // 400,000 per thousand.
    figures.bytesPerThousand = static_cast<double>(storedBytes) * 1000.0 /
                               static_cast<double>(platform->analyticsEventQueue().size());
    // The queue should hold the loop's events and one more. A different length is only reported on
    // stderr; the figures are still returned, but then describe another load.
    if (platform->analyticsEventQueue().size() != static_cast<std::size_t>(kEvents) + 1)
        std::fprintf(stderr, "unexpected queue length %zu\n", platform->analyticsEventQueue().size());

    suite.AnalyticsEventSendingEvent.Clear();
    // Lets go of this function's hold on the platform before the runtime, in which the routines
    // object given to the platform was created.
    platform.reset();
    runtime.reset();
    // The path is put back before the reload, so the preferences no longer come from the temporary
    // folder when it goes out of scope.
    engine::DataFolder::SetPath({});
    engine::PlayerPrefs::Reload();
    return figures;
}

// Takes the runs by value because sorting reorders them, and needs at least one. Each figure is
// sorted by itself, so the printed lines can come from different runs.
template <class Get>
double Median(std::vector<Figures> runs, Get get) {
    std::sort(runs.begin(), runs.end(), [&](const Figures& a, const Figures& b) { return get(a) < get(b); });
    return get(runs[runs.size() / 2]);
}

}  // namespace

int main() {
    engine::Log::SetConsoleEnabled(false);
    std::vector<Figures> runs;
    for (int i = 0; i < kRepetitions; ++i) runs.push_back(RunOnce());
    std::printf(
        "analytics queue: %d events through AnalyticsSuite.Send, every request in flight (median of %d "
        "runs)\n",
        kEvents, kRepetitions);
    std::printf("  main thread per event      %8.2f us   (target < 20 us)\n",
                Median(runs, [](const Figures& f) { return f.microsecondsPerEvent; }));
    std::printf("  pause: prune and write     %8.2f ms\n",
                Median(runs, [](const Figures& f) { return f.pauseMilliseconds; }));
    std::printf("  preference file save       %8.2f ms\n",
                Median(runs, [](const Figures& f) { return f.saveMilliseconds; }));
    std::printf("  stored queue per 1,000     %8.0f bytes\n",
                Median(runs, [](const Figures& f) { return f.bytesPerThousand; }));
    return 0;
}
