/*
 * Holds the player's items in two structures, an insertion-ordered list and a map from description
 * id to items, which StoreItem, Remove and ForgetItems keep in step. Each stored item also records
 * which user holds it and under which id, so membership is checked without a search. The adding
 * and removing methods build on these and raise the events, while FromNode fills the model from a
 * save record, resolving each description through the database.
 */
#include "state/user/LocalUser.h"

#include <algorithm>

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/util/Exceptions.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/ItemUnits.h"
#include "state/items/components/StackableComponent.h"
#include "state/meta_api/IPlayerLevelItem.h"
#include "state/requirements/IRequirementContext.h"
#include "state/user/LocalUserNode.h"

namespace {
// Lets FindItems return a reference even for an id that has no items.
const std::vector<LocalUser::ItemPtr> kNoItems;

// Items without a description are filed under id 0.
int DescriptionIdOf(const BaseItem& item) {
    return item.itemDescription() ? item.itemDescription()->Id() : 0;
}
}  // namespace

LocalUser::LocalUser(Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase,
                     IValidationService* validationService, IRequirementContext* requirementContext)
    : descriptionDatabase(descriptionDatabase),
      validationService(validationService),
      requirementContext(requirementContext) {
    // The context receives a user that holds no items yet; they arrive later through FromNode or
    // the adding methods.
    if (requirementContext)
        requirementContext->SetUser(this);
}

LocalUser::~LocalUser() {
    ForgetItems();
}

// The back pointers must be cleared because items are shared and may live on. A leftover one would
// let an item pass the guard in Remove although it is in neither structure, and the erase there
// would get an end iterator.
void LocalUser::ForgetItems() {
    for (const auto& item : items_) item->storedIn_ = nullptr;
    items_.clear();
    itemsById_.clear();
}

// A key in the map means at least one item, since Remove drops a set once it is empty.
bool LocalUser::HasItem(int itemDescriptionId) const {
    return itemsById_.count(itemDescriptionId) != 0;
}

LocalUser::ItemPtr LocalUser::FindItem(int itemDescriptionId) const {
    auto it = itemsById_.find(itemDescriptionId);
    return it == itemsById_.end() || it->second.empty() ? nullptr : it->second.front();
}

bool LocalUser::TryFindItem(int itemDescriptionId, ItemPtr& item) const {
    item = FindItem(itemDescriptionId);
    return item != nullptr;
}

const std::vector<LocalUser::ItemPtr>& LocalUser::FindItems(int itemDescriptionId) const {
    auto it = itemsById_.find(itemDescriptionId);
    return it == itemsById_.end() ? kNoItems : it->second;
}

int LocalUser::GetItemCount(const ItemDescription& description) const {
    if (ItemUnits::IsStackable(description)) {
        ItemPtr held = FindItem(description.Id());
        return held ? held->GetCount() : 0;
    }
    const auto& held = FindItems(description.Id());
    return static_cast<int>(std::count_if(held.begin(), held.end(), [&](const ItemPtr& item) {
        return item->itemDescription() == &description;
    }));
}

int LocalUser::GetLevel() const {
    for (const auto& item : items_)
        if (auto* levelItem = dynamic_cast<const IPlayerLevelItem*>(item.get()))
            return levelItem->level();
    return 0;
}

// Raises no event so that callers can finish the item first: AddItem fills a new stack before
// announcing it, and listeners see the final count.
LocalUser::ItemPtr LocalUser::CreateItem(const ItemDescription& description) {
    ItemPtr item = description.CreateItem();
    item->owner = this;
    StoreItem(description.Id(), item);
    return item;
}

void LocalUser::CreateItem(const ItemPtr& item) {
    if (!item)
        return;
    // Called for its side effect: the item must have its uid before it is stored and announced.
    item->uid();
    item->owner = this;
    StoreItem(DescriptionIdOf(*item), item);
    AddItemEvent.Invoke(item, 1);
}

LocalUser::ItemPtr LocalUser::FindOrCreateItem(const ItemDescription& description) {
    if (ItemPtr held = FindItem(description.Id()))
        return held;
    ItemPtr item = CreateItem(description);
    AddItemEvent.Invoke(item, 1);
    return item;
}

