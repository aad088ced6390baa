/*
 * Creates the live components for the item component descriptions and answers the level questions
 * that merging depends on. A family is an ordered list whose positions are the levels, and
 * HasLevel decides whether a level exists; the id lookups, the next-level calls and IsMergeable
 * all rest on it. A live mergeable item takes the family from its description, finds its own level
 * there by id and looks one level up without leaving that family. A missing answer comes back as
 * level 0 or as the empty item. A recharge keeps its own duration and saves it beside its timer.
 */
#include "state/board_api/BoardComponentDescriptions.h"

#include <algorithm>

#include "foundation/util/Exceptions.h"
#include "state/costs/BalanceData.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/outcomes/OutcomeFactory.h"

// Each call makes a new component, so two items of one description keep separate timers and
// amounts.
std::shared_ptr<ItemComponent> RechargeableComponentDescription::CreateItemComponent() const {
    return std::make_shared<RechargeableComponent>(this);
}
std::shared_ptr<ItemComponent> MergeableItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<MergeableItemComponent>(this);
}
std::shared_ptr<ItemComponent> ConsumableItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<ConsumableItemComponent>(this);
}
std::shared_ptr<ItemComponent> SelectableItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<SelectableItemComponent>(this);
}

// The duration is copied so that this component can later run with a value of its own. The
// parameter hides the member function description(), hence the this->; when that function gives
// null, the duration stays 0.
RechargeableComponent::RechargeableComponent(const ItemComponentDescription* description)
    : ItemComponentOf(description) {
    if (const RechargeableComponentDescription* typed = this->description())
        rechargeDuration = typed->rechargeDuration;
}

// A component without an item, or an item without a stack, counts as not full.
bool RechargeableComponent::IsFullyCharged() const {
    const StackableComponent* stack = item ? item->stackableComponent() : nullptr;
    return stack && stack->IsAtMaxCount();
}

std::unique_ptr<Halvorn::Serialization::INode> RechargeableComponent::ToNode() const {
    auto node = std::make_unique<RechargeableComponentNode>();
    node->appointment = appointment->ToAppointmentNode();
    node->amountToRecharge = amountToRecharge;
    node->rechargeDuration = rechargeDuration;
    return node;
}

void RechargeableComponent::FromNode(const Halvorn::Serialization::INode& node) {
    // The kind is checked before anything is assigned, so a wrong record throws and leaves the
    // component as it was.
    const auto* typed = dynamic_cast<const RechargeableComponentNode*>(&node);
    if (!typed)
        throw Halvorn::InvalidCastException("The record of a recharge must be a RechargeableComponentNode.");
    // A record without a timer keeps the present one, while the amount and duration below are
    // still taken.
    if (typed->appointment)
        appointment->FromNode(*typed->appointment);
    amountToRecharge = typed->amountToRecharge;
    rechargeDuration = typed->rechargeDuration;
    // A running recharge lasts what the component says, whatever the saved timer holds. An idle
    // timer keeps its record as it is (its next start sets the duration), so a profile read and
    // written again is unchanged.
    if (appointment->HasStarted())
        appointment->duration = rechargeDuration;
}

// Matches by id when the description has one, so a sibling held only by id still counts; with id 0
// the addresses are compared instead. The first match wins, so an item listed twice has its lower
// level.
int MergeableFamilyItemDescription::GetMergeableItemLevel(const ItemDescription* itemDescription) const {
    if (!itemDescription)
        return 0;
    for (std::size_t i = 0; i < siblingItems.size(); ++i) {
        const DescriptionRef<ItemDescription>& sibling = siblingItems[i];
        // A member named by id is known by its id before it is looked up.
        const bool same =
            itemDescription->id != 0 ? sibling.id() == itemDescription->id : sibling.get() == itemDescription;
        if (same)
            return static_cast<int>(i) + 1;
    }
    return 0;
}
namespace {
constexpr int kEmptyId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
}

const ItemDescription* MergeableFamilyItemDescription::emptyItemDescription() {
    return FindBalanceData<ItemDescription>(kEmptyId);
}

