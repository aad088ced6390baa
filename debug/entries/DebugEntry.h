#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/entries/DebugComponents.h"
#include "debug/entries/DebugGroup.h"
#include "engine/core/Object.h"
#include "foundation/locator/IServiceConsumer.h"

namespace Halvorn {
class IServiceLocator;
}
class DebugEntryView;
class IDebugService;

// One row of the debug menu: a title, a button that applies the entry, and the
// components (an input field, coordinates, a dropdown) whose row template the
// row takes. An entry is given its services when it is registered with the
// debug service, and its view when the menu builds its row.
class DebugEntry : public engine::Object, public Halvorn::IServiceConsumer {
  public:
    explicit DebugEntry(DebugGroup debugGroup) : debugGroup(debugGroup) {}
    ~DebugEntry() override;
    DebugEntry(const DebugEntry&) = delete;
    DebugEntry& operator=(const DebugEntry&) = delete;

    // Not read by the game.
    bool availableOnline = true;
    std::vector<std::unique_ptr<DebugComponent>> debugComponents;
    // The last state given to the row's button.
    bool isActive = false;
    DebugGroup debugGroup;
    engine::Ref<DebugEntryView> view;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    IDebugService* debugService = nullptr;

    virtual std::string title() const = 0;
    // The row template of the first component that names one; empty for the default row.
    virtual std::string templateOverride() const;
    // Keeps the locator and takes the debug service (ServiceNotFoundException without one).
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // Whether the row's button can be pressed. In the debug configuration every entry is
    // available unless its own conditions say otherwise.
    virtual bool IsAvailable() const { return true; }
    // Sets the row button's interactable flag and isActive.
    virtual void ToggleButtonsImpl(bool active);
    // Keeps the view, lets every component take its part of the row, then sets the button.
    virtual void InitializeView(DebugEntryView& entryView);
    virtual void Apply() = 0;

    // True: the button follows IsAvailable(); false: it is off.
    void ToggleButtons(bool active);
    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* added = component.get();
        added->debugEntry = this;
        debugComponents.push_back(std::move(component));
        return added;
    }
    template <class T>
    T* FindComponent() const {
        for (const auto& component : debugComponents)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                return typed;
        return nullptr;
    }
    // Closes the debug menu of the scene, when there is one.
    void CloseDebugMenu();
};
