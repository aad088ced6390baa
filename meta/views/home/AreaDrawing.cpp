/*
 * Turns the template key in an area's description into a scene object under the container and
 * takes it down again. Build picks the source of the template, instantiates it and hands the area
 * to the AreaRenderer on the result. Each failure comes back as null, so callers have one test to
 * make. The renderer is also the handle for Destroy, which removes the whole object it sits on.
 */
#include "meta/views/home/AreaDrawing.h"

#include <exception>
#include <string>
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/rendering/AreaRenderer.h"
#include "state/meta_api/AreaItems.h"

AreaRenderer* AreaDrawing::Build(Halvorn::IServiceLocator& serviceLocator,
                                 const std::shared_ptr<AreaItem>& area, engine::Transform* container) {
    if (!area)
        return nullptr;
    const AreaItemDescription* description = area->itemDescription();
    const std::string& address = description->areaTemplateReference.runtimeKey;
    engine::GameObject* drawing = nullptr;
    try {
        // A code template of that name, else the catalog's template (a template file of the bundle).
        drawing = engine::PrefabRegistry::Contains(address)
                      ? ServiceLocatorExtensions::InstantiatePrefab(serviceLocator, address, container)
                      : ServiceLocatorExtensions::Instantiate(serviceLocator,
                                                              description->areaTemplateReference, container);
    } catch (const std::exception& error) {
        // The area id and the key are added because the exception's own text need not tell which
        // area failed.
        engine::Log::Error("Area " + std::to_string(description->Id()) + " cannot be drawn from \"" +
                           address + "\": " + error.what());
        return nullptr;
    }
    if (!drawing)
        return nullptr;
    auto* renderer = drawing->GetComponent<AreaRenderer>();
    if (!renderer) {
        engine::Log::Error("Area " + std::to_string(description->Id()) + ": the template \"" + address +
                           "\" has no AreaRenderer.");
        // The object is already in the scene here, and the null result would leave the caller no
        // handle to remove it by.
        engine::Destroy(drawing);
        return nullptr;
    }
    renderer->SetArea(area, false);
    return renderer;
}

void AreaDrawing::Destroy(AreaRenderer* renderer) {
    if (renderer)
        engine::Destroy(renderer->gameObject());
}
