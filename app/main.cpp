// The ostrel executable: reads the command line, picks the data folder,
// starts the runtime on the first scene and runs frames until asked to quit.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/AppOptions.h"
#include "content/ContactSheetCommand.h"
#include "content/ContentCheckCommand.h"
#include "content/ContentRegistration.h"
#include "content/autoplay/AutoplayRun.h"
#include "content/debug/DebugConfiguration.h"
#include "content/scripting/ScriptedPlay.h"
#include "content/startup/GameStartUp.h"
#include "engine/device/Screen.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "engine/render/Display.h"
#include "engine/runtime/LoadHooks.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/bundles/ContentSettings.h"
#include "services/analytics/AnalyticsPlatformRegistration.h"
#include "shell/build/BuildSettings.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "state/services/UserManager.h"

namespace {

std::atomic<bool> quitSignal{false};

// The seed of an autoplay's random draws (OSTREL_TEST_SEED=N gives another).
constexpr int kAutoplaySeed = 2028;

void OnSignal(int) {
    quitSignal = true;
}

void SavePreferences() {
    if (const auto error = engine::PlayerPrefs::Save())
        engine::Log::Error("cannot save the preferences: " + error.message, "ostrel");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--check-content")
        return RunContentCheckCommand(argc - 2, argv + 2);
    if (argc >= 2 && std::string(argv[1]) == "--contact-sheet")
        return RunContactSheetCommand(argc - 2, argv + 2);
    std::string error, usage;
    const auto options = ParseAppOptions(argc, argv, error, usage);
    if (!options) {
        std::fprintf(stderr, "ostrel: %s\n%s", error.c_str(), usage.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }

    // An autoplay plays the game by itself, headless, on a manual clock that its frames move.
    const bool autoplay = options->autoplayMinutes > 0;
    // Without a data folder given it starts from an empty one of its own, and leaves none behind.
    std::optional<std::filesystem::path> autoplayFolder;
    if (autoplay && !options->dataDir) {
        autoplayFolder =
            std::filesystem::temp_directory_path() / ("ostrel-autoplay-" + std::to_string(getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(*autoplayFolder, ignored);
        engine::DataFolder::SetPath(autoplayFolder->string());
    }
    if (options->dataDir)
        engine::DataFolder::SetPath(*options->dataDir);
    if (options->contentUrl)
        Halvorn::AssetManagement::ContentSettings::SetContentUrl(*options->contentUrl);
    if (const auto folderError = engine::DataFolder::Ensure()) {
        std::fprintf(stderr, "ostrel: cannot use the data folder: %s\n", folderError.message.c_str());
        return 1;
    }

    // Start-up builds the analytics platforms through this factory.
    RegisterCollectionAnalyticsPlatform();

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // The autoplay's wall clock starts now and moves only with its frames.
    std::optional<engine::ScopedClockOverride> autoplayClock;
    if (autoplay)
        autoplayClock.emplace(engine::SystemClock::UtcNow());
    const std::unique_ptr<engine::Runtime> runtimeOwner =
        autoplay ? engine::Runtime::WithManualClock() : std::make_unique<engine::Runtime>();
    engine::Runtime& runtime = *runtimeOwner;
    // A headless run with a frame limit goes as fast as it can; anything else is paced.
    engine::Time::SetTargetFrameRate(options->headless && options->frames >= 0 ? -1 : 60);
    runtime.AddFrameCallback(engine::FramePhase::Input, [&runtime] {
        if (quitSignal)
            runtime.Quit();
    });
    // A window when a display is there (and --headless is not given), else headless drawing.
    if (options->width > 0)
        engine::Screen::SetSize(options->width, options->height);
    engine::DisplayOptions displayOptions;
    displayOptions.headless = options->headless;
    displayOptions.screenshot = options->screenshot;
    displayOptions.screenshotFrame = options->frames;
    displayOptions.fontFolders = {std::filesystem::path(BuiltInBundleDir()) / "Fonts"};
    // The autoplay draws nothing: its screens are laid out for the pointer alone.
    std::optional<engine::Display> display;
    std::unique_ptr<engine::UiRuntime> autoplayUi;
    if (autoplay)
        autoplayUi = std::make_unique<engine::UiRuntime>(runtime);
    else
        display.emplace(runtime, displayOptions);

    // The game's classes, its built-in content (its operations complete once a frame) and its two scenes.
    RegisterGameClasses();
    auto& package = Halvorn::AssetManagement::Content::ContentPackage::Instance();
    if (!package.Initialize(BuiltInBundleDir()))
        engine::Log::Error("The built-in content could not be read.", "ostrel");
    package.AttachTo(runtime);
    InstallGameStartUp();
    // Test hook: OSTREL_TEST_NO_TUTORIALS=1 starts without the tutorials, for scripted sessions
    // about other screens that a new player's tutorials would lead elsewhere.
    if (const char* off = std::getenv("OSTREL_TEST_NO_TUTORIALS"); off && std::string(off) == "1")
        InstallWithoutTutorials();
    // The developer's debug menu, only when asked for.
    if (options->debugMenu || BuildSettings::Current().debugMenu)
        InstallDebugConfiguration();
    // Test hook: OSTREL_TEST_SEED=N seeds the game's random draws, so a scripted session meets
    // the same producer outcomes every time.
    // An autoplay is seeded too, so two runs print the same timeline.
    if (const char* seed = std::getenv("OSTREL_TEST_SEED"))
        engine::Random::SetSource(std::make_shared<engine::SeededRandom>(std::atoi(seed)));
    else if (autoplay)
        engine::Random::SetSource(std::make_shared<engine::SeededRandom>(kAutoplaySeed));
    // Test hook: OSTREL_TEST_ACCOUNT_ERRORS=N makes the first N account requests of
    // this run fail, so a run can show the save-data corruption menu (N = 2).
    if (const char* errors = std::getenv("OSTREL_TEST_ACCOUNT_ERRORS")) {
        auto remaining = std::make_shared<int>(std::atoi(errors));
        AppShellHooks::Current().forcedAccountError = [remaining]() -> std::optional<std::string> {
            if (*remaining <= 0)
                return std::nullopt;
            --*remaining;
            return std::string(UserManager::LoadErrorMessage);
        };
    }
    // Losing the focus is a pause as minimising is, for the game and for its analytics.
    runtime.focusChanged.Add([&runtime](bool focused) { runtime.SetPaused(!focused); });

    engine::LoadHooks::Register(engine::LoadHooks::When::BeforeFirstScene, &AppLauncher::OnApplicationLoaded);
    engine::LoadHooks::Run(engine::LoadHooks::When::BeforeFirstScene);
    if (!engine::SceneManager::LoadScene(AppLauncher::kFirstScene))
        return 1;
    engine::LoadHooks::Run(engine::LoadHooks::When::AfterFirstScene);

    // Preferences are written when the app leaves the foreground and when it quits,
    // so a killed process loses at most what changed since its last pause.
    runtime.pauseChanged.Add([](bool paused) {
        if (paused)
            SavePreferences();
    });

    // A scripted run plays its gestures through the engine's input, one step a frame.
    ScriptedPlay script;
    if (options->script) {
        std::string scriptError;
        if (!script.Load(*options->script, scriptError)) {
            std::fprintf(stderr, "ostrel: %s\n", scriptError.c_str());
            return 2;
        }
        script.SetScreenshotWriter([&display](const std::string& path) {
            if (display)
                display->ScreenshotNextFrame(path);
        });
        script.Attach(runtime);
    }

    int exitCode = 0;
    if (autoplay)
        exitCode = RunAutoplay(runtime, options->autoplayMinutes, stdout);
    else
        runtime.Run(options->frames);
    if (AppLauncher* launcher = AppLauncher::instance())
        launcher->Quit();
    runtime.Shutdown();
    SavePreferences();
    if (autoplayFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(*autoplayFolder, ignored);
    }
    if (display && !display->ok())
        exitCode = 1;
    return exitCode;
}
