#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiBuilder.h"
#include "ui/style/HouseStyle.h"

// The house style as view templates use it: the root every view starts
// from, and panels, labels and buttons in the house's frames, fonts, sizes,
// colours and spacing. Templates build with these only, so the look of every
// screen changes here.
namespace ViewStyle {

inline constexpr int kPadding = 32;
inline constexpr float kSpacing = 20;
inline constexpr float kButtonHeight = 96;
inline constexpr float kButtonWidth = 240;
inline constexpr float kPanelWidth = 600;

// The builder's text style of a house text role: font, size, weight and colour
// only, laid out as the label's own defaults say.
engine::TextStyle PlainTextOf(HouseStyle::TextRole role);

// The same, centred and wrapped, as view templates set their texts.
engine::TextStyle TextOf(HouseStyle::TextRole role);

// The bundle's frame picture, sliced at the frame's border; null when the
// built-in content is not loaded (the template then draws flat colours).
std::shared_ptr<const engine::Sprite> FrameSprite(const HouseStyle::Frame& frame);

// A view's root: a screen-filling canvas scaled from the 720 x 1280 portrait
// reference, a raycaster for the pointer and a canvas group.
std::unique_ptr<engine::GameObject> ViewRoot(const std::string& name, int sortingOrder = 0);

// A shade over whatever lies behind an overlay; it also catches the taps
// meant for the screen below.
engine::UiNode Shade(engine::UiNode& root);
// A parchment panel in the house frame, holding a column of its content.
engine::UiNode Panel(engine::UiNode& parent, const std::string& name);
engine::UiNode Label(engine::UiNode& parent, const std::string& name, const std::string& text,
                     HouseStyle::TextRole role);
// A button in the house frame with the game's one-click-per-frame guard.
engine::UiNode Button(engine::UiNode& parent, const std::string& name, const std::string& text);
// A label, and a house button, whose text is the current language's text of the key.
engine::UiNode LocalizedLabel(engine::UiNode& parent, const std::string& name, const std::string& key,
                              HouseStyle::TextRole role);
engine::UiNode LocalizedButton(engine::UiNode& parent, const std::string& name, const std::string& key);
// The tooltip frame.
engine::UiNode TooltipFrame(engine::UiNode& parent, const std::string& name);

}  // namespace ViewStyle
