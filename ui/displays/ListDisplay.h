#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "foundation/util/Exceptions.h"
#include "ui/displays/GenericDisplay.h"

// Shows a list with one element display per entry, each a plain copy of the
// element template under the container. Each new list destroys the old
// element displays and makes new ones.
template <class T>
class ListDisplay : public GenericDisplay<std::vector<T>> {
  public:
    engine::Ref<engine::Transform> container;
    // The element display template (not given services when copied).
    engine::Ref<GenericDisplay<T>> template_;

    void SetObjectToConsume(std::vector<T> list) override {
        GenericDisplay<std::vector<T>>::SetObjectToConsume(std::move(list));
        RebuildList();
    }

    int count() const { return static_cast<int>(instances_.size()); }
    GenericDisplay<T>* GetDisplayAtIndex(int index) const {
        if (index < 0 || index >= count())
            throw Halvorn::ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'index')");
        return instances_[static_cast<std::size_t>(index)].Get();
    }

    void Clear() {
        for (const engine::Ref<GenericDisplay<T>>& instance : instances_)
            if (instance)
                engine::Destroy(instance->gameObject());
        instances_.clear();
    }

    void RebuildList() {
        Clear();
        for (const T& element : this->objectToConsume())
            if (GenericDisplay<T>* display = InstantiateDisplay(element))
                instances_.emplace_back(display);
    }

    virtual GenericDisplay<T>* InstantiateDisplay(const T& element) {
        GenericDisplay<T>* source = template_.Get();
        engine::Transform* parent = container.Get();
        if (!source)
            return nullptr;
        engine::GameObject* copy =
            engine::Instantiate(source->gameObject(), parent ? parent->gameObject() : nullptr, false);
        auto* display = copy ? copy->template GetComponent<GenericDisplay<T>>() : nullptr;
        if (display)
            display->SetObjectToConsume(element);
        return display;
    }

  private:
    std::vector<engine::Ref<GenericDisplay<T>>> instances_;
};
