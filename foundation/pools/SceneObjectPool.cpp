/*
 * Pools copies of a scene object by cloning a template and moving each copy between the scene
 * root, where it is active, and an inactive place under a container. The callbacks skip null
 * handles.
 */
#include "foundation/pools/TemplatePool.h"

SceneObjectPool::SceneObjectPool(engine::GameObject* sceneObjectTemplate, int prefillAmount)
    : template_(sceneObjectTemplate) {
    container = engine::Ref<engine::Transform>(
        engine::GameObject::Create("SceneObjectPool-" + sceneObjectTemplate->name())->transform());
    // Must follow the container's creation, because parking each new copy reads it.
    Prefill(prefillAmount);
}

// Does not park the copy: Prefill does that itself, while BorrowObject activates it at once.
engine::GameObject* SceneObjectPool::CreateNewObject() {
    return engine::Instantiate(template_);
}

void SceneObjectPool::ActivateObject(engine::GameObject* objectToActivate) {
    if (!objectToActivate)
        return;
    objectToActivate->SetActive(true);
    objectToActivate->transform()->SetParent(nullptr);
}

void SceneObjectPool::DeactivateObject(engine::GameObject* objectToDeactivate) {
    if (!objectToDeactivate)
        return;
    objectToDeactivate->transform()->SetParent(container.Get());
    objectToDeactivate->SetActive(false);
}

void SceneObjectPool::DestroyObject(engine::GameObject* obj) {
    if (obj)
        engine::Destroy(obj);
}
