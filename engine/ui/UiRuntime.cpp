/*
 * Registers one callback for each of four frame phases, keeps their ids and removes them on
 * destruction, so the runtime must outlive this object. The drawing callback captures this object
 * and reads the renderer afresh each frame, so a change made through SetRenderer shows at the next
 * render phase.
 */
#include "engine/ui/UiRuntime.h"

#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiDraw.h"

namespace engine {

UiRuntime::UiRuntime(Runtime& runtime, RenderBackend* renderer) : runtime_(runtime), renderer_(nullptr) {
    SetRenderer(renderer);
    callbacks_.push_back(runtime.AddFrameCallback(FramePhase::AfterUpdate, [] {
        Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
        AudioBackend::Current().Update(Time::unscaledDeltaTime());
    }));
    callbacks_.push_back(runtime.AddFrameCallback(FramePhase::AfterLateUpdate, [] {
        CanvasScaler::UpdateAll();
        Canvas::UpdateAllRootRects();
        LayoutRebuilder::RebuildPending();
    }));
    callbacks_.push_back(runtime.AddFrameCallback(FramePhase::Render, [this] {
        if (!renderer_)
            return;
        DrawList list;
        BuildUiDrawList(list);
        renderer_->Render(list);
    }));
    callbacks_.push_back(runtime.AddFrameCallback(
        FramePhase::EndOfFrame, [] { Input::EndFrame(); }, 1000));
}

UiRuntime::~UiRuntime() {
    for (auto id : callbacks_) runtime_.RemoveFrameCallback(id);
    // The measurer is shared by the graphics and holds a bare pointer to the renderer, so it must
    // not outlast this object. With a null renderer SetRenderer has already cleared it.
    if (renderer_)
        Graphic::SetTextMeasurer(nullptr);
}

void UiRuntime::SetRenderer(RenderBackend* renderer) {
    renderer_ = renderer;
    if (renderer) {
        Graphic::SetTextMeasurer([renderer](const TextRun& run) { return renderer->MeasureText(run); });
    } else {
        Graphic::SetTextMeasurer(nullptr);
    }
}

}  // namespace engine
