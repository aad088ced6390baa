#pragma once

// The debug menu's templates in the house style, registered as prefabs under
// their names: the menu, its tab and scroll panel, the default row, the rows of
// the three components and the badge that opens the menu.
namespace DebugTemplates {

inline constexpr const char* kDebugMenu = "Templates/Debug/DebugMenu";
inline constexpr const char* kDebugMenuTab = "Templates/Debug/DebugMenuTab";
inline constexpr const char* kDebugMenuPanel = "Templates/Debug/DebugMenuPanel";
inline constexpr const char* kDefaultDebugEntry = "Templates/Debug/DefaultDebugEntry";
inline constexpr const char* kDebugButton = "Templates/Debug/DebugButton";
// The canvas the badge sits on, above every main-menu screen and below the menu.
inline constexpr int kButtonSortingOrder = 250;
inline constexpr int kMenuSortingOrder = 300;

// Registers (or replaces) every template. Safe to call more than once.
void Register();

}  // namespace DebugTemplates
