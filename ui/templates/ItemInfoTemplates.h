#pragma once

// The item templates: the item information overlay that the board's info
// panel and the purchase views build on, and the icon of one family member.
// Registered as prefabs under their template names.
namespace ItemInfoTemplates {

inline constexpr const char* kItemInfoOverlay = "Templates/UI/Overlays/ItemInfoOverlay";
inline constexpr const char* kFamilyIcon = "Templates/UI/Widgets/FamilyIcon";

// The format of the sell value ({0}: the amount).
inline constexpr const char* kValueFormat = "Sells for {0}";

// Registers (or replaces) both templates. Safe to call more than once.
void Register();

}  // namespace ItemInfoTemplates
