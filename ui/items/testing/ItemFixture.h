#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/RectTransform.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/items/components/ItemValueComponentDescription.h"
#include "ui/items/ItemDescriptionDisplay.h"

namespace ui_testing {

// An icon that is a child object named after its item: easy to count and to tell apart.
class ChildIconDescription : public IconComponentDescription {
  public:
    std::string label;
    void CreateIcon(engine::Transform& parent) const override {
        engine::GameObject::Create<engine::RectTransform>("Icon " + label, parent.gameObject());
    }
};

// Balance data for display tests: merge families of three members (each with
// an icon, a sell value and a text), and items without any component.
class ItemFixture {
  public:
    // A family of `size` members named "<name> 1" ... with values 10, 20, 30 ...
    MergeableFamilyItemDescription& AddFamily(int familyId, const std::string& name, int size = 3) {
        auto family = std::make_shared<MergeableFamilyItemDescription>();
        family->id = familyId;
        family->name = name + "Family";
        MergeableFamilyItemDescription& ref = *family;
        families.push_back(family);
        for (int level = 1; level <= size; ++level) {
            ItemDescription& member = AddPlain(familyId + level, name + std::to_string(level));
            auto merge = std::make_shared<MergeableItemComponentDescription>();
            merge->familyItem = &ref;
            auto icon = std::make_shared<ChildIconDescription>();
            icon->label = member.name;
            auto value = std::make_shared<ItemValueComponentDescription>();
            value->value.count = 10 * level;
            auto text = std::make_shared<TextDescriptionComponentDescription>();
            text->description = "About " + member.name;
            member.componentDescriptions = {merge, icon, value, text};
            ref.siblingItems.push_back(&member);
        }
        return ref;
    }
    ItemDescription& AddPlain(int id, const std::string& name) {
        auto description = std::make_shared<ItemDescription>();
        description->id = id;
        description->name = name;
        items.push_back(description);
        return *description;
    }
    const ItemDescription* Member(const MergeableFamilyItemDescription& family, int level) const {
        return family.siblingItems[static_cast<std::size_t>(level - 1)].get();
    }

    std::vector<std::shared_ptr<MergeableFamilyItemDescription>> families;
    std::vector<std::shared_ptr<ItemDescription>> items;
};

// Registers a prefab of one family icon: an item description display with a
// sprite display below it; unregistered with the object.
class ScopedIconTemplate {
  public:
    explicit ScopedIconTemplate(std::string name, engine::PrefabRegistry::Factory factory)
        : name_(std::move(name)) {
        engine::PrefabRegistry::Register(name_, std::move(factory));
    }
    ~ScopedIconTemplate() { engine::PrefabRegistry::Unregister(name_); }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

}  // namespace ui_testing
