#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "foundation/pools/ObjectPool.h"

// A pool of copies of a component's scene object. Idle copies are parked,
// inactive, under a container object named "TemplatePool-<template name>";
// a borrowed copy is active at the scene root.
template <class T>
class TemplatePool : public ObjectPool<T*> {
  public:
    TemplatePool(T* componentTemplate, int prefillAmount) : template_(componentTemplate) {
        // The container exists before the prefill, so CreateNewObject can park copies.
        container = engine::Ref<engine::Transform>(
            engine::GameObject::Create("TemplatePool-" + componentTemplate->gameObject()->name())
                ->transform());
        this->Prefill(prefillAmount);
    }

    engine::Transform* Container() const { return container.Get(); }

  protected:
    T* CreateNewObject() override {
        engine::GameObject* copy = engine::Instantiate(template_->gameObject());
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    void ActivateObject(T* objectToActivate) override {
        if (!objectToActivate)
            return;
        objectToActivate->gameObject()->SetActive(true);
        objectToActivate->transform()->SetParent(nullptr);
    }
    void DeactivateObject(T* objectToDeactivate) override {
        if (!objectToDeactivate)
            return;
        objectToDeactivate->transform()->SetParent(container.Get());
        objectToDeactivate->gameObject()->SetActive(false);
    }
    void DestroyObject(T* obj) override {
        if (obj)
            engine::Destroy(obj->gameObject());
    }

  private:
    T* template_;
    engine::Ref<engine::Transform> container;
};

// The same over copies of a scene object, with a container named
// "SceneObjectPool-<template name>".
class SceneObjectPool : public ObjectPool<engine::GameObject*> {
  public:
    SceneObjectPool(engine::GameObject* sceneObjectTemplate, int prefillAmount);

    engine::Transform* Container() const { return container.Get(); }

  protected:
    engine::GameObject* CreateNewObject() override;
    void ActivateObject(engine::GameObject* objectToActivate) override;
    void DeactivateObject(engine::GameObject* objectToDeactivate) override;
    void DestroyObject(engine::GameObject* obj) override;

  private:
    engine::GameObject* template_;
    engine::Ref<engine::Transform> container;
};