// Takes each family's size off the level until the rest fits in the current family. With families
// of 5 and 4 items, level 7 becomes 2 in the second family and exists; level 10 becomes 5, then 1
// at the empty end family, and does not. Level 0 or below skips the loop and fails at the last
// line.
bool MergeableFamilyItemDescription::HasLevel(int level, bool includeNextFamily) const {
    const MergeableFamilyItemDescription* family = this;
    bool goOn = includeNextFamily;
    while (family->siblingCount() < level) {
        // A family without items makes no progress: only the chain's end may be one.
        if (!goOn || family->siblingCount() == 0)
            return false;
        level -= family->siblingCount();
        family = family->next();
        if (!family)
            return false;
        // Reaching the end family clears the flag, so the next pass returns false instead of
        // stepping past it.
        goOn = family->Id() != ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID;
    }
    return level > 0;
}

int MergeableFamilyItemDescription::GetMergeableItemLevel(int itemDescriptionId) const {
    for (int index = 0; index < siblingCount(); ++index)
        if (siblingItems[static_cast<std::size_t>(index)].id() == itemDescriptionId)
            return index + 1;
    return 0;
}

int MergeableFamilyItemDescription::GetMergeableItemLevel(const ItemDescription& description) const {
    return GetMergeableItemLevel(description.Id());
}

int MergeableFamilyItemDescription::GetMergeableItemLevel(const BaseItem& item) const {
    return item.itemDescription() ? GetMergeableItemLevel(*item.itemDescription()) : 0;
}

// Repeats the walk of HasLevel but keeps the family it ends in, so that the id can be read there.
// Level 7 over families of 5 and 4 items becomes 2 and gives the second item of the second family.
int MergeableFamilyItemDescription::GetItemDescriptionId(int level, bool includeNextFamily) const {
    if (HasLevel(level, false))
        return siblingItems[static_cast<std::size_t>(level - 1)].id();
    if (!includeNextFamily)
        return kEmptyId;
    const MergeableFamilyItemDescription* family = this;
    // The first test proves that the level exists further on, so the subtraction leaves at least
    // 1; the second stops the walk at the family that holds it.
    while (family->HasLevel(level, true) && !family->HasLevel(level, false)) {
        level -= family->siblingCount();
        family = family->next();
        if (!family)
            return kEmptyId;
    }
    // Guards the index below: a level that exists nowhere, 0 and negatives included, ends the loop
    // at once and must not reach level - 1.
    if (!family->HasLevel(level, true))
        return kEmptyId;
    return family->siblingItems[static_cast<std::size_t>(level - 1)].id();
}

const ItemDescription* MergeableFamilyItemDescription::GetItemDescription(int level,
                                                                          bool includeNextFamily) const {
    return FindBalanceData<ItemDescription>(GetItemDescriptionId(level, includeNextFamily));
}

int MergeableFamilyItemDescription::GetNextLevelItemDescriptionId(int itemDescriptionId,
                                                                  bool includeNextFamily) const {
    const int level = GetMergeableItemLevel(itemDescriptionId);
    // Without the test for 0, an id outside the family would ask for level 0 + 1 and get the
    // family's first item.
    return level == 0 ? kEmptyId : GetItemDescriptionId(level + 1, includeNextFamily);
}

int MergeableFamilyItemDescription::GetNextLevelItemDescriptionId(const ItemDescription& description,
                                                                  bool includeNextFamily) const {
    return GetNextLevelItemDescriptionId(description.Id(), includeNextFamily);
}

int MergeableFamilyItemDescription::GetNextLevelItemDescriptionId(const BaseItem& item,
                                                                  bool includeNextFamily) const {
    return item.itemDescription() ? GetNextLevelItemDescriptionId(*item.itemDescription(), includeNextFamily)
                                  : kEmptyId;
}

const ItemDescription* MergeableFamilyItemDescription::GetNextLevelItemDescription(
    int itemDescriptionId, bool includeNextFamily) const {
    const int level = GetMergeableItemLevel(itemDescriptionId);
    return level == 0 ? emptyItemDescription() : GetItemDescription(level + 1, includeNextFamily);
}

const ItemDescription* MergeableFamilyItemDescription::GetNextLevelItemDescription(
    const ItemDescription& description, bool includeNextFamily) const {
    return GetNextLevelItemDescription(description.Id(), includeNextFamily);
}

