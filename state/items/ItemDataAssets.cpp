#include "state/items/ItemDataAssets.h"

#include <map>

#include "engine/log/Log.h"
#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/assets/content/BalanceDataMapper.h"
#include "foundation/json/JsonValue.h"
#include "state/board_api/BoardDataAssets.h"
#include "state/costs/CostDataAssets.h"
#include "state/items/ItemDataReaders.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/items/components/ItemValueComponentDescription.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/items/references/InitialItemsDescription.h"
#include "state/meta_api/MetaComponentDescriptions.h"

using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

using namespace ItemDataReaders;

namespace {

struct ComponentClass {
    std::function<std::shared_ptr<ItemComponentDescription>()> create;
    ItemComponentDescriptionRegistry::Reader reader;
};

std::map<std::string, ComponentClass>& ComponentClasses() {
    static std::map<std::string, ComponentClass> classes;
    return classes;
}

bool ReadStack(StackableComponentDescription& c, const JsonObject& f, std::string& e) {
    return ReadInt(f, "maxCount", c.maxCount, e) && ReadBool(f, "permanent", c.permanent, e);
}
bool ReadCurrency(CurrencyComponentDescription& c, const JsonObject& f, std::string& e) {
    return ReadString(f, "notEnoughMessage", c.notEnoughMessage, e);
}
bool ReadSpriteIcon(SpriteIconComponentDescription& c, const JsonObject& f, std::string& e) {
    std::string address;
    if (!ReadString(f, "spriteReference", address, e))
        return false;
    c.spriteReference = Halvorn::AssetManagement::AssetReference(address);
    return true;
}
bool ReadText(TextDescriptionComponentDescription& c, const JsonObject& f, std::string& e) {
    return ReadString(f, "description", c.description, e);
}
bool ReadCost(ItemCostComponentDescription& c, const JsonObject& f, std::string& e) {
    return ReadCostsDescription(f.Find("costs"), c.costs, e);
}
bool ReadValue(ItemValueComponentDescription& c, const JsonObject& f, std::string& e) {
    const JsonValue* value = f.Find("value");
    if (!value || value->IsNull())
        return true;
    const JsonObject* object = value->TryObject();
    if (!object)
        return Fail(e, "value", "an object");
    int resource = 0;
    if (!ReadInt(*object, "resourceItemDescription", resource, e) ||
        !ReadInt(*object, "count", c.value.count, e))
        return false;
    c.value.resourceItemDescription = DescriptionRef<ItemDescription>::ById(resource);
    return true;
}

bool ReadRewardlet(RewardletComponentDescription& c, const JsonObject& f, std::string& e) {
    return ReadString(f, "defaultRewardletRefence", c.defaultRewardletRefence, e) &&
           ReadObjects(
               f, "entries",
               [&](const JsonObject& object) {
                   RewardletComponentDescription::Entry entry;
                   if (!ReadString(object, "tag", entry.tag, e) ||
                       !ReadString(object, "rewardletReference", entry.rewardletReference, e))
                       return false;
                   c.entries.push_back(std::move(entry));
                   return true;
               },
               e);
}

bool ReadItemDescription(ItemDescription& d, const JsonObject& f, std::string& e) {
    return ReadItemDescriptionFields(d, f, e);
}

bool ReadInitialItems(InitialItemsDescription& d, const JsonObject& f, std::string& e) {
    if (!ReadInt(f, "id", d.id, e))
        return false;
    const bool references = ReadObjects(
        f, "initialItems",
        [&](const JsonObject& object) {
            const JsonValue* tag = object.Find("_t");
            const std::string* kind = tag ? tag->TryString() : nullptr;
            std::shared_ptr<ItemReferenceDescription> reference;
            if (kind && *kind == "ResourceItemReferenceDescription") {
                auto resource = std::make_shared<ResourceItemReferenceDescription>();
                if (!ReadInt(object, "count", resource->count, e))
                    return false;
                reference = resource;
            } else if (!kind || *kind == "ItemReferenceDescription") {
                reference = std::make_shared<ItemReferenceDescription>();
            } else {
                e = "unknown item reference class '" + *kind + "'";
                return false;
            }
            int id = 0;
            if (!ReadInt(object, "itemDescription", id, e))
                return false;
            reference->item = DescriptionRef<ItemDescription>::ById(id);
            d.initialItems.push_back(reference);
            return true;
        },
        e);
    return references &&
           ReadObjects(
               f, "randomItemsReferences",
               [&](const JsonObject& object) {
                   auto random = std::make_shared<RandomItemsReferenceDescription>();
                   std::vector<int> ids;
                   if (!ReadInts(object, "itemDescriptions", ids, e) ||
                       !ReadInt(object, "count", random->count, e))
                       return false;
                   for (int id : ids)
                       random->itemDescriptions.push_back(DescriptionRef<ItemDescription>::ById(id));
                   d.randomItemsReferences.push_back(random);
                   return true;
               },
               e);
}

}  // namespace

