/*
 * Builds a standalone menu from a template and places its canvas in front of a UI camera. Going
 * back destroys the object, and its OnDestroy then raises DestroyEvent for whoever opened it.
 */
#include "ui/views/FixedMenu.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/views/UICamera.h"

FixedMenu* FixedMenu::Create(Halvorn::AssetManagement::IAssetManager& assetManager,
                             const std::string& templateName, engine::Camera* uiCamera) {
    engine::GameObject* copy = assetManager.InstantiateSceneObject(templateName, nullptr, false);
    if (!copy)
        return nullptr;
    engine::DontDestroyOnLoad(copy);
    FixedMenu* menu = copy->GetOrAddComponent<FixedMenu>();
    menu->Show(uiCamera);
    return menu;
}

void FixedMenu::Show(engine::Camera* uiCamera) {
    // With neither a given camera nor a registered one, the canvas keeps the template's settings;
    // Create still returns the menu.
    if (!uiCamera && UICamera::instances().empty())
        return;
    engine::Canvas* canvas = GetComponentInChildren<engine::Canvas>(true);
    if (!canvas)
        return;
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = uiCamera ? uiCamera : UICamera::instances().front()->camera();
    canvas->planeDistance = planeDistance;
    canvas->SetSortingOrder(sortingOrder);
}

void FixedMenu::OnBackClick() {
    engine::Destroy(gameObject());
}
