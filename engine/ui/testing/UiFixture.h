#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace engine::testing {

// A manual-clock runtime with the UI hooked in, an 800x600 screen, and
// helpers to build small UI trees and script pointer input.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        Input::Reset();
        Screen::SetSize(800, 600);
        Screen::SetSafeArea({});
        Tweens::Clear();
        LayoutRebuilder::Clear();
    }
    ~UiFixture() override {
        ui.reset();
        runtime.reset();
        Input::Reset();
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
        Tweens::Clear();
        LayoutRebuilder::Clear();
    }

    // The scene goes before the derived fixture's members (handlers may still write to them).
    void TearDown() override {
        ui.reset();
        runtime.reset();
    }

    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
    std::unique_ptr<UiRuntime> ui = std::make_unique<UiRuntime>(*runtime);

    void Frame(int frames = 1) { runtime->StepFrames(frames, 1.0 / 60); }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create<RectTransform>(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        canvas->UpdateRootRect();
        go->AddComponent<GraphicRaycaster>();
        return canvas;
    }
    EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

    // A rect child positioned by its centre relative to the parent's centre.
    static RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 centre,
                                   Vector2 size) {
        GameObject* go = GameObject::Create<RectTransform>(name, parent);
        auto* rt = dynamic_cast<RectTransform*>(go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }
    template <class T = Image>
    static T* MakeGraphic(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        return MakeRect(name, parent, centre, size)->gameObject()->template AddComponent<T>();
    }

    // Scripted mouse: move, press, release; each followed by a frame.
    void MouseMove(Vector2 to) {
        Input::SetMousePosition(to);
        Frame();
    }
    void MouseDown(Vector2 at) {
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, true);
        Frame();
    }
    void MouseUp(Vector2 at) {
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, false);
        Frame();
    }
};

}  // namespace engine::testing
