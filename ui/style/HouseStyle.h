#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"

namespace engine {
class TextGraphic;
}

// The look every screen shares: the palette, the two fonts with the size of
// each kind of text, and the frames of panels, buttons, bars, tooltips and
// speech bubbles with the borders they are nine-sliced at. Templates take
// their colours, fonts and frames from here, so the style changes in one place.
namespace HouseStyle {

namespace Palette {
// The families of the board, as the art draws them.
inline constexpr engine::Color Reeds = engine::Color::FromBytes(0x5E, 0x9E, 0x4A);
inline constexpr engine::Color Clay = engine::Color::FromBytes(0xC0, 0x64, 0x3B);
inline constexpr engine::Color Wax = engine::Color::FromBytes(0xF2, 0xC1, 0x4E);
inline constexpr engine::Color Amber = engine::Color::FromBytes(0xFF, 0x9F, 0x1C);
inline constexpr engine::Color Navy = engine::Color::FromBytes(0x1F, 0x2A, 0x44);
inline constexpr engine::Color Teal = engine::Color::FromBytes(0x2A, 0x7F, 0x8F);
inline constexpr engine::Color Copper = engine::Color::FromBytes(0xB8, 0x73, 0x33);
inline constexpr engine::Color Parchment = engine::Color::FromBytes(0xE8, 0xDC, 0xB5);
inline constexpr engine::Color Lime = engine::Color::FromBytes(0xC6, 0xF4, 0x32);
inline constexpr engine::Color Night = engine::Color::FromBytes(0x22, 0x31, 0x4F);
inline constexpr engine::Color Fog = engine::Color::FromBytes(0x9A, 0xA9, 0xB8);
// The screens' own colours.
inline constexpr engine::Color Backdrop = Night;
inline constexpr engine::Color Slot = engine::Color::FromBytes(0x2B, 0x3A, 0x55);
inline constexpr engine::Color Ink = engine::Color::FromBytes(0x2B, 0x24, 0x30);
inline constexpr engine::Color Cream = engine::Color::FromBytes(0xFF, 0xF6, 0xE0);
inline constexpr engine::Color Gold = engine::Color::FromBytes(0xE2, 0xB1, 0x3C);
inline constexpr engine::Color Positive = engine::Color::FromBytes(0x3F, 0xA3, 0x4D);
inline constexpr engine::Color Warning = engine::Color::FromBytes(0xC8, 0x37, 0x2D);
}  // namespace Palette

// A rounded display face for titles and numbers, a plain face for reading
// (Debian's fonts-comfortaa and fonts-dejavu-core).
inline constexpr const char* kDisplayFont = "Comfortaa";
inline constexpr const char* kTextFont = "DejaVu Sans";

enum class TextRole { Title, Heading, Number, Button, Body, Small };

struct TextStyle {
    const char* font;
    int size;
    bool bold;
    engine::Color color;
};

// Sizes are for the 720 x 1280 reference canvas; body text is dark on the
// parchment panels, titles and numbers light on the night backdrop.
constexpr TextStyle Text(TextRole role) {
    switch (role) {
        case TextRole::Title:
            return {kDisplayFont, 44, true, Palette::Cream};
        case TextRole::Heading:
            return {kDisplayFont, 30, true, Palette::Ink};
        case TextRole::Number:
            return {kDisplayFont, 28, true, Palette::Cream};
        case TextRole::Button:
            return {kDisplayFont, 26, true, Palette::Cream};
        case TextRole::Body:
            return {kTextFont, 22, false, Palette::Ink};
        case TextRole::Small:
            return {kTextFont, 17, false, Palette::Ink};
    }
    return {kTextFont, 22, false, Palette::Ink};
}

// Gives a label the role's font, size, weight and colour.
void Apply(engine::TextGraphic& label, TextRole role);

// A frame picture of the bundle and the edges that stay crisp when it is
// nine-sliced (an empty border: drawn whole, not sliced).
struct Frame {
    const char* address;
    engine::SpriteBorder border;
};

namespace Frames {
inline constexpr Frame Panel{"Sprites/UI/Panel", {32, 32, 32, 32}};
inline constexpr Frame ButtonNormal{"Sprites/UI/ButtonNormal", {28, 28, 28, 28}};
inline constexpr Frame ButtonPressed{"Sprites/UI/ButtonPressed", {28, 28, 28, 28}};
inline constexpr Frame ButtonDisabled{"Sprites/UI/ButtonDisabled", {28, 28, 28, 28}};
inline constexpr Frame BarBack{"Sprites/UI/BarBack", {12, 11, 12, 11}};
inline constexpr Frame BarFill{"Sprites/UI/BarFill", {12, 11, 12, 11}};
inline constexpr Frame Tooltip{"Sprites/UI/Tooltip", {28, 28, 28, 28}};
inline constexpr Frame TooltipArrow{"Sprites/UI/TooltipArrow", {}};
inline constexpr Frame SpeechBubble{"Sprites/UI/SpeechBubble", {36, 36, 36, 36}};
inline constexpr Frame SpeechBubbleTail{"Sprites/UI/SpeechBubbleTail", {}};
inline constexpr Frame CloseButton{"Sprites/UI/CloseButton", {}};
inline constexpr Frame Tab{"Sprites/UI/Tab", {26, 4, 26, 26}};
inline constexpr Frame TabSelected{"Sprites/UI/TabSelected", {26, 4, 26, 26}};
inline constexpr Frame Badge{"Sprites/UI/Badge", {}};
// The fingertip of the tutorial's swipe hint.
inline constexpr Frame Fingertip{"Sprites/UI/Fingertip", {}};
inline constexpr Frame All[] = {Panel,       ButtonNormal, ButtonPressed, ButtonDisabled, BarBack,
                                BarFill,     Tooltip,      TooltipArrow,  SpeechBubble,   SpeechBubbleTail,
                                CloseButton, Tab,          TabSelected,   Badge,          Fingertip};
}  // namespace Frames

// The loaded frame picture with the frame's slice border (bundle pictures
// carry none of their own).
std::shared_ptr<const engine::Sprite> Sliced(const engine::Sprite& picture, const Frame& frame);

}  // namespace HouseStyle
