/*
 * Provides a scene in which view tests register templates, show them through a real view manager
 * and read what happened from a journal. RegisterView stores a builder under an address, Show asks
 * the manager for that address, and the JournalView built from it appends its events to the
 * fixture's `journal`. Options given at registration decide whether the built view also carries
 * scripted answers or a leave animation. The prefab registry is shared beyond one fixture, so the
 * destructor takes the registered addresses out again.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/testing/UiFixture.h"
#include "foundation/locator/ServiceLocator.h"
#include "ui/views/AnimatorViewClosingBehaviour.h"
#include "ui/views/View.h"
#include "ui/views/ViewBehaviours.h"
#include "ui/views/ViewManager.h"

namespace ui_testing {

// A view that writes its events into a journal ("A.Shown", "A.Hidden", "A.Closed").
class JournalView : public View {
  public:
    // Not owned; while it is null, events are dropped.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // Subscribes before View::Awake, so an event raised during the base set-up would be noted as
    // well.
    void Awake() override {
        Shown.Add([this](View*) { Note("Shown"); });
        Hidden.Add([this](View*) { Note("Hidden"); });
        Closed.Add([this](View*) { Note("Closed"); });
        View::Awake();
    }
    // The label is read when the event happens, not when the handlers are added, so the template
    // may set it after adding the component.
    void Note(const char* what) {
        if (journal)
            journal->push_back(label + "." + what);
    }
};

// A behaviour whose answers a test sets; counts how often it was asked.
class ScriptedBehaviour : public engine::Component,
                          public IViewHidingBehaviour,
                          public IViewClosingBehaviour {
  public:
    bool hideAnswer = true;
    bool closeAnswer = true;
    int hideAsks = 0;
    int closeAsks = 0;
    // Counts the question before answering. The answer stays the same until the test changes it,
    // so a view can be held back over several asks and then let go.
    bool OnHiding(View&) override {
        ++hideAsks;
        return hideAnswer;
    }
    bool OnClosing(View&) override {
        ++closeAsks;
        return closeAnswer;
    }
};

// A leave animation: "Idle" loops until the "Leave" trigger moves the
// animator to the "Leave" state, which lasts `seconds`.
inline std::shared_ptr<engine::AnimatorController> LeaveController(float seconds) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Leave", engine::AnimatorControllerParameterType::Trigger});
    engine::AnimatorControllerLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState leave;
    leave.name = "Leave";
    // The length is data on the state itself; no animation clip is attached here.
    leave.length = seconds;
    layer.states = {idle, leave};
    layer.defaultState = "Idle";
    engine::AnimatorStateTransition toLeave;
    toLeave.destination = "Leave";
    toLeave.conditions.push_back({engine::AnimatorCondition::Mode::If, "Leave"});
    // The layer holds copies of the states, so the transition is added to the copy in `states[0]`,
    // which is Idle. Adding it to the local `idle` at this point would have no effect on the
    // layer.
    layer.states[0].transitions.push_back(toLeave);
    controller->layers.push_back(layer);
    return controller;
}

// A manual-clock UI scene with a service locator that holds a view manager,
// and view templates registered by name for the test.
class ViewFixture : public engine::testing::UiFixture {
  protected:
    // The manager is registered before it gets its services from the same locator. The top menu is
    // static state, so it is cleared here to keep a menu of an earlier test from counting as open.
    ViewFixture() {
        locator.Register(&viewManager);
        viewManager.AssignServices(locator);
        Halvorn::UI::MenuBase::SetTopMenu(nullptr);
    }
    // The builders hold a pointer to this fixture's journal, so they must not stay in the registry
    // after the fixture is gone.
    ~ViewFixture() override {
        for (const std::string& name : registered_) engine::PrefabRegistry::Unregister(name);
    }

    struct ViewOptions {
        ViewType type = ViewType::Overlay;
        bool forceHidePrevious = false;
        bool closeOnBack = true;
        bool scriptedBehaviour = false;
        float leaveSeconds = 0;  // > 0: a leave animation of that length
    };

    // Registers "Test/<name>": a root with a canvas and a JournalView.
    std::string RegisterView(const std::string& name, ViewOptions options) {
        const std::string address = "Test/" + name;
        // The builder captures this pointer and copies of the name and options, because it runs at
        // instantiation, after RegisterView has returned.
        std::vector<std::string>* journalOut = &journal;
        engine::PrefabRegistry::Register(address, [name, options, journalOut] {
            auto root = engine::GameObject::CreateDetached<engine::RectTransform>(name);
            root->AddComponent<engine::Canvas>();
            root->AddComponent<engine::GraphicRaycaster>();
            auto* view = root->AddComponent<JournalView>();
            view->journal = journalOut;
            view->label = name;
            view->viewType = options.type;
            view->forceHidePrevious = options.forceHidePrevious;
            view->closeOnBack = options.closeOnBack;
            if (options.scriptedBehaviour)
                root->AddComponent<ScriptedBehaviour>();
            // Zero or less adds no animator, so such a view has no leave animation to wait for.
            if (options.leaveSeconds > 0) {
                auto* animator = root->AddComponent<engine::Animator>();
                animator->SetController(LeaveController(options.leaveSeconds));
                auto* leave = root->AddComponent<AnimatorViewClosingBehaviour>();
                leave->animator = animator;
                // Both names must match those in LeaveController: the trigger starts the
                // transition, and the state is the one whose end the closing behaviour looks for.
                leave->triggerName = "Leave";
                leave->closingStateName = "Leave";
            }
            return root;
        });
        registered_.push_back(address);
        return address;
    }

    // Takes the address returned by RegisterView ("Test/A" for "A"), not the bare name.
    JournalView* Show(const std::string& address) {
        return viewManager.Show<JournalView>(ViewManager::TemplateReference(address));
    }
    // A null view counts as inactive, so the result of a failed Show can be passed in directly.
    static bool Active(View* view) { return view && view->gameObject()->activeInHierarchy(); }

    Halvorn::ServiceLocator locator;
    ViewManager viewManager;
    std::vector<std::string> journal;

  private:
    std::vector<std::string> registered_;
};

}  // namespace ui_testing
