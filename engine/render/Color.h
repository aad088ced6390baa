/*
 * Defines the float colour used for drawing and its conversion to and from the hex text found in
 * content. Loading goes from text through bytes to floats, and storing goes back through Byte, so
 * a stored colour is rounded to 8 bits per channel.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Hex.h"
#include "engine/reflection/ReflectedAs.h"

namespace engine {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 8-bit channels, as "#RRGGBB" and "#RRGGBBAA" colours are written.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
    static std::uint8_t Byte(float channel) {
        // Clamping comes first because channels can leave 0..1, and adding 0.5 makes the cast
        // round to nearest: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

}  // namespace engine

// Content writes a colour as "#RRGGBB" or "#RRGGBBAA".
template <>
struct engine::ReflectedAs<engine::Color> {
    using Stored = std::string;
    static constexpr const char* kForm = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    static Stored Store(const Color& c) {
        // Alpha is written even when opaque, so a colour loaded from the short form is stored in
        // the long one.
        std::string out = "#";
        for (float channel : {c.r, c.g, c.b, c.a}) Hex::AppendByte(out, Color::Byte(channel));
        return out;
    }
    static std::optional<Color> TryLoad(const Stored& text) {
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            return std::nullopt;
        // Alpha starts at 255, so the short form loads as opaque.
        std::uint8_t bytes[4] = {0, 0, 0, 255};
        // `i` counts digits after the '#'. With 7 characters it takes 0, 2 and 4 and fills three
        // bytes; with 9 it also takes 6 and fills alpha.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            const int high = Hex::DigitValue(text[i + 1]);
            const int low = Hex::DigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // "80" gives 8 * 16 + 0 = 128.
            bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
};
