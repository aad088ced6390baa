/*
 * Builds a small world in which tests can run the tutorial manager without the app. The
 * constructor fills the descriptions, the locator and the validation service first, then makes the
 * manager over them, and last the requirement context for the live player. Tests add tutorials,
 * load the user and step frames, then compare the manager's list of completed ids with the one in
 * the save.
 */
#include "tutorial/manager/testing/TutorialWorld.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "tutorial/manager/AddTutorialItemCommand.h"
#include "tutorial/manager/CompleteTutorialCommand.h"
#include "tutorial/manager/TutorialRegistration.h"
#include "tutorial/script/TutorialScriptManager.h"

TutorialScriptManager* CodeTutorialDescription::CreateTutorialScriptManager(TutorialManager& tutorialManager,
                                                                            Halvorn::IServiceLocator&) const {
    // Counted before the failure switches are looked at, so failed and throwing attempts count as
    // well.
    ++made;
    if (failScript)
        return nullptr;
    if (throwScript)
        throw std::runtime_error("the script's template is damaged");
    // A script function that returns null ends up with the default tree below, the same as no
    // function.
    engine::GameObject* root = script ? script() : nullptr;
    if (!root) {
        root = engine::GameObject::Create("Script");
        auto* step = engine::GameObject::Create("Root", root)->AddComponent<ScriptStep>();
        auto* manager = root->AddComponent<TutorialScriptManager>();
        manager->scriptStep = step;
    }
    // A tree built by a test needs a TutorialScriptManager on its root object, since the result is
    // used without a null test.
    auto* manager = root->GetComponent<TutorialScriptManager>();
    manager->tutorialManager = &tutorialManager;
    manager->tutorial = this;
    return manager;
}

TutorialWorld::TutorialWorld() {
    RegisterTutorialTypes();
    store->completeAtOnce = true;
    auto state = std::make_shared<TutorialStateItemDescription>();
    state->id = 10500;
    state->name = "TutorialState";
    stateDescription = &descriptions.Add(state);
    locator.Register(&queue);
    locator.Register(&views);
    validation->RegisterCommand<CompleteTutorialCommand>();
    validation->RegisterCommand<AddTutorialItemCommand>();
    // The null stands where the app's start-up passes its main controller.
    manager = std::make_unique<TutorialManager>(validation.get(), &queue, nullptr, &locator);
    locator.Register(manager.get());
    context = std::make_unique<OstrelRequirementContext>(locator);
    context->SetUser(&live());
    live().requirementContext = context.get();
}

TutorialWorld::~TutorialWorld() {
    manager->Destroy();
    // Members die in reverse order of declaration, which would leave the runtime until after the
    // queue, the views and the manager. Resetting it here ends it while they still exist.
    runtime.reset();
}

CodeTutorialDescription& TutorialWorld::AddTutorial(int id, const bool* requirementOn) {
    auto tutorial = std::make_shared<CodeTutorialDescription>();
    tutorial->id = id;
    tutorial->name = "Tut_" + std::to_string(id);
    // The requirement keeps a reference to the caller's bool, so that bool must outlive the
    // tutorial, and flipping it changes the answer of the next check.
    if (requirementOn)
        tutorial->requirements._requirements.push_back(std::make_shared<SwitchRequirement>(*requirementOn));
    return descriptions.Add(tutorial);
}

void TutorialWorld::LoadUser() {
    manager->LoadUser(&live());
}

void TutorialWorld::Frame() {
    // The queue goes first, so what an action changes is in place for the scene step of the same
    // frame. Ten calls advance the scene by 1.0.
    queue.Update();
    runtime->Step(0.1);
}

ScriptStep* TutorialWorld::RootStep() const {
    TutorialScriptManager* script = manager->currentTutorialScript();
    return script ? script->scriptStep.Get() : nullptr;
}

std::vector<int> TutorialWorld::Completed() const {
    return manager->tutorialStateItem ? manager->tutorialStateItem->completedIds : std::vector<int>{};
}

std::vector<int> TutorialWorld::SavedCompleted() {
    auto node = LocalUserNodeExtensions::FindItem<TutorialStateItemNode>(save());
    return node ? node->completedIds : std::vector<int>{};
}
