/*
 * Describes the board's save records and balance-data classes to the reflection layer by pairing
 * text names with member pointers. One entry point covers saves and the other balance data; each
 * first runs the registrations its own types build on. Both go through RegisterLayoutRecords,
 * because BoardNode and SlotNode serve as the saved grid and as the layout inside a description.
 * Every function does its work once, so the entry points can be called repeatedly and in either
 * order.
 */
#include "board/model/BoardRegistration.h"

#include "board/inventory/InventoryRegistration.h"
#include "board/model/BoardItemDescription.h"
#include "board/model/BoardItemNode.h"
#include "board/model/OrderRewardNode.h"
#include "board/model/RewardedMergeables.h"
#include "board/model/SlotFilter.h"
#include "board/model/SlotNode.h"
#include "board/producers/ProducerRegistration.h"
#include "board/rewards/BoardRewardDescriptions.h"
#include "engine/reflection/Reflect.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"

namespace {

// The records are also the layout's balance data, so both registrations make sure of them.
void RegisterLayoutRecords() {
    // The lambda initialises a static local, so its body runs on the first call only. The language
    // also makes a second thread wait until that first run ends.
    static const bool registered = [] {
        Halvorn::Serialization::RegisterNodeTypes();
        // The quoted names are separate from the C++ members. Renaming a member is harmless to
        // stored data, while changing a string changes the name the field is registered under.
        engine::Reflect<SlotNode>("SlotNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("xPosition", &SlotNode::xPosition)
            .Field("yPosition", &SlotNode::yPosition)
            .Field("itemDescriptionId", &SlotNode::itemDescriptionId)
            .Field("itemUid", &SlotNode::itemUid)
            .Field("isLocked", &SlotNode::isLocked)
            .Field("isHidden", &SlotNode::isHidden);
        // Each entry of `slots` is a SlotNode, which is why the two records are registered
        // together.
        engine::Reflect<BoardNode>("BoardNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("slots", &BoardNode::slots)
            .Field("rows", &BoardNode::rows)
            .Field("columns", &BoardNode::columns);
        return true;
    }();
    (void)registered;
}

}  // namespace

void RegisterBoardRecordTypes() {
    static const bool registered = [] {
        // Goes first because BoardItemNode below names ItemNode as its base.
        RegisterItemRecordTypes();
        RegisterLayoutRecords();
        RegisterInventoryRecordTypes();
        RegisterProducerRecordTypes();
        // The `type` field of RewardedMergeableNode is a RewardType, so the enum's member names
        // are registered ahead of that record.
        engine::ReflectEnumMembers<RewardType>("RewardType");
        engine::Reflect<OrderRewardNode>("OrderRewardNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("id", &OrderRewardNode::id)
            .Field("count", &OrderRewardNode::count);
        engine::Reflect<RewardedMergeableNode>("RewardedMergeableNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("itemId", &RewardedMergeableNode::itemId)
            .Field("count", &RewardedMergeableNode::count)
            .Field("type", &RewardedMergeableNode::type);
        engine::Reflect<RewardedMergeablesNode>("RewardedMergeablesNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("mergeableRewards", &RewardedMergeablesNode::mergeableRewards);
        // Two names differ from those in BoardItem: completedUniqueOrders holds its
        // completedUniqueOrderIds, and orderRewardNodes its orderRewards. A new saved value needs
        // a member in BoardItemNode, a line here, and a copy in both directions in BoardItem.
        engine::Reflect<BoardItemNode>("BoardItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("boardNode", &BoardItemNode::boardNode)
            .Field("orderRewardNodes", &BoardItemNode::orderRewardNodes)
            .Field("completedUniqueOrders", &BoardItemNode::completedUniqueOrders)
            .Field("regularOrderCapacity", &BoardItemNode::regularOrderCapacity)
            .Field("starOrderCapacity", &BoardItemNode::starOrderCapacity)
            .Field("starOrderCount", &BoardItemNode::starOrderCount)
            .Field("rewardedMergeables", &BoardItemNode::rewardedMergeables);
        return true;
    }();
    (void)registered;
}

void RegisterBoardDataAssets() {
    static const bool registered = [] {
        // Goes first because BoardItemDescription below names ItemDescription as its base.
        RegisterItemDataAssets();
        RegisterLayoutRecords();
        RegisterBoardRewardDataAssets();
        RegisterInventoryDataAssets();
        RegisterProducerDataAssets();
        // Registered ahead of BoardItemDescription, whose boardType field uses these names.
        engine::ReflectEnumMembers<BoardType>("BoardType");
        engine::Reflect<SlotFilter>("SlotFilter")
            .Field("itemDescription", &SlotFilter::itemDescription)
            .Field("isLocked", &SlotFilter::isLocked)
            .Field("isHidden", &SlotFilter::isHidden);
        engine::Reflect<OrderRewardDescription>("OrderRewardDescription")
            .Field("id", &OrderRewardDescription::id)
            .Field("limit", &OrderRewardDescription::limit)
            .Field("min", &OrderRewardDescription::min)
            .Field("max", &OrderRewardDescription::max)
            .Field("resourceItemDescription", &OrderRewardDescription::resourceItemDescription);
        // The data key "board" fills the record `layout`, not the private board_. The Board itself
        // is built from that record when board() is first called, so loading a description does
        // not build a grid.
        engine::Reflect<BoardItemDescription>("BoardItemDescription")
            .Base<ItemDescription>()
            .Field("boardType", &BoardItemDescription::boardType)
            .Field("itemsLock", &BoardItemDescription::itemsLock)
            .Field("curtain", &BoardItemDescription::curtain)
            .Field("baseRegularOrderCapacity", &BoardItemDescription::baseRegularOrderCapacity)
            .Field("baseStarOrderCapacity", &BoardItemDescription::baseStarOrderCapacity)
            .Field("baseStarOrderCount", &BoardItemDescription::baseStarOrderCount)
            .Field("mergeHintTimer", &BoardItemDescription::mergeHintTimer)
            .Field("orderRewards", &BoardItemDescription::orderRewards)
            .Field("orders", &BoardItemDescription::orders)
            .Field("board", &BoardItemDescription::layout);
        return true;
    }();
    (void)registered;
}
