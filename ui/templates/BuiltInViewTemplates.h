#pragma once

// The view templates the framework brings, registered as prefabs under
// their template names.
namespace BuiltInViewTemplates {

inline constexpr const char* kGenericMessageOverlay = "Templates/UI/Overlays/GenericMessageOverlay";
inline constexpr const char* kQuitConfirmationOverlay = "Templates/UI/Overlays/QuitConfirmationOverlay";
inline constexpr const char* kItemTooltip = "Templates/UI/Widgets/ItemTooltip";

// How long a message stays on screen, fade in and out included.
inline constexpr float kMessageSeconds = 1.6f;

// Registers (or replaces) every template above. Safe to call more than once.
void Register();

}  // namespace BuiltInViewTemplates
