/*
 * Turns a template name or reference into a live copy, on which the factory's templates then look
 * up the wanted menu. The blocking paths settle on a prefab and instantiate it through the service
 * locator. The task path starts a load and settles a completion source from the load's callback,
 * leaving the injection to the awaiting caller.
 */
#include "ui/views/MenuFactory.h"

#include "engine/scene/PrefabRegistry.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/content/ContentCatalog.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/utils/SceneObjectExtensions.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/util/Exceptions.h"
#include "ui/views/ViewTemplates.h"

namespace {

// The prefab of a built-in template: the catalog's resource of that name, or
// the registered prefab of the same name.
std::string ResourcePrefab(const std::string& templateName) {
    using namespace Halvorn::AssetManagement;
    if (const auto* catalog = Content::ContentPackage::Instance().catalog()) {
        // An entry of another kind is passed over without an error, and the registry is then tried
        // under the same name.
        const auto* entry = catalog->FindResource(templateName);
        if (entry && entry->kind == Content::CatalogEntry::Kind::Template)
            return entry->target;
    }
    if (engine::PrefabRegistry::Contains(templateName))
        return templateName;
    throw AssetNotFoundException(templateName);
}

}  // namespace

engine::GameObject* MenuFactory::InstantiateNamed(const std::string& templateName) {
    return ServiceLocatorExtensions::InstantiatePrefab(serviceLocator_, ResourcePrefab(templateName));
}

engine::GameObject* MenuFactory::InstantiateReference(const TemplateReference& templateReference) {
    return ServiceLocatorExtensions::InstantiatePrefab(serviceLocator_,
                                                       ViewTemplates::PrefabAt(templateReference.runtimeKey));
}

engine::Task<engine::GameObject*> MenuFactory::InstantiateReferenceAsync(
    TemplateReference& templateReference) {
    engine::TaskCompletionSource<engine::GameObject*> done;
    const Halvorn::AssetManagement::AsyncOperationHandle handle =
        templateReference.InstantiateAsync(nullptr, false);
    const std::string address = templateReference.runtimeKey;
    // The completion source and the address are captured by value, because the callback may run
    // after this function has returned its task.
    handle.OnCompleted([done, address](const Halvorn::AssetManagement::AsyncOperationHandle& finished) {
        auto* copy = finished.ResultAs<engine::GameObject>();
        if (!copy) {
            // The load's own exception travels inside the new one, so the awaiting code learns the
            // cause as well as the address.
            done.TrySetException(std::make_exception_ptr(
                Halvorn::AssetManagement::AssetNotFoundException(address, finished.OperationException())));
            return;
        }
        // Destroying the menu lets the load go.
        Halvorn::AssetManagement::Utils::SceneObjectExtensions::AttachAsyncAction(*copy, finished);
        done.TrySetResult(copy);
    });
    return done.task();
}

void MenuFactory::FailMissingMenu(engine::GameObject* copy, const std::string& what) {
    // Destroyed at once, so the rejected copy is already gone when a caller catches the exception.
    engine::DestroyImmediate(copy);
    throw Halvorn::InvalidOperationException("The template " + what + " has no menu of the requested type.");
}
