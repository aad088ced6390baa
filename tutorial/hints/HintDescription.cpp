/*
 * Makes an object from the template's asset key through the service locator and returns its script
 * manager, or null when either is absent.
 */
#include "tutorial/hints/HintDescription.h"

#include "engine/scene/GameObject.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "tutorial/script/TutorialScriptManager.h"

TutorialScriptManager* TemplateHintDescription::InstantiateTemplate(
    Halvorn::IServiceLocator& serviceLocator) const {
    engine::GameObject* made =
        ServiceLocatorExtensions::InstantiateAddress(serviceLocator, templateReference.runtimeKey);
    return made ? made->GetComponent<TutorialScriptManager>() : nullptr;
}
