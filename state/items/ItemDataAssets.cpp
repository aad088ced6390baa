/*
 * Teaches the data asset system to read items, their components and the initial item list from
 * JSON. Registration runs once and ties class and field names to members; the reader functions
 * cover what plain reflection does not, namely component lists and untagged references. The two
 * kinds of list treat bad entries differently: a bad component is logged and skipped, while a bad
 * initial item makes its callback report failure.
 */
#include "state/items/ItemDataAssets.h"

#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "foundation/assets/DataAssetFields.h"
#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/assets/content/BalanceDataMapper.h"
#include "foundation/json/JsonValue.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/board_api/BoardDataAssets.h"
#include "state/context/EmbeddedClassRegistry.h"
#include "state/costs/CostDataAssets.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/items/components/ItemValueComponentDescription.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/items/references/InitialItemsDescription.h"
#include "state/meta_api/MetaComponentDescriptions.h"
#include "state/meta_api/RewardRegistration.h"

using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

using namespace Halvorn::AssetManagement::DataAssetFields;

namespace {

// An item description: its components one by one (a damaged one left out), then
// every reflected field of its class.
bool ReadItemDescription(ItemDescription& d, const JsonObject& f, std::string& e) {
    // Forwards to the public function, so other readers can load the same item fields while the
    // registry gets a function with the signature it needs.
    return ReadItemDescriptionFields(d, f, e);
}

// The initial items: an entry without a tag is a plain item reference.
bool ReadInitialItems(InitialItemsDescription& d, const JsonObject& f, std::string& e) {
    using Halvorn::AssetManagement::Content::BalanceDataMapper;
    // The id is read first, and a failure here ends the read before either list is touched.
    if (!ReadInt(f, "id", d.id, e))
        return false;
    const bool references = ReadObjects(
        f, "initialItems",
        [&](const JsonObject& object) {
            std::shared_ptr<IItemReferenceDescription> reference;
            // The tag picks the class to create, so an entry that carries a count can name
            // ResourceItemReferenceDescription. Without a tag there is nothing to choose by, and
            // the plain class is created directly.
            if (object.Find("_t")) {
                reference = BalanceDataMapper::ReadTagged<IItemReferenceDescription>(object, e);
            } else {
                reference = std::make_shared<ItemReferenceDescription>();
                // A partly filled reference is dropped, so both branches signal failure in the
                // same way, with a null pointer.
                if (!BalanceDataMapper::ReadFields(*reference, object, e))
                    reference = nullptr;
            }
            // Unlike a bad component, a bad reference is not skipped: the callback returns false
            // and the error text stays in e.
            if (!reference)
                return false;
            d.initialItems.push_back(std::move(reference));
            return true;
        },
        e);
    // The second list is read only if the first one succeeded, so the first error is not
    // overwritten by a later one.
    return references && ReadObjects(
                             f, "randomItemsReferences",
                             [&](const JsonObject& object) {
                                 // These entries have one fixed class, so no tag is looked up.
                                 auto random = std::make_shared<RandomItemsReferenceDescription>();
                                 if (!BalanceDataMapper::ReadFields(*random, object, e))
                                     return false;
                                 d.randomItemsReferences.push_back(std::move(random));
                                 return true;
                             },
                             e);
}

}  // namespace

// Reads one component of whatever class its tag names. On failure it returns null with the reason
// in error, and the caller decides whether that is fatal.
std::shared_ptr<ItemComponentDescription> ItemComponentDescriptionRegistry::Read(const JsonObject& object,
                                                                                 std::string& error) {
    std::shared_ptr<ItemComponentDescription> component =
        EmbeddedClassRegistry<ItemComponentDescription>::Read(object, error);
    // The tag is copied by hand because the reflected base fields registered below include only
    // id.
    if (component)
        component->_t = object.Find("_t")->AsString();
    return component;
}