std::vector<LocalUser::ItemPtr> LocalUser::AddItem(const ItemDescription& description, int count,
                                                   bool ignoreLimit) {
    // For a stackable description this ends up with one item whatever the count. Otherwise a count
    // of 3 gives three items and three events, and a count of 0 or less gives an empty list.
    std::vector<ItemPtr> touched;
    if (ItemUnits::IsStackable(description)) {
        ItemPtr item = FindItem(description.Id());
        if (item) {
            if (StackableComponent* stack = item->stackableComponent())
                stack->AddCount(count, ignoreLimit);
        } else {
            item = CreateItem(description);
            ItemUnits::FillNewStack(*item, count, ignoreLimit);
        }
        // Carries the requested count, also where the limit clamped the stack.
        AddItemEvent.Invoke(item, count);
        touched.push_back(item);
        return touched;
    }
    for (int i = 0; i < count; ++i) {
        ItemPtr item = CreateItem(description);
        touched.push_back(item);
        AddItemEvent.Invoke(item, 1);
    }
    return touched;
}

void LocalUser::AddItem(const ItemPtr& item, int count, bool ignoreLimit) {
    if (!item)
        return;
    if (StackableComponent* stack = item->stackableComponent())
        stack->AddCount(count, ignoreLimit);
    // The stack has grown by now, held or not. An item that is not held falls through to
    // CreateItem, whose event reports 1 rather than the count.
    if (HoldsUid(item->uid())) {
        AddItemEvent.Invoke(item, count);
        return;
    }
    CreateItem(item);
}

void LocalUser::AddItem(const ItemPtr& item, bool ignoreLimit) {
    if (!item)
        return;
    const int id = DescriptionIdOf(*item);
    ItemPtr held = FindItem(id);
    // The held stack absorbs the units and the given item is not stored, so callers should go on
    // with the held one.
    if (held && held->stackableComponent()) {
        const int units = item->GetCount();
        held->stackableComponent()->AddCount(units, ignoreLimit);
        AddItemEvent.Invoke(held, units);
        return;
    }
    item->owner = this;
    StoreItem(id, item);
    AddItemEvent.Invoke(item, 1);
}

LocalUser::ItemPtr LocalUser::AddItem(const ItemNode& itemNode) {
    const ItemDescription& description = RequireItemDescription(itemNode.id);
    std::vector<ItemPtr> touched = AddItem(description, ItemNodeExtensions::GetCount(itemNode), false);
    // Happens for a non-stackable description when the record's count is 0 or less.
    if (touched.empty())
        return nullptr;
    // A stack has already merged the record's units with those held before: 10 held and 5 in the
    // record make 15. Only a non-stackable item goes on to read the record itself, and only the
    // first one created.
    if (!ItemUnits::IsStackable(description))
        touched.front()->ReadItemNode(itemNode);
    return touched.front();
}

bool LocalUser::TrySubtractItem(const ItemPtr& item, int count, bool ignoreLimit) {
    // Membership is judged by uid here, not by the item's back pointer as in Remove.
    if (!item || !HoldsUid(item->uid()))
        return false;
    if (StackableComponent* stack = item->stackableComponent())
        stack->RemoveCount(count, ignoreLimit);
    SubtractItemEvent.Invoke(item, count);
    return true;
}

bool LocalUser::TryRemoveItem(const ItemDescription& description, int removeCount, bool ignoreLimit) {
    if (ItemUnits::IsStackable(description)) {
        ItemPtr item = FindItem(description.Id());
        StackableComponent* stack = item ? item->stackableComponent() : nullptr;
        // The shortage check comes before any change, so a refused removal leaves the stack as it
        // was and raises no event.
        if (!stack || stack->count() < removeCount)
            return false;
        stack->RemoveCount(removeCount, ignoreLimit);
        SubtractItemEvent.Invoke(item, removeCount);
        // Taking 25 from a stack of 25 leaves 0: a permanent description keeps its empty item, any
        // other leaves the model and frees its uid. The event has gone out by then, so listeners
        // still find the item held, with its lowered count.
        if (stack->count() == 0 && !ItemUnits::IsPermanent(description)) {
            Remove(item);
            UniqueIdCreator::UnregisterId(item->peekUid());
        }
        return true;
    }
    // A copy is needed because Remove erases from the very vector FindItems refers to and drops it
    // once empty. The copy also keeps each item alive until its uid is released. With 3 held and 2
    // asked for, the two stored first go.
    const std::vector<ItemPtr> snapshot = FindItems(description.Id());
    // A count of 0 or less is always enough here and removes nothing.
    const bool enough = static_cast<int>(snapshot.size()) >= removeCount;
    if (enough && removeCount > 0) {
        for (int i = 0; i < removeCount; ++i) {
            const ItemPtr& item = snapshot[i];
            SubtractItemEvent.Invoke(item, 1);
            Remove(item);
            UniqueIdCreator::UnregisterId(item->peekUid());
        }
    }
    return enough;
}

// Unlike the removal by description, the event comes last, so listeners no longer find the item in
// the model.
bool LocalUser::TryRemoveItem(const ItemPtr& item) {
    if (!item || !Remove(item))
        return false;
    UniqueIdCreator::UnregisterId(item->peekUid());
    SubtractItemEvent.Invoke(item, 1);
    return true;
}

