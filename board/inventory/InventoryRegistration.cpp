/*
 * Registers the inventory's save record and balance data with reflection under fixed names. Each
 * function works inside the initializer of a local static, so repeated calls, also from several
 * threads, register once.
 */
#include "board/inventory/InventoryRegistration.h"

#include "board/inventory/InventoryItemDescription.h"
#include "board/inventory/InventoryItemNode.h"
#include "engine/reflection/Reflect.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemRecordTypes.h"

void RegisterInventoryRecordTypes() {
    static const bool registered = [] {
        // The item record types go first, as the class below names ItemNode as its base.
        RegisterItemRecordTypes();
        engine::Reflect<InventoryItemNode>("InventoryItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("inventoryUids", &InventoryItemNode::inventoryUids)
            .Field("isUnlocked", &InventoryItemNode::isUnlocked);
        return true;
    }();
    (void)registered;
}

void RegisterInventoryDataAssets() {
    static const bool registered = [] {
        RegisterItemDataAssets();
        engine::Reflect<InventoryItemDescription>("InventoryItemDescription")
            .Base<ItemDescription>()
            .Field("boards", &InventoryItemDescription::boards)
            .Field("emptyItemDescription", &InventoryItemDescription::emptyItemDescription);
        return true;
    }();
    (void)registered;
}