// Fills the plain fields first and the components second. The order matters for the log message
// below, which names the item by d.id. A failure in the plain fields fails the whole item, whereas
// a failure in a component does not.
bool ReadItemDescriptionFields(ItemDescription& d, const JsonObject& f, std::string& e) {
    if (!Halvorn::AssetManagement::Content::BalanceDataMapper::ReadFields(d, f, e))
        return false;
    return ReadObjects(
        f, "componentDescriptions",
        [&](const JsonObject& object) {
            // Kept apart from e, because a skipped component must not leave an error text behind
            // for an item that reads successfully.
            std::string componentError;
            std::shared_ptr<ItemComponentDescription> component =
                ItemComponentDescriptionRegistry::Read(object, componentError);
            if (component) {
                // The partner ids are searched by halves, so an unsorted list would miss some.
                if (auto* mergeable = dynamic_cast<MergeableItemComponentDescription*>(component.get()))
                    mergeable->SortMergeableItemIds();
                // Components are appended in data order, and this order later decides the order of
                // the live components and which one a first-match lookup finds.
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

// Can be called from several places: the initialiser of the local static runs on the first call
// only, and later calls do nothing.
void RegisterItemDataAssets() {
    static const bool registered = [] {
        using Halvorn::AssetManagement::DataAssetRegistry;
        // Costs, rewards and board classes are registered by their own functions from inside this
        // one, so a single call covers what items refer to. None of them may call back into this
        // function, since re-entering the initialiser of a local static is undefined behaviour.
        RegisterCostDataAssets();
        // The components are read by ReadItemDescription, so the list is no reflected field.
        engine::Reflect<ItemDescription>("ItemDescription")
            .Field("id", &ItemDescription::id)
            .Field("displayName", &ItemDescription::displayName)
            .Field("description", &ItemDescription::description)
            .Field("uiAnalyticsName", &ItemDescription::uiAnalyticsName);
        DataAssetRegistry::SetReaderOfDerived<ItemDescription>(&ReadItemDescription);
        // Uses a reader function instead of reflected fields because entries of initialItems may
        // come without a tag.
        DataAssetRegistry::Register<InitialItemsDescription>("InitialItemsDescription", &ReadInitialItems);
        // The quoted name is the key in the data and need not equal the member's name: here
        // itemDescription fills item. Renaming a member must leave the string as it is, or
        // existing data would no longer match.
        engine::Reflect<ItemReferenceDescription>("ItemReferenceDescription")
            .Field("itemDescription", &ItemReferenceDescription::item);
        // Base adds the parent's fields, so an entry of this class carries itemDescription as well
        // as count.
        engine::Reflect<ResourceItemReferenceDescription>("ResourceItemReferenceDescription")
            .Base<ItemReferenceDescription>()
            .Field("count", &ResourceItemReferenceDescription::count);
        engine::Reflect<RandomItemsReferenceDescription>("RandomItemsReferenceDescription")
            .Field("itemDescriptions", &RandomItemsReferenceDescription::itemDescriptions)
            .Field("count", &RandomItemsReferenceDescription::count);

        // Registers the id once for the component classes below, which take it over through Base;
        // saved component records are matched by this id.
        engine::Reflect<ItemComponentDescription>("ItemComponentDescription")
            .Field("id", &ItemComponentDescription::id);
        engine::Reflect<StackableComponentDescription>("StackableComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("maxCount", &StackableComponentDescription::maxCount)
            .Field("permanent", &StackableComponentDescription::permanent);
        engine::Reflect<CurrencyComponentDescription>("CurrencyComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("notEnoughMessage", &CurrencyComponentDescription::notEnoughMessage);
        engine::Reflect<SpriteIconComponentDescription>("SpriteIconComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("spriteReference", &SpriteIconComponentDescription::spriteReference);
        // Adds no field of its own, so besides the id only the component's presence carries
        // information.
        engine::Reflect<ItemUndestroyableComponentDescription>("ItemUndestroyableComponentDescription")
            .Base<ItemComponentDescription>();
        engine::Reflect<TextDescriptionComponentDescription>("TextDescriptionComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("description", &TextDescriptionComponentDescription::description);
        RegisterRewardDataAssets();
        engine::Reflect<ItemValueComponentDescription>("ItemValueComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("value", &ItemValueComponentDescription::value);
        engine::Reflect<ItemCostComponentDescription>("ItemCostComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("costs", &ItemCostComponentDescription::costs);
        engine::Reflect<PurchaseInfoComponentDescription>("PurchaseInfoComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("purchaseUIEventParameters", &PurchaseInfoComponentDescription::purchaseUIEventParameters);
        // The nested entry type has its own registration under a dotted name, and the entries
        // field of the class below is a list of it.
        engine::Reflect<RewardletComponentDescription::Entry>("RewardletComponentDescription.Entry")
            .Field("tag", &RewardletComponentDescription::Entry::tag)
            .Field("rewardletReference", &RewardletComponentDescription::Entry::rewardletReference);
        engine::Reflect<RewardletComponentDescription>("RewardletComponentDescription")
            .Base<ItemComponentDescription>()
            .Field("defaultRewardletRefence", &RewardletComponentDescription::defaultRewardletRefence)
            .Field("entries", &RewardletComponentDescription::entries);
        RegisterBoardApiDataAssets();
        // The value itself is never used; it only gives the static something to be initialised
        // with.
        return true;
    }();
    (void)registered;
}
