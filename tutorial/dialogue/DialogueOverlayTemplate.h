#pragma once

// The game's dialogue overlay as a code template, registered under
// MenuDialogueViewFactory::TEMPLATE_PATH: a speech bubble along the bottom of the screen with
// the speaker's name plate on its edge, two character places standing on it (left and right)
// and the arrow that invites the tap. The bubble rises off what a tutorial prompt points at. Taps anywhere
// move the dialogue on while it takes them.
namespace DialogueOverlayTemplate {

// The overlay's place among the screens: above the game's screens and overlays, below the
// passing messages.
inline constexpr int kSortingOrder = 55;
inline constexpr float kBubbleWidth = 680;
inline constexpr float kBubbleHeight = 250;
inline constexpr float kFigureWidth = 232;
inline constexpr float kFigureHeight = 290;

// Registers (or replaces) the template. Safe to call more than once.
void Register();

}  // namespace DialogueOverlayTemplate
