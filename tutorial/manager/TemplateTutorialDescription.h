#pragma once

#include "foundation/assets/content/AssetReference.h"
#include "tutorial/manager/TutorialDescription.h"

// A tutorial whose script is an object template of the content ("Tutorials/<asset>") whose
// root carries a TutorialScriptManager.
class TemplateTutorialDescription : public TutorialDescription {
  public:
    Halvorn::AssetManagement::AssetReference templateReference;

    // Instantiates the template with its services injected, at the scene root, and hands the
    // script its manager and this tutorial. Null, with the reason logged and nothing left in the
    // scene, when the catalog has no such template, it does not build, or its root carries no
    // script manager.
    TutorialScriptManager* CreateTutorialScriptManager(
        TutorialManager& tutorialManager, Halvorn::IServiceLocator& serviceLocator) const override;
};