const ItemDescription* MergeableFamilyItemDescription::GetNextLevelItemDescription(
    const BaseItem& item, bool includeNextFamily) const {
    return item.itemDescription() ? GetNextLevelItemDescription(*item.itemDescription(), includeNextFamily)
                                  : emptyItemDescription();
}

bool MergeableFamilyItemDescription::Contains(const ItemDescription& description) const {
    return GetMergeableItemLevel(description.Id()) != 0;
}

// Levels may be added in any order, since the list grows to fit. Adding level 3 to an empty family
// makes three places, and the first two count as levels even before they are filled. Adding a
// level again replaces its entry; a level below 1 is ignored.
void MergeableFamilyItemDescription::AddSibling(const ItemDescription* description, int level) {
    if (level < 1)
        return;
    if (siblingCount() < level)
        siblingItems.resize(static_cast<std::size_t>(level));
    siblingItems[static_cast<std::size_t>(level - 1)] = description;
}

// HasMergeableId uses std::binary_search, which needs ascending order, so a list changed
// afterwards must be sorted again.
void MergeableItemComponentDescription::SortMergeableItemIds() {
    if (mergeableItemIds)
        std::sort(mergeableItemIds->begin(), mergeableItemIds->end());
}

MergeableItemComponent::MergeableItemComponent(const ItemComponentDescription* description)
    : ItemComponentOf(description) {
    const auto* typed = this->description();
    // An empty list sets the flag too. It is set at creation, so a list given to the description
    // later does not change it.
    canBeMergeWithDifferentItem = typed && typed->mergeableItemIds.has_value();
}

int MergeableItemComponent::ownId() const {
    return item && item->itemDescription() ? item->itemDescription()->Id() : 0;
}

int MergeableItemComponent::GetLevel() const {
    const auto* typed = description();
    const MergeableFamilyItemDescription* family = typed ? typed->familyItem.get() : nullptr;
    return family ? family->GetMergeableItemLevel(ownId()) : 0;
}

int MergeableItemComponent::GetNextLevelId() const {
    const auto* typed = description();
    const MergeableFamilyItemDescription* family = typed ? typed->familyItem.get() : nullptr;
    return family ? family->GetNextLevelItemDescriptionId(ownId(), false) : kEmptyId;
}

// Also true without a family or for an item outside it, since GetNextLevelId() gives the empty id
// for both.
bool MergeableItemComponent::isMaxLevel() const {
    return GetNextLevelId() == kEmptyId;
}

bool MergeableItemComponent::HasMergeableId(int itemToMergeId) const {
    const auto* typed = description();
    return canBeMergeWithDifferentItem && typed && typed->mergeableItemIds &&
           std::binary_search(typed->mergeableItemIds->begin(), typed->mergeableItemIds->end(),
                              itemToMergeId);
}

// Needs a permitted partner and a higher level in the same family. A self-mergeable item at level
// 5 of 5 accepts its own id as partner, but HasLevel(6, false) is false, so the merge is refused.
bool MergeableItemComponent::IsMergeable(int itemToMergeId) const {
    const auto* typed = description();
    const MergeableFamilyItemDescription* family = typed ? typed->familyItem.get() : nullptr;
    if (!family)
        return false;
    const bool partner = (typed->selfMergeable && itemToMergeId == ownId()) || HasMergeableId(itemToMergeId);
    return partner && family->HasLevel(GetLevel() + 1, false);
}

bool ConsumableItemComponent::CreateOutcome(std::vector<int>& items) const {
    // Cleared first, so a reused vector does not keep ids from an earlier roll when there are no
    // outcomes.
    items.clear();
    const auto* typed = description();
    if (!typed || typed->outcomes.empty())
        return false;
    return OutcomeFactory::TryGetItems(typed->outcomes, items);
}

bool MergeableItemComponent::CreateOutcome(std::vector<int>& items) const {
    items.clear();
    const auto* typed = description();
    if (!typed || typed->outcomes.empty())
        return false;
    return OutcomeFactory::TryGetItems(typed->outcomes, items);
}
