#pragma once

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class RenderBackend;

// Hooks the UI toolkit, tweens, audio and drawing into the frame loop:
// after Update the tweens and sounds step; after LateUpdate canvas scalers
// set their scale factors, root canvases follow the screen and pending layouts are rebuilt; in the render
// phase the canvases are drawn (when a renderer is given); at the end of the frame the polled input's "this
// frame" flags end.
class UiRuntime {
  public:
    explicit UiRuntime(Runtime& runtime, RenderBackend* renderer = nullptr);
    ~UiRuntime();
    UiRuntime(const UiRuntime&) = delete;
    UiRuntime& operator=(const UiRuntime&) = delete;

    // Draws with this renderer from the next frame (null: draw nothing); text is measured with its font.
    void SetRenderer(RenderBackend* renderer);
    RenderBackend* renderer() const { return renderer_; }

  private:
    Runtime& runtime_;
    RenderBackend* renderer_;
    std::vector<Runtime::CallbackId> callbacks_;
    DrawList list_;
};

}  // namespace engine
