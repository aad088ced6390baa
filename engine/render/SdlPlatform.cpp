/*
 * Translates SDL events into the engine's input, screen and runtime state. The constructor
 * registers PumpEvents as a callback of the input phase; it empties SDL's queue and passes each
 * event to Handle, which does the translating. Positions are scaled from window points to renderer
 * pixels and flipped so that y points up. The renderer may be null: positions are then taken
 * unscaled and resizes are ignored.
 */
#include "engine/render/SdlPlatform.h"

#include <SDL.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

KeyCode MapKey(SDL_Keycode key) {
    // Letters, digits and function keys are mapped by their distance from the first of the range,
    // so KeyCode must list them in the same unbroken order. SDLK_c is 2 after SDLK_a and becomes
    // KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        // Android's back button arrives as this key and acts like Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        // Keys not listed, such as the right Shift, end here and are dropped by Handle.
        default:
            return KeyCode::None;
    }
}

int MapButton(Uint8 button) {
    switch (button) {
        // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
        // middle as 2, so the number cannot be passed through.
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

SdlPlatform::SdlPlatform(Runtime& runtime, SdlRenderer* renderer) : runtime_(runtime), renderer_(renderer) {
    // The size comes from the renderer, in pixels, not from the window, whose points can be
    // larger.
    if (renderer_)
        Screen::SetSize(renderer_->width(), renderer_->height());
    if (renderer_ && renderer_->window()) {
        // SDL sends SDL_TEXTINPUT events only while text input is on.
        SDL_StartTextInput();
        Input::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    }
    // The callback captures this, so the destructor has to remove it, and the runtime must outlive
    // this object.
    callbacks_.push_back(runtime.AddFrameCallback(
        FramePhase::Input, [this] { PumpEvents(); }, -100));
}

SdlPlatform::~SdlPlatform() {
    for (auto id : callbacks_) runtime_.RemoveFrameCallback(id);
}

void SdlPlatform::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlPlatform::Handle(const SDL_Event& event) {
    const float height = static_cast<float>(Screen::Height());
    // Window points to renderer pixels (they differ on high-density screens).
    float scaleX = 1;
    float scaleY = 1;
    if (renderer_ && renderer_->window()) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(renderer_->window(), &w, &h);
        // A window without a size keeps the scale of 1 and avoids a division by zero. A window 800
        // points wide with 1600 pixels gives a scale of 2.
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(renderer_->width()) / static_cast<float>(w);
            scaleY = static_cast<float>(renderer_->height()) / static_cast<float>(h);
        }
    }
    auto toScreen = [&](int x, int y) {
        // With a height of 600 and a scale of 1, a point 20 below the top becomes y = 580.
        return Vector2(static_cast<float>(x) * scaleX, height - static_cast<float>(y) * scaleY);
    };
    switch (event.type) {
        case SDL_QUIT:
            runtime_.Quit();
            break;
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events; they are skipped here because the finger
            // events below already deliver them.
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            Input::SetMousePosition(toScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            // The position goes first, so that the press is seen where it happened even without a
            // motion event before it.
            Input::SetMousePosition(toScreen(event.button.x, event.button.y));
            const int button = MapButton(event.button.button);
            if (button >= 0)
                Input::SetMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Under reversed ("natural") scrolling SDL hands over negated amounts; this turns them
            // back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::AddMouseScroll(
                Vector2(static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Input::SetTouchSupported(true);
            // Finger positions are fractions of the window, so they need the screen size and not
            // the point scale.
            const Vector2 at(event.tfinger.x * static_cast<float>(Screen::Width()),
                             height - event.tfinger.y * height);
            // SDL's finger id has 64 bits; the mask keeps the low 31, so the int is never
            // negative.
            const int id = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
            if (event.type == SDL_FINGERDOWN) {
                Input::TouchBegan(id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                Input::TouchMoved(id, at);
            } else {
                Input::TouchEnded(id, at);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = MapKey(event.key.keysym.sym);
            if (key != KeyCode::None)
                Input::SetKey(key, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            Input::AddInputText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The check keeps a repeated event from pausing twice; restoring is guarded in
                    // the same way.
                    if (!runtime_.isPaused())
                        runtime_.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (runtime_.isPaused())
                        runtime_.SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime_.SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    runtime_.SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (renderer_) {
                        // The renderer is resized first, because it works out the size in pixels
                        // that the screen then takes over.
                        renderer_->Resize(event.window.data1, event.window.data2);
                        Screen::SetSize(renderer_->width(), renderer_->height());
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    runtime_.Quit();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
