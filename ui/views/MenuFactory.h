#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Task.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/IAssetManager.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/views/MenuBase.h"

// Creates a menu from its template with services injected and hands back the
// wanted component. The blocking forms inject into the copy while it is
// inactive and then activate it as the template says, so its creation hooks
// find their services; the task forms let the copy take the template's
// active state at once and inject afterwards.
class MenuFactory : public engine::Object {
  public:
    using TemplateReference = Halvorn::AssetManagement::AssetReference;

    MenuFactory(Halvorn::IServiceLocator& serviceLocator,
                Halvorn::AssetManagement::IAssetManager& assetManager)
        : serviceLocator_(serviceLocator), assetManager_(assetManager) {}

    // By resource name ("Templates/UI/Overlays/DialogueOverlay"). Throws
    // AssetNotFoundException for an unknown template and
    // InvalidOperationException when its root lacks a TMenu.
    template <class TMenu = Halvorn::UI::MenuBase>
    TMenu* Create(const std::string& templateName) {
        return Component<TMenu>(InstantiateNamed(templateName), templateName);
    }
    template <class TMenu = Halvorn::UI::MenuBase>
    TMenu* Create(const TemplateReference& templateReference) {
        return Component<TMenu>(InstantiateReference(templateReference), templateReference.runtimeKey);
    }

    template <class TMenu = Halvorn::UI::MenuBase>
    engine::Task<TMenu*> CreateAsync(std::string templateName) {
        auto request = assetManager_.InstantiateAsync(templateName, nullptr, false);
        engine::GameObject* copy = request ? co_await request->typedTask() : nullptr;
        if (!copy)
            throw Halvorn::AssetManagement::AssetNotFoundException(templateName);
        serviceLocator_.ProvideServices(*copy);
        co_return Component<TMenu>(copy, templateName);
    }
    template <class TMenu = Halvorn::UI::MenuBase>
    engine::Task<TMenu*> CreateAsync(TemplateReference templateReference) {
        engine::GameObject* copy = co_await InstantiateReferenceAsync(templateReference);
        serviceLocator_.ProvideServices(*copy);
        co_return Component<TMenu>(copy, templateReference.runtimeKey);
    }

  private:
    engine::GameObject* InstantiateNamed(const std::string& templateName);
    engine::GameObject* InstantiateReference(const TemplateReference& templateReference);
    // The copy, with the load's handle attached to it.
    engine::Task<engine::GameObject*> InstantiateReferenceAsync(TemplateReference& templateReference);
    // Destroys the copy and throws when it has no TMenu.
    template <class TMenu>
    static TMenu* Component(engine::GameObject* copy, const std::string& what) {
        TMenu* menu = copy->GetComponent<TMenu>();
        if (!menu)
            FailMissingMenu(copy, what);
        return menu;
    }
    [[noreturn]] static void FailMissingMenu(engine::GameObject* copy, const std::string& what);

    Halvorn::IServiceLocator& serviceLocator_;
    Halvorn::AssetManagement::IAssetManager& assetManager_;
};
