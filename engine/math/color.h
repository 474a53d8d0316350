#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kovalt::inline Engine {

// An sRGB colour with straight alpha, each channel normally 0 to 1. It starts transparent black.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static const Color white;
    static const Color black;
    static const Color clear;

    // Reads #RGB, #RGBA, #RRGGBB or #RRGGBBAA.
    static std::optional<Color> FromHex(std::string_view text);
    // RRGGBBAA, without the '#'.
    std::string ToHex() const;

    // `t` is not clamped.
    static constexpr Color Lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }

    constexpr Color operator*(Color tint) const {
        return {r * tint.r, g * tint.g, b * tint.b, a * tint.a};
    }

    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::white{1, 1, 1};
inline constexpr Color Color::black{0, 0, 0};
inline constexpr Color Color::clear{};

// A colour in four bytes, as vertices and pictures hold it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}
    constexpr Color32(Color color)
        : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

    constexpr Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

    bool operator==(const Color32&) const = default;

private:
    static constexpr std::uint8_t ToByte(float channel) {
        if (channel >= 1)
            return 255;
        // A float of this size has no fraction, so adding it rounds, with halves to even.
        constexpr float whole = 1 << 23;
        return channel > 0 ? static_cast<std::uint8_t>(channel * 255 + whole - whole) : 0;
    }
};

} // namespace Kovalt::inline Engine
