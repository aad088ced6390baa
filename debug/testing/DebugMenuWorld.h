#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/menu/DebugMenu.h"
#include "debug/testing/DebugWorld.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "shell/testing/FakeAssets.h"
#include "ui/views/MenuFactory.h"

class DebugEntryView;

// Row templates by name, as the game's catalog names them.
class PrefabAssetManager : public ShellTesting::FakeAssetManager {
  public:
    engine::GameObject* InstantiateSceneObject(const std::string& name, engine::Transform* parent,
                                               bool) override {
        return engine::PrefabRegistry::Instantiate(name, parent ? parent->gameObject() : nullptr);
    }
};

// The debug world with what the menu needs on a 720 x 1280 screen: the menu's templates, an
// event system for the pointer, the asset manager of the row templates and the menu factory.
class DebugMenuWorld : public DebugWorld {
  public:
    DebugMenuWorld();
    ~DebugMenuWorld();

    PrefabAssetManager assets;
    std::unique_ptr<MenuFactory> menuFactory;

    // Registers the entries in order, then opens the menu and lets it build its rows.
    DebugMenu* Open(const std::vector<std::shared_ptr<DebugEntry>>& entries);
    void Frames(int count);
    // The rows of a panel ("MetaPanel"), in order.
    std::vector<DebugEntryView*> Rows(const std::string& panel) const;
    // The row of the entry with that title, or none.
    DebugEntryView* Row(const std::string& title) const;
    // A mouse click at the centre of the object, through the event system.
    void Tap(const engine::GameObject& target);
    // A click on the field, the text typed into it, then a click on the row's apply button.
    void TypeAndApply(const std::string& title, const std::string& text);

    engine::Ref<DebugMenu> menu;
};
