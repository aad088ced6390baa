/*
 * Chooses the renderer, sound and input for a run and ties them to the runtime's frames. The
 * constructor tries a window, then an off-screen renderer if a screenshot is wanted, then the
 * headless one, so `renderer_` is set before anything uses it. The UI is built on that renderer,
 * and a late Render callback saves screenshots of what was drawn. The destructor takes the parts
 * down before the renderer they point to.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiRuntime.h"

namespace engine {
namespace {

// An empty variable counts as unset.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The phone-shaped screen scaled down to fit the desktop's usable area.
void WindowSize(int& w, int& h) {
    // The full screen size is the result when the desktop cannot be measured.
    w = Screen::Width();
    h = Screen::Height();
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    // The tighter side decides, 1.0 prevents enlarging, and one factor for both sides keeps the
    // proportions. A 1000x2000 screen on a usable 1600x1000 gives min(1, 1.44, 0.45), so the
    // window is 450x900.
    const float fit = std::min({1.0f, static_cast<float>(usable.w) * 0.9f / static_cast<float>(w),
                                static_cast<float>(usable.h) * 0.9f / static_cast<float>(h)});
    w = std::max(1, static_cast<int>(static_cast<float>(w) * fit));
    h = std::max(1, static_cast<int>(static_cast<float>(h) * fit));
}

}  // namespace

bool Display::DisplayAvailable() {
    // Looks only at the environment; the window may still fail to open, which the constructor
    // handles.
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

Display::Display(Runtime& runtime, const DisplayOptions& options) : runtime_(runtime) {
    std::string error;
    if (!options.headless && DisplayAvailable()) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            int w = 0;
            int h = 0;
            WindowSize(w, h);
            // Video was started here only to measure the desktop; this balances the
            // SDL_InitSubSystem call above.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (auto window = SdlRenderer::CreateWindow(options.title, w, h, error)) {
                platform_ = std::make_unique<SdlPlatform>(runtime, window.get());
                renderer_ = std::move(window);
                window_ = true;
            }
        } else {
            error = SDL_GetError();
        }
        if (!window_)
            Log::Warning("No window (" + error + "); running without one.", "Display");
    }
    // Also reached when a window was wanted but could not be opened.
    if (!renderer_ && options.screenshot) {
        renderer_ = SdlRenderer::CreateOffscreen(Screen::Width(), Screen::Height(), error);
        if (!renderer_)
            Log::Error("Cannot draw off screen: " + error, "Display");
    }
    if (auto* sdl = dynamic_cast<SdlRenderer*>(renderer_.get()))
        for (const auto& folder : options.fontFolders) sdl->AddFontFolder(folder);
    if (!renderer_)
        renderer_ = std::make_unique<HeadlessBackend>(Screen::Width(), Screen::Height());
    // The renderer's real size may differ from the one asked for, for example in a scaled-down
    // window, so Screen takes it over before the UI is created.
    Screen::SetSize(renderer_->width(), renderer_->height());

    if (window_) {
        auto mixer = std::make_unique<MixerAudioBackend>();
        if (mixer->Open(16, error)) {
            AudioBackend::SetCurrent(std::move(mixer));
            ownsAudio_ = true;
        } else {
            Log::Warning("No sound (" + error + ").", "Display");
        }
    }

    ui_ = std::make_unique<UiRuntime>(runtime, renderer_.get());

    // After the UI has drawn the frame.
    const std::optional<std::string> lastFrameShot = options.screenshot;
    // Frames count from 1, so a smaller number would never match and the run would not quit.
    const int lastFrame = std::max(1, options.screenshotFrame);
    screenshotCallback_ = runtime.AddFrameCallback(
        FramePhase::Render,
        [this, lastFrameShot, lastFrame] {
            if (nextScreenshot_) {
                const std::string path = *nextScreenshot_;
                // Cleared before writing, so a failed write is not tried again on the next frame.
                nextScreenshot_.reset();
                WriteScreenshot(path, Time::frameCount());
            }
            if (lastFrameShot && Time::frameCount() == lastFrame) {
                WriteScreenshot(*lastFrameShot, lastFrame);
                // Quits even if the write failed; ok() then tells the caller.
                runtime_.Quit();
            }
        },
        1000);
}

void Display::ScreenshotNextFrame(const std::string& path) {
    nextScreenshot_ = path;
}

bool Display::WriteScreenshot(const std::string& path, int frame) {
    std::string saveError;
    if (renderer_->SavePng(path, saveError)) {
        Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + path, "Display");
        return true;
    }
    Log::Error("Cannot write the screenshot " + path + ": " + saveError, "Display");
    ok_ = false;
    return false;
}

Display::~Display() {
    // The callback captures `this`, so it goes first. `platform_` and `ui_` were given pointers to
    // the renderer and must go before it.
    if (screenshotCallback_)
        runtime_.RemoveFrameCallback(screenshotCallback_);
    platform_.reset();
    ui_.reset();
    if (ownsAudio_)
        AudioBackend::SetCurrent(nullptr);
    renderer_.reset();
}

}  // namespace engine
