#pragma once

// The tutorial's overlays in the house style, as code templates a script file embeds by name
// (overriding the fields of its parts: the tag, the item, the cells, the label's key):
//   Spotlight      a gold frame over a tagged control, the rest of the screen dimmed;
//   ButtonPrompt   a gold ring over a tagged button, which takes the tap;
//   HighlightArea  a gold ring over the board cell of an item, the rest dimmed, with a bubble
//                  saying what to do; its taps pass through to the cell;
//   SwipeHint      a fingertip that drags from one board cell to another.
namespace TutorialOverlayTemplates {
inline constexpr const char* kSpotlight = "Templates/Tutorial/Spotlight";
inline constexpr const char* kButtonPrompt = "Templates/Tutorial/ButtonPrompt";
inline constexpr const char* kHighlightArea = "Templates/Tutorial/HighlightArea";
inline constexpr const char* kSwipeHint = "Templates/Tutorial/SwipeHint";

// Registers them with the prefab registry; safe to call more than once.
void Register();
}  // namespace TutorialOverlayTemplates
