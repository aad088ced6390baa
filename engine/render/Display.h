#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {

class RenderBackend;
class SdlPlatform;
class UiRuntime;

struct DisplayOptions {
    // No window and no sound, even when a display is there.
    bool headless = false;
    // Write frame `screenshotFrame` (1 is the first) as a PNG to this file, then quit.
    std::optional<std::string> screenshot;
    int screenshotFrame = 1;
    std::string title = "Ostrel";
    // Folders of the content's fonts, searched before the system's font folders.
    std::vector<std::filesystem::path> fontFolders;
};

// Picks how the game is seen and heard and hooks it into the frame loop: a
// window (with SDL_mixer sound, mouse, touch and keys) when a display is
// there and headless is not asked for; an off-screen software renderer when
// only a screenshot is wanted; otherwise the headless renderer and silence.
class Display {
  public:
    Display(Runtime& runtime, const DisplayOptions& options);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool hasWindow() const { return window_; }
    RenderBackend& renderer() const { return *renderer_; }
    // False once a screenshot was asked for and could not be written.
    bool ok() const { return ok_; }
    // Writes the next frame, once drawn, as a PNG to `path`; the run goes on. A request made
    // before that frame replaces the one still waiting.
    void ScreenshotNextFrame(const std::string& path);

    // Whether a window can be opened here (a display, or an SDL video driver named).
    static bool DisplayAvailable();

  private:
    bool WriteScreenshot(const std::string& path, int frame);

    Runtime& runtime_;
    std::unique_ptr<RenderBackend> renderer_;
    std::unique_ptr<UiRuntime> ui_;
    std::unique_ptr<SdlPlatform> platform_;
    Runtime::CallbackId screenshotCallback_ = 0;
    std::optional<std::string> nextScreenshot_;
    bool window_ = false;
    bool ok_ = true;
    bool ownsAudio_ = false;
};

}  // namespace engine