// Pass a handle of your own, not an element of items() or FindItems(), because the erase shifts
// what such a reference denotes. The back pointer check guarantees that the item is in both
// structures, which is why the searches below go unchecked.
bool LocalUser::Remove(const ItemPtr& item) {
    if (!item || item->storedIn_ != this)
        return false;
    items_.erase(std::find(items_.begin(), items_.end(), item));
    // Looks under the id the item was filed with, because StoreItem takes that id from its caller
    // and does not compare it with the description.
    const auto byId = itemsById_.find(item->storedUnder_);
    auto& set = byId->second;
    set.erase(std::find(set.begin(), set.end(), item));
    if (set.empty())
        itemsById_.erase(byId);
    item->storedIn_ = nullptr;
    return true;
}

// Sets no owner and raises no event; callers do both where needed. An item held by another user
// should be removed there first, since storing it here overwrites its only filing.
void LocalUser::StoreItem(int itemDescriptionId, const ItemPtr& item) {
    // The filing on the item makes storing constant-time: building the model from a save stays linear in its
    // items.
    if (!item || item->storedIn_ == this)
        return;
    item->storedIn_ = this;
    item->storedUnder_ = itemDescriptionId;
    itemsById_[itemDescriptionId].push_back(item);
    items_.push_back(item);
}

std::unique_ptr<Halvorn::Serialization::INode> LocalUser::ToNode() const {
    auto node = std::make_unique<LocalUserNode>();
    // Empty strings are written as absent, and FromNode reads absent ones back as empty, except
    // analyticsId, which then takes the userId.
    auto optional = [](const std::string& value) -> std::optional<std::string> {
        if (value.empty())
            return std::nullopt;
        return value;
    };
    node->userId = optional(userId);
    node->analyticsId = optional(analyticsId);
    node->gameCenterId = optional(gameCenterId);
    node->googleId = optional(googleId);
    node->appleSignInId = optional(appleSignInId);
    node->friendCode = optional(friendCode);
    node->secret = optional(secret);
    node->gameVersion = optional(gameVersion);
    node->debugTimeOffset = timeOffset;
    for (const auto& item : items_) node->items.push_back(item->WriteItemNode());
    return node;
}

void LocalUser::FromNode(const Halvorn::Serialization::INode& node) {
    // Runs before the node's type is checked, so a call that throws for a wrong node has already
    // reset the ids.
    UniqueIdCreator::Reset();
    const auto* userNode = dynamic_cast<const LocalUserNode*>(&node);
    if (!userNode)
        throw Halvorn::InvalidCastException("The node is not a LocalUserNode.");
    userId = userNode->userId.value_or("");
    // Falls back to userId only when the field is absent; a stored empty string stays empty.
    analyticsId = userNode->analyticsId.has_value() ? *userNode->analyticsId : userId;
    gameCenterId = userNode->gameCenterId.value_or("");
    googleId = userNode->googleId.value_or("");
    appleSignInId = userNode->appleSignInId.value_or("");
    friendCode = userNode->friendCode.value_or("");
    secret = userNode->secret.value_or("");
    gameVersion = userNode->gameVersion.value_or("");
    timeOffset = userNode->debugTimeOffset;
    ForgetItems();
    items_.reserve(userNode->items.size());
    for (const auto& record : userNode->items) {
        if (!record)
            continue;
        // Throws on an unknown id partway through the list. The identities and the items of
        // earlier records are then already in place, so discard the user after a failure.
        const ItemDescription& description = RequireItemDescription(record->id);
        ItemPtr item = description.CreateItem();
        item->owner = this;
        // The item reads its record before it is stored, and loading raises no AddItemEvent.
        item->ReadItemNode(*record);
        StoreItem(record->id, item);
    }
}

// A null database counts as an unknown id and throws as well, so callers can use the reference
// without a check.
const ItemDescription& LocalUser::RequireItemDescription(int itemDescriptionId) const {
    const ItemDescription* description =
        descriptionDatabase ? descriptionDatabase->FindDescription<ItemDescription>(itemDescriptionId)
                            : nullptr;
    if (!description)
        throw Halvorn::InvalidOperationException("No item description with id " +
                                                 std::to_string(itemDescriptionId) + ".");
    return *description;
}

// Walks every held item, so the cost grows with the inventory. It uses peekUid because uid() can
// give an item a new id.
bool LocalUser::HoldsUid(int uid) const {
    return std::any_of(items_.begin(), items_.end(),
                       [uid](const ItemPtr& item) { return item->peekUid() == uid; });
}
