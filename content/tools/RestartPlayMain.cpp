// ostrel-restart-play: one stretch of a new player's run, for the test that kills the game and
// starts it again on the same data folder:
//   ostrel-restart-play --data-dir DIR --clock TICKS --minutes M [--seed N] [--no-tutorials]
// It starts the game on DIR with the wall clock at TICKS (UTC, 100 ns ticks), prints what the
// player holds as the game starts, then lets the scripted player play M game minutes (at 20
// frames a second). It then runs frames until no save is asked for or being written, prints what
// the player holds and the clock, prints "quiescent" and waits to be killed. With --minutes 0 it
// stops after the start's listing. Each listing is "invariants WHEN" and one line per fact,
// ending with "end invariants".
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include "content/ContentCheckCommand.h"
#include "content/testing/HeadlessGame.h"
#include "content/testing/RunInvariants.h"
#include "content/testing/ScriptedPlayer.h"
#include "engine/device/Screen.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileWorker.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "engine/runtime/CommandLine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/views/home/HomeView.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/MainController.h"
#include "state/commands/OfflineValidationService.h"
#include "state/services/OfflineUserService.h"
#include "tutorial/manager/TutorialDescription.h"
#include "tutorial/manager/TutorialManager.h"
#include "ui/views/ViewManager.h"

namespace {

constexpr double kSecondsPerFrame = 1.0 / 20;
constexpr double kMinutesToFinishATutorial = 10;

template <class T>
bool ParseNumber(const std::optional<std::string>& text, T& out) {
    if (!text)
        return false;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), out);
    return ec == std::errc() && end == text->data() + text->size();
}

// One frame with the wall clock standing still, as a start-up or a settling moment takes.
void StillFrame(engine::Runtime& runtime) {
    engine::FileWorker::WaitIdle();
    runtime.Step(kSecondsPerFrame);
}

bool HomeShown() {
    MainController* controller = MainController::instance();
    if (!controller || !controller->localUser() || !controller->serviceLocator())
        return false;
    auto* views = controller->serviceLocator()->GetServiceOrDefault<ViewManager>();
    HomeView* home = views ? views->FindView<HomeView>(false) : nullptr;
    return home && home->gameObject()->activeInHierarchy();
}

// No save asked for, none being written and no file work in flight.
bool SavesSettled() {
    engine::FileWorker::WaitIdle();
    MainController* controller = MainController::instance();
    OfflineUserService* saves = controller ? controller->userService() : nullptr;
    const auto* commands =
        controller ? dynamic_cast<const OfflineValidationService*>(controller->validationService()) : nullptr;
    return saves && !saves->isFlushing() && !saves->shouldFlush() && !(commands && commands->isBatching);
}

void PrintInvariants(const char* when) {
    std::printf("invariants %s\n", when);
    for (const std::string& line : RunInvariants(*MainController::instance()->localUser()))
        std::printf("%s\n", line.c_str());
    std::printf("end invariants\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine cl;
    cl.AddOption("data-dir", "DIR", "the data folder the game keeps its save in");
    cl.AddOption("clock", "TICKS", "the wall clock at the start (UTC, 100 ns ticks)");
    cl.AddOption("minutes", "M", "game minutes to play before waiting to be killed (0: none)");
    cl.AddOption("seed", "N", "the seed of the game's random draws (1)");
    cl.AddFlag("no-tutorials", "start without the tutorials");
    std::string error;
    long long ticks = 0;
    double minutes = 0;
    int seed = 1;
    if (!cl.Parse(argc, argv, error) || !cl.Value("data-dir") || !ParseNumber(cl.Value("clock"), ticks) ||
        !ParseNumber(cl.Value("minutes"), minutes) ||
        (cl.Has("seed") && !ParseNumber(cl.Value("seed"), seed))) {
        std::fprintf(stderr, "ostrel-restart-play: %s\n%s", error.c_str(),
                     cl.Usage("ostrel-restart-play").c_str());
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // the test reads each line as it comes
    engine::Log::SetConsoleEnabled(std::getenv("OSTREL_RESTART_LOG") != nullptr);
    engine::DataFolder::SetPath(*cl.Value("data-dir"));
    if (const auto folderError = engine::DataFolder::Ensure()) {
        std::fprintf(stderr, "ostrel-restart-play: %s\n", folderError.message.c_str());
        return 1;
    }
    engine::Screen::SetSize(720, 1280);
    engine::ScopedClockOverride clock{engine::DateTime(ticks, engine::DateTimeKind::Utc)};
    engine::ScopedRandomSource seeded{std::make_shared<engine::SeededRandom>(seed)};
    auto runtime = engine::Runtime::WithManualClock();
    auto ui = std::make_unique<engine::UiRuntime>(*runtime);
    if (!InstallHeadlessGame(*runtime, BuiltInBundleDir(),
                             cl.Has("no-tutorials") ? HeadlessTutorials::Off : HeadlessTutorials::On)) {
        std::fprintf(stderr, "ostrel-restart-play: the built-in content cannot be read\n");
        return 1;
    }
    AppLauncher::OnApplicationLoaded();
    engine::SceneManager::LoadScene(AppLauncher::kFirstScene);
    for (int i = 0; i < 1200 && !HomeShown(); ++i) StillFrame(*runtime);
    if (!HomeShown()) {
        std::fprintf(stderr, "ostrel-restart-play: the home screen was not shown\n");
        return 1;
    }
    PrintInvariants("at start");
    if (minutes <= 0)
        return 0;

    ScriptedPlayer player(*runtime, kSecondsPerFrame, 4);
    player.PlayUntil([] { return false; }, minutes);
    // A tutorial holds the saves back until it is done (a kill during one loses what it did, as
    // designed): the play goes on to the tutorial's end.
    player.PlayUntil(SavesSettled, minutes + kMinutesToFinishATutorial);
    // Whatever the last move set going plays out and its save reaches the disk.
    int settled = 0;
    for (int i = 0; i < 1200 && settled < 20; ++i) {
        StillFrame(*runtime);
        settled = SavesSettled() ? settled + 1 : 0;
    }
    if (settled < 20) {
        auto* tutorials =
            MainController::instance()->serviceLocator()->GetServiceOrDefault<TutorialManager>();
        const TutorialDescription* open = tutorials ? tutorials->currentTutorial : nullptr;
        std::fprintf(stderr, "ostrel-restart-play: the saves did not settle (tutorial %d open)\n",
                     open ? open->Id() : 0);
        return 1;
    }
    PrintInvariants("before the kill");
    std::printf("clock %lld\n", static_cast<long long>(engine::SystemClock::UtcNow().Ticks()));
    std::printf("played %.1f minutes: level %d, %d orders, %d tasks, %d areas\n", player.minutes(),
                player.level(), player.ordersFilled(), player.tasksDone(), player.areasCompleted());
    std::printf("quiescent\n");
    std::fflush(stdout);
    for (;;) pause();
}
