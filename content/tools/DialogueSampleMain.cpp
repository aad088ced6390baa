// ostrel-dialogue-sample: shows one line of the bundle's dialogue in the game's dialogue
// overlay in a window, or writes one of its frames as a picture:
//   ostrel-dialogue-sample [--size WxH] [--line KEY] [--speaker ASSET] [--pose STATE]
//                          [--frames N] [--screenshot FILE]
// The window is WxH (720x1280 by default; 1280x720 shows the landscape layout). Without a
// display (and with --screenshot) it draws off screen.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/ContentCheckCommand.h"
#include "content/samples/DialogueSample.h"
#include "engine/device/Screen.h"
#include "engine/render/Display.h"
#include "engine/runtime/CommandLine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/content/ContentPackage.h"

namespace {

// Turns the command line into a window size, a line of dialogue and a frame count, then loads the
// content and runs a scene built from that line. The options are checked before any content is
// read, and the content is ready before the scene is built. Bad options end with 2, a failed load,
// build or display with 1.
bool ParseWhole(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end test refuses trailing text: "12px" parses as 12 but stops at "p". A number below 1
    // is refused after out has been written, so callers must not use out on false.
    return ec == std::errc() && end == text.data() + text.size() && out >= 1;
}

// "720x1280" into a width and a height.
bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "1280x720x2" leaves "720x2" as the height and is refused, as is an
    // empty side.
    const auto x = text.find('x');
    return x != std::string::npos && ParseWhole(text.substr(0, x), width) &&
           ParseWhole(text.substr(x + 1), height);
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine cl;
    cl.AddOption("size", "WxH", "the window's size in pixels (720x1280)");
    cl.AddOption("line", "KEY", "the text of the line (Dlg_Welcome_01)");
    cl.AddOption("speaker", "ASSET", "the speaker (CharOdile)");
    cl.AddOption("pose", "STATE", "the speaker's pose (happy)");
    cl.AddOption("frames", "N", "quit after N frames");
    cl.AddOption("screenshot", "FILE", "write frame N (of --frames N) as a PNG to FILE and quit");
    std::string error;
    if (!cl.Parse(argc, argv, error)) {
        std::fprintf(stderr, "ostrel-dialogue-sample: %s\n%s", error.c_str(),
                     cl.Usage("ostrel-dialogue-sample").c_str());
        return 2;
    }
    int width = 720;
    int height = 1280;
    // Without --size the defaults above stand; only a given but malformed size ends the run.
    if (const auto size = cl.Value("size"); size && !ParseSize(*size, width, height)) {
        std::fprintf(stderr, "ostrel-dialogue-sample: --size needs WIDTHxHEIGHT, such as 1280x720\n");
        return 2;
    }
    // Stays -1 when --frames is absent; ParseWhole lets no such value in from the command line.
    int frames = -1;
    if (const auto value = cl.Value("frames"); value && !ParseWhole(*value, frames)) {
        std::fprintf(stderr, "ostrel-dialogue-sample: --frames needs a whole number of frames, 1 or more\n");
        return 2;
    }
    // Options that are not given leave the line's own default fields in place.
    DialogueSample::Line line;
    if (const auto value = cl.Value("line"))
        line.text = *value;
    if (const auto value = cl.Value("speaker"))
        line.speaker = *value;
    if (const auto value = cl.Value("pose"))
        line.pose = *value;
    if (!Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(BuiltInBundleDir())) {
        std::fprintf(stderr, "ostrel-dialogue-sample: cannot read the built-in content in %s\n",
                     BuiltInBundleDir());
        return 1;
    }

    engine::Runtime runtime;
    engine::Time::SetTargetFrameRate(60);
    // Set before the display is constructed, so the size is already known when it starts.
    engine::Screen::SetSize(width, height);
    engine::DisplayOptions options;
    options.title = "Ostrel: dialogue";
    options.screenshot = cl.Value("screenshot");
    // The same number picks the picture's frame and limits the run below.
    options.screenshotFrame = frames;
    options.fontFolders = {std::filesystem::path(BuiltInBundleDir()) / "Fonts"};
    engine::Display display(runtime, options);

    // The scene builder holds references to sample, line and built, so all three are declared here
    // to outlive the loading and the run.
    DialogueSample sample;
    bool built = false;
    engine::SceneManager::RegisterScene(
        "DialogueSample", [&sample, &line, &built](engine::Scene&) { built = sample.Build(line); });
    // The builder's result comes back through built, because the scene callback returns nothing.
    // It is read as soon as LoadScene returns, so a line that could not be built ends here before
    // any frame runs.
    if (!engine::SceneManager::LoadScene("DialogueSample") || !built)
        return 1;
    runtime.Run(frames);
    runtime.Shutdown();
    // Asked after the run, so a display failure during the frames also reaches the exit code.
    return display.ok() ? 0 : 1;
}
