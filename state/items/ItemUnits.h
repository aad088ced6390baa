#pragma once

class BaseItem;
class ItemDescription;

// Unit rules shared by the live player model and the save record, so that both models count a
// change the same way.
struct ItemUnits {
    // A description is stackable when it has a stack component description.
    static bool IsStackable(const ItemDescription& description);
    // A permanent stack stays held when it reaches 0.
    static bool IsPermanent(const ItemDescription& description);

    // Gives a freshly created stackable item exactly `count` units (clamped to the stack's limit
    // unless ignoreLimit; never below 0), whatever a new stack starts with. Used wherever units
    // are added by description to a player who holds none yet, on either model, so that a grant
    // of n leaves n units and not n + 1. An item without a stack is left alone.
    static void FillNewStack(BaseItem& item, int count, bool ignoreLimit);
};
