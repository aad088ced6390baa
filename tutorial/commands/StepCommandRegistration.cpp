/*
 * Describes the step commands to the reflection system, so that a template can create one from its
 * "_t" text and fill its fields by name. Base types carry the shared fields, and each concrete
 * command adds its own. Only values a template configures are listed; the service pointers are
 * left out because AssignServices fills them later. A new command needs an entry here before a
 * template can name it, and renaming a string breaks the templates that use it.
 */
#include "tutorial/commands/StepCommandRegistration.h"

#include "board/model/BoardRegistration.h"
#include "engine/reflection/Reflect.h"
#include "tutorial/commands/AddItemsStepCommand.h"
#include "tutorial/commands/DialogueStepCommands.h"
#include "tutorial/commands/InputStepCommands.h"
#include "tutorial/commands/InventoryStepCommands.h"
#include "tutorial/commands/SlotStepCommands.h"
#include "tutorial/commands/StepCommand.h"
#include "tutorial/commands/UITagStepCommands.h"

void RegisterStepCommandTypes() {
    // The initialiser of a function-local static runs once, even when threads arrive together, so
    // later calls register nothing again.
    static const bool registered = [] {
        // The slot filter and grid cells the board commands name.
        RegisterBoardDataAssets();
        // The command interface itself is abstract; its entry is there for the other commands to
        // name as their base.
        engine::Reflect<StepCommand>("StepCommand, GameLogic");
        // The name list is registered once here, and the tag commands below take it through their
        // base: a SetVisibleUITagStepCommand in a template can set uiTagNames as well as
        // isVisible.
        engine::Reflect<UITagStepCommand>("UITagStepCommand, GameLogic")
            .Base<StepCommand>()
            .Field("uiTagNames", &UITagStepCommand::uiTagNames);
        // Adds no fields, since the locator it holds is given at run time.
        engine::Reflect<BoardStepCommand>("BoardStepCommand, GameLogic").Base<StepCommand>();

        // The string must equal the template's "_t" value in full, including the part after the
        // comma. The name given to Field is the key in the template.
        engine::Reflect<SetAllSlotsDraggableStepCommand>("SetAllSlotsDraggableStepCommand, GameLogic")
            .Base<BoardStepCommand>()
            .Field("isDraggable", &SetAllSlotsDraggableStepCommand::isDraggable);
        // A new command starts with affectHiddenSlots false, so a template has to set it to reach
        // hidden slots.
        engine::Reflect<SetAllSlotsHighlightedStepCommand>("SetAllSlotsHighlightedStepCommand, GameLogic")
            .Base<BoardStepCommand>()
            .Field("isHighlighted", &SetAllSlotsHighlightedStepCommand::isHighlighted)
            .Field("affectHiddenSlots", &SetAllSlotsHighlightedStepCommand::affectHiddenSlots);
        engine::Reflect<SetAllSlotsInteractableStepCommand>("SetAllSlotsInteractableStepCommand, GameLogic")
            .Base<BoardStepCommand>()
            .Field("interactable", &SetAllSlotsInteractableStepCommand::interactable);
        engine::Reflect<SetAllSlotsMergeableStepCommand>("SetAllSlotsMergeableStepCommand, GameLogic")
            .Base<BoardStepCommand>()
            .Field("isMergeable", &SetAllSlotsMergeableStepCommand::isMergeable);
        // A position is written as an array of two numbers, x first; an array of one makes the
        // whole template fail to read.
        engine::Reflect<SetSlotDraggableStepCommand>("SetSlotDraggableStepCommand, GameLogic")
            .Base<BoardStepCommand>()
            .Field("slotPosition", &SetSlotDraggableStepCommand::slotPosition)
            .Field("isDraggable", &SetSlotDraggableStepCommand::isDraggable);
        // Here the value is a list of such cells: [[0, 4], [1, 4]] gives two positions, kept in
        // that order.
        engine::Reflect<SetSlotHighlightedStepCommand>("SetSlotHighlightedStepCommand, GameLogic")
            .Base<BoardStepCommand>()
            .Field("slots", &SetSlotHighlightedStepCommand::slots)
            .Field("isHighlighted", &SetSlotHighlightedStepCommand::isHighlighted);
        // The filter is a nested object with fields of its own, and its itemDescription is written
        // as an item's number.
        engine::Reflect<SetSlotInteractableStepCommand>("SetSlotInteractableStepCommand, GameLogic")
            .Base<BoardStepCommand>()
            .Field("slotFilter", &SetSlotInteractableStepCommand::slotFilter)
            .Field("interactable", &SetSlotInteractableStepCommand::interactable);
        engine::Reflect<SetSlotMergeableStepCommand>("SetSlotMergeableStepCommand, GameLogic")
            .Base<BoardStepCommand>()
            .Field("slotPosition", &SetSlotMergeableStepCommand::slotPosition)
            .Field("isMergeable", &SetSlotMergeableStepCommand::isMergeable);

        engine::Reflect<SetInteractiveUITagStepCommand>("SetInteractiveUITagStepCommand, GameLogic")
            .Base<UITagStepCommand>()
            .Field("interactable", &SetInteractiveUITagStepCommand::interactable);
        engine::Reflect<SetLockedUITagStepCommand>("SetLockedUITagStepCommand, GameLogic")
            .Base<UITagStepCommand>()
            .Field("locked", &SetLockedUITagStepCommand::locked);
        engine::Reflect<SetSortingOrderUITagStepCommand>("SetSortingOrderUITagStepCommand, GameLogic")
            .Base<UITagStepCommand>()
            .Field("sortingOrder", &SetSortingOrderUITagStepCommand::sortingOrder);
        engine::Reflect<SetVisibleUITagStepCommand>("SetVisibleUITagStepCommand, GameLogic")
            .Base<UITagStepCommand>()
            .Field("isVisible", &SetVisibleUITagStepCommand::isVisible);

        engine::Reflect<SetInventoryDroppableStepCommand>("SetInventoryDroppableStepCommand, GameLogic")
            .Base<StepCommand>()
            .Field("interactable", &SetInventoryDroppableStepCommand::interactable);
        // Has nothing to configure, so a template gives only its type.
        engine::Reflect<UnlockInventoryStepCommand>("UnlockInventoryStepCommand, GameLogic")
            .Base<StepCommand>();
        // The event system and the switched-off flag are state of the running command and stay out
        // of the template.
        engine::Reflect<SetEventSystemEnabledStepCommand>("SetEventSystemEnabledStepCommand, GameLogic")
            .Base<StepCommand>()
            .Field("enabled", &SetEventSystemEnabledStepCommand::enabled);
        engine::Reflect<SetDialogueInteractiveStepCommand>("SetDialogueInteractiveStepCommand, GameLogic")
            .Base<StepCommand>()
            .Field("interactable", &SetDialogueInteractiveStepCommand::interactable);
        // The sequence is named by its address, not written out inside the command.
        engine::Reflect<StartDialogueStepCommand>("StartDialogueStepCommand, GameLogic")
            .Base<StepCommand>()
            .Field("dialogueSequence", &StartDialogueStepCommand::dialogueSequence);
        engine::Reflect<AdvanceDialogueStepCommand>("AdvanceDialogueStepCommand, GameLogic")
            .Base<StepCommand>();
        // Registered without a base: it is a record of three values, not a command that a step
        // could run.
        engine::Reflect<AddItemsStepCommandEntry>("AddItemsStepCommandEntry, GameLogic")
            .Field("itemDescription", &AddItemsStepCommandEntry::itemDescription)
            .Field("count", &AddItemsStepCommandEntry::count)
            .Field("maxCount", &AddItemsStepCommandEntry::maxCount);
        engine::Reflect<AddItemsStepCommand>("AddItemsStepCommand, GameLogic")
            .Base<StepCommand>()
            .Field("entries", &AddItemsStepCommand::entries);
        // The message is read although running the command ignores it, so a script carrying such a
        // note still loads.
        engine::Reflect<DebugLogStepCommand>("DebugLogStepCommand, GameLogic")
            .Base<StepCommand>()
            .Field("message", &DebugLogStepCommand::message);
        // The value itself means nothing; the static needs one to be initialised with.
        return true;
    }();
    (void)registered;
}