void ItemComponentDescriptionRegistry::Add(const std::string& name,
                                           std::function<std::shared_ptr<ItemComponentDescription>()> create,
                                           Reader reader) {
    ComponentClasses()[name] = ComponentClass{std::move(create), std::move(reader)};
}

std::shared_ptr<ItemComponentDescription> ItemComponentDescriptionRegistry::Read(const JsonObject& object,
                                                                                 std::string& error) {
    const JsonValue* tag = object.Find("_t");
    const std::string* name = tag ? tag->TryString() : nullptr;
    if (!name) {
        error = "a component description names no class (\"_t\")";
        return nullptr;
    }
    auto found = ComponentClasses().find(*name);
    if (found == ComponentClasses().end()) {
        // A component class registered with the reflection alone is read by its fields.
        std::shared_ptr<ItemComponentDescription> component(
            Halvorn::AssetManagement::Content::BalanceDataMapper::ReadTagged<ItemComponentDescription>(
                object, error));
        if (component)
            component->_t = *name;
        return component;
    }
    std::shared_ptr<ItemComponentDescription> component = found->second.create();
    component->_t = *name;
    if (!ReadInt(object, "id", component->id, error))
        return nullptr;
    if (found->second.reader && !found->second.reader(*component, object, error))
        return nullptr;
    return component;
}

bool ReadItemDescriptionFields(ItemDescription& d, const JsonObject& f, std::string& e) {
    if (!ReadInt(f, "id", d.id, e) || !ReadString(f, "displayName", d.displayName, e) ||
        !ReadString(f, "description", d.description, e) ||
        !ReadString(f, "uiAnalyticsName", d.uiAnalyticsName, e))
        return false;
    return ReadObjects(
        f, "componentDescriptions",
        [&](const JsonObject& object) {
            std::string componentError;
            std::shared_ptr<ItemComponentDescription> component =
                ItemComponentDescriptionRegistry::Read(object, componentError);
            if (component) {
                d.componentDescriptions.push_back(std::move(component));
                return true;
            }
            // A component of a kind this build does not know (or a damaged one) is left out, so one
            // bad entry does not take the whole item away; the rest of the item still reads.
            engine::Log::Error(
                "Item description " + std::to_string(d.id) + ": " + componentError + "; left out.",
                "ItemDescription");
            return true;
        },
        e);
}

void RegisterItemDataAssets() {
    static const bool registered = [] {
        using Halvorn::AssetManagement::DataAssetRegistry;
        using Components = ItemComponentDescriptionRegistry;
        DataAssetRegistry::Register<ItemDescription>("ItemDescription", &ReadItemDescription);
        DataAssetRegistry::Register<InitialItemsDescription>("InitialItemsDescription", &ReadInitialItems);
        Components::Register<StackableComponentDescription>("StackableComponentDescription", &ReadStack);
        Components::Register<CurrencyComponentDescription>("CurrencyComponentDescription", &ReadCurrency);
        Components::Register<SpriteIconComponentDescription>("SpriteIconComponentDescription",
                                                             &ReadSpriteIcon);
        Components::Register<ItemUndestroyableComponentDescription>("ItemUndestroyableComponentDescription");
        Components::Register<TextDescriptionComponentDescription>("TextDescriptionComponentDescription",
                                                                  &ReadText);
        Components::Register<ItemValueComponentDescription>("ItemValueComponentDescription", &ReadValue);
        Components::Register<ItemCostComponentDescription>("ItemCostComponentDescription", &ReadCost);
        Components::Register<PurchaseInfoComponentDescription>("PurchaseInfoComponentDescription");
        Components::Register<RewardletComponentDescription>("RewardletComponentDescription", &ReadRewardlet);
        RegisterBoardApiDataAssets();
        return true;
    }();
    (void)registered;
}
