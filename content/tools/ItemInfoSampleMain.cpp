// ostrel-item-info-sample: shows the sample of the item widgets (the item
// information overlay with its moving widgets) in a window, or writes one of
// its frames as a picture:
//   ostrel-item-info-sample [--frames N] [--screenshot FILE]
// Without a display (and with --screenshot) it draws off screen.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/ContentCheckCommand.h"
#include "content/samples/ItemInfoSample.h"
#include "engine/render/Display.h"
#include "engine/runtime/CommandLine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/content/ContentPackage.h"

// Reads the frame options, loads the built-in content, then runs the runtime and display over a
// single scene filled by the sample. Each stage needs the one before it, and a failure ends the
// program early: 2 for bad options, 1 for content or scene. After the run the display's own state
// gives the exit code.
int main(int argc, char** argv) {
    engine::CommandLine cl;
    cl.AddOption("frames", "N", "quit after N frames");
    cl.AddOption("screenshot", "FILE", "write frame N (of --frames N) as a PNG to FILE and quit");
    std::string error;
    if (!cl.Parse(argc, argv, error)) {
        std::fprintf(stderr, "ostrel-item-info-sample: %s\n%s", error.c_str(),
                     cl.Usage("ostrel-item-info-sample").c_str());
        return 2;
    }
    // Kept at -1 when --frames is absent, and passed on like that to both the display options and
    // the run.
    int frames = -1;
    if (const auto value = cl.Value("frames")) {
        const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), frames);
        // All of the text must be a number of at least 1: "30" passes, "30s" stops at "s" and is
        // refused, and "0" parses but is too small.
        if (ec != std::errc() || end != value->data() + value->size() || frames < 1) {
            std::fprintf(stderr,
                         "ostrel-item-info-sample: --frames needs a whole number of frames, 1 or more\n");
            return 2;
        }
    }
    // Must succeed before the scene loads, since the sample is built on this content.
    if (!Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(BuiltInBundleDir())) {
        std::fprintf(stderr, "ostrel-item-info-sample: cannot read the built-in content in %s\n",
                     BuiltInBundleDir());
        return 1;
    }

    // Declared before the display, which is given a reference to it; locals are destroyed in
    // reverse order, so the runtime outlasts the display.
    engine::Runtime runtime;
    engine::Time::SetTargetFrameRate(60);
    engine::DisplayOptions options;
    options.title = "Ostrel: item widgets";
    options.screenshot = cl.Value("screenshot");
    options.screenshotFrame = frames;
    options.fontFolders = {std::filesystem::path(BuiltInBundleDir()) / "Fonts"};
    engine::Display display(runtime, options);

    // Lives in main because the builder captures it by reference and runs only when the scene is
    // loaded.
    ItemInfoSample sample;
    engine::SceneManager::RegisterScene("ItemInfoSample", [&sample](engine::Scene&) { sample.Build(); });
    if (!engine::SceneManager::LoadScene("ItemInfoSample"))
        return 1;
    // The frame count here equals screenshotFrame, so the run lasts as far as the frame to be
    // written.
    runtime.Run(frames);
    runtime.Shutdown();
    return display.ok() ? 0 : 1;
}
