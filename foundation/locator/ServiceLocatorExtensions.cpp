/*
 * Creates copies of scene objects, registered prefabs and catalog templates so that services are
 * injected before the copy's activation callbacks run. Each route first obtains an inactive copy,
 * then passes it to one shared step that injects, activates if wanted, and destroys the copy on
 * failure. Catalog addresses are resolved to an entry first, which leads either to the prefab
 * route or to a template file turned into a prefab name. A caller of the address form must handle
 * both exceptions and a null result.
 */
#include "foundation/locator/ServiceLocatorExtensions.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/HookFailureWatch.h"
#include "engine/scene/PrefabRegistry.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/content/ContentCatalog.h"
#include "foundation/templates/TemplateLibrary.h"
#include "foundation/util/Exceptions.h"

using Halvorn::IServiceLocator;

namespace {

engine::GameObject* ParentObject(engine::Transform* parent) {
    return parent ? parent->gameObject() : nullptr;
}

// The copy takes the template's world placement (not its local one) under its new parent.
void KeepWorldPose(const engine::GameObject& sceneObjectTemplate, engine::GameObject& copy) {
    const engine::Transform& from = *sceneObjectTemplate.transform();
    engine::Transform& to = *copy.transform();
    // Without a parent the divisor is one, so the world scale becomes the local scale unchanged.
    const engine::Vector3 parentScale = to.parent() ? to.parent()->lossyScale() : engine::Vector3::one();
    to.SetPosition(from.position());
    to.SetRotation(from.rotation());
    // Local scale multiplies with the parent's, so the parent's share is divided out: a world
    // scale of 2 under a parent of scale 4 gives a local scale of 0.5.
    to.SetLocalScale(engine::Vector3::SafeDivide(from.lossyScale(), parentScale));
}

// Injects into a placed, inactive copy and activates it as asked. A failure,
// a throwing Awake or OnEnable of the copy included (the engine logs those and
// goes on), destroys the copy at once and goes on to the caller.
void InjectAndActivate(IServiceLocator& serviceLocator, engine::GameObject* copy, bool activate) {
    try {
        // Must exist before injection and activation, because exceptions thrown in engine
        // callbacks do not reach this code by themselves; the watch keeps the first one.
        const engine::HookFailureWatch activation;
        serviceLocator.ProvideServices(*copy);
        if (activate)
            copy->SetActive(true);
        // Rethrown inside the try block, so a failed callback takes the same cleanup path as a
        // throwing AssignServices.
        if (activation.firstFailure())
            std::rethrow_exception(activation.firstFailure());
    } catch (...) {
        engine::DestroyImmediate(copy);
        throw;
    }
}

}  // namespace

engine::GameObject* ServiceLocatorExtensions::Instantiate(IServiceLocator& serviceLocator,
                                                          engine::GameObject& sceneObjectTemplate,
                                                          engine::Transform* parent,
                                                          bool instantiateInWorldSpace, bool keepInactive) {
    // Remembered before the flag is changed, since it decides both what is restored and whether
    // the copy is activated.
    const bool templateActive = sceneObjectTemplate.activeSelf();
    // The copy inherits the inactive flag, which keeps its callbacks from running before its
    // services are assigned.
    sceneObjectTemplate.SetActive(false);
    engine::GameObject* copy = nullptr;
    try {
        copy = engine::Instantiate(&sceneObjectTemplate, ParentObject(parent), instantiateInWorldSpace);
        if (!copy)
            throw Halvorn::InvalidOperationException("The template " + sceneObjectTemplate.name() +
                                                     " cannot be copied.");
        if (instantiateInWorldSpace)
            KeepWorldPose(sceneObjectTemplate, *copy);
        // An active template yields an active copy unless keepInactive is set; an inactive
        // template yields an inactive copy either way.
        InjectAndActivate(serviceLocator, copy, templateActive && !keepInactive);
    } catch (...) {
        // The template belongs to the caller, so its flag is put back before the failure leaves.
        sceneObjectTemplate.SetActive(templateActive);
        throw;
    }
    sceneObjectTemplate.SetActive(templateActive);
    return copy;
}

engine::GameObject* ServiceLocatorExtensions::InstantiatePrefab(IServiceLocator& serviceLocator,
                                                                std::string_view prefabName,
                                                                engine::Transform* parent,
                                                                bool instantiateInWorldSpace,
                                                                bool keepInactive) {
    bool templateActive = false;
    // The registry hands back an already inactive copy and reports the template's own flag
    // separately, so no shared template has to be switched off and on here.
    engine::GameObject* copy =
        engine::PrefabRegistry::InstantiateInactive(prefabName, ParentObject(parent), &templateActive);
    if (!copy)
        throw Halvorn::ArgumentException("No prefab can be built for the name " + std::string(prefabName) +
                                         ".");
    (void)instantiateInWorldSpace;  // a prefab has no placement of its own to keep
    InjectAndActivate(serviceLocator, copy, templateActive && !keepInactive);
    return copy;
}

const Halvorn::AssetManagement::Content::CatalogEntry& ServiceLocatorExtensions::TemplateEntryAt(
    const std::string& address) {
    const auto* catalog = Halvorn::AssetManagement::Content::ContentPackage::Instance().catalog();
    const auto* entry =
        catalog ? catalog->FindAsset(
                      Halvorn::AssetManagement::Utils::AssetBundleUtils::GetAssetPath<engine::GameObject>(
                          address))
                : nullptr;
    // A missing catalog, an unknown address and an entry of another kind all end in the same
    // exception, so callers always get a template entry.
    if (!entry || entry->kind != Halvorn::AssetManagement::Content::CatalogEntry::Kind::Template)
        throw Halvorn::AssetManagement::AssetNotFoundException(address);
    return *entry;
}

engine::GameObject* ServiceLocatorExtensions::Instantiate(
    IServiceLocator& serviceLocator, const Halvorn::AssetManagement::AssetReference& templateReference,
    engine::Transform* parent, bool instantiateInWorldSpace, bool keepInactive) {
    return InstantiateAddress(serviceLocator, templateReference.runtimeKey, parent, instantiateInWorldSpace,
                              keepInactive);
}

engine::GameObject* ServiceLocatorExtensions::InstantiateAddress(IServiceLocator& serviceLocator,
                                                                 const std::string& address,
                                                                 engine::Transform* parent,
                                                                 bool instantiateInWorldSpace,
                                                                 bool keepInactive) {
    const auto& entry = TemplateEntryAt(address);
    // An entry that is not a template file names a registered prefab in its target. On this route
    // a failed build throws ArgumentException, whereas the file route below returns null.
    if (!entry.IsTemplateFile())
        return InstantiatePrefab(serviceLocator, entry.target, parent, instantiateInWorldSpace, keepInactive);
    std::string error;
    // Dereferencing the catalog relies on TemplateEntryAt having thrown already when there was
    // none.
    const std::optional<std::string> prefab = Halvorn::Templates::TemplateLibrary::PrefabOf(
        *Halvorn::AssetManagement::Content::ContentPackage::Instance().catalog(), entry, error);
    if (!prefab) {
        engine::Log::Error(error, "Templates");
        return nullptr;
    }
    bool templateActive = false;
    // A build that fails has logged its error and left nothing behind.
    engine::GameObject* copy =
        engine::PrefabRegistry::InstantiateInactive(*prefab, ParentObject(parent), &templateActive);
    if (!copy)
        return nullptr;
    // Failures in injection or activation still throw here, so a null result means only that the
    // template could not be built.
    InjectAndActivate(serviceLocator, copy, templateActive && !keepInactive);
    return copy;
}
