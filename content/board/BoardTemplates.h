#pragma once

// The board screen's templates, registered as prefabs under their template names: the slot
// view, the board game view with its top bar, board and message, the item info panel under the
// board and the two item description overlays its info control opens.
namespace BoardTemplates {

inline constexpr const char* kSlotView = "Templates/Board/SlotView";
inline constexpr const char* kBoardGameView = "Views/Board/BoardGameView";
inline constexpr const char* kItemInfoPanel = "Templates/Board/ItemInfoPanel";
inline constexpr const char* kItemDescriptionOverlay = "Templates/UI/Overlays/ItemDescriptionOverlay";
inline constexpr const char* kProducerDescriptionOverlay = "Templates/UI/Overlays/ProducerDescriptionOverlay";
inline constexpr const char* kInventoryView = "Views/Board/InventoryView";
inline constexpr const char* kInventoryPlace = "Templates/Board/InventoryPlace";

// A board cell in the 720 x 1280 reference, and the gap between two cells.
inline constexpr float kCellSize = 88;
inline constexpr float kCellSpacing = 4;

// The board's sounds (content addresses).
inline constexpr const char* kMergeSound = "Sounds/sfx_merge";
inline constexpr const char* kUnlockSound = "Sounds/sfx_unlock_tangle";
inline constexpr const char* kRevealSound = "Sounds/sfx_fog_clear";

// Registers (or replaces) every template above. Safe to call more than once.
void Register();

// Each template's own registration (Register calls them all).
void RegisterSlotView();
void RegisterBoardGameView();
void RegisterItemInfoPanel();
void RegisterItemDescriptionOverlays();
// The inventory button on the board game view, its overlay and the overlay's places.
void RegisterInventory();
// The timed events' board game views.
void RegisterEventGameViews();

}  // namespace BoardTemplates
