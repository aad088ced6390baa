/*
 * Turns a template address into a scene object and returns the script manager at its root, or logs
 * the reason and returns null.
 */
#include "tutorial/manager/TemplateTutorialDescription.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "tutorial/script/TutorialScriptManager.h"

namespace {
constexpr const char* kLogTag = "TutorialManager";
}

TutorialScriptManager* TemplateTutorialDescription::CreateTutorialScriptManager(
    TutorialManager& tutorialManager, Halvorn::IServiceLocator& serviceLocator) const {
    // Shared start of the error texts: id 70001 with key Tutorials/Tut_Quick gives "The script of
    // tutorial 70001 ('Tutorials/Tut_Quick')".
    const std::string where =
        "The script of tutorial " + std::to_string(Id()) + " ('" + templateReference.runtimeKey + "')";
    engine::GameObject* script = nullptr;
    try {
        script = ServiceLocatorExtensions::InstantiateAddress(serviceLocator, templateReference.runtimeKey);
    } catch (const std::exception& error) {
        engine::Log::Error(where + " cannot be made: " + error.what(), kLogTag);
        return nullptr;
    }
    if (!script) {
        engine::Log::Error(where + " does not build.", kLogTag);
        return nullptr;
    }
    auto* manager = script->GetComponent<TutorialScriptManager>();
    if (!manager) {
        engine::Log::Error(where + " has no TutorialScriptManager at its root.", kLogTag);
        // Unlike the two failures above, this one already has an object in the scene, which must
        // not stay behind.
        engine::DestroyImmediate(script);
        return nullptr;
    }
    // These pointers exist only at run time, so they are set on the instance.
    manager->tutorialManager = &tutorialManager;
    manager->tutorial = this;
    return manager;
}
