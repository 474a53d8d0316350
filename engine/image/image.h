#pragma once

#include "engine/math/color.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::inline Engine {

// A picture in memory, with straight alpha and its rows from top to bottom.
class Image {
public:
    Image() = default;
    // Raises ArgumentError for a negative size.
    Image(int width, int height, Color32 fill = {});

    // Reads a PNG, or the other common picture formats. Raises FormatError.
    static Image Decode(std::string_view bytes);
    // The width and height that Decode would give, from the header alone.
    static std::optional<std::pair<int, int>> SizeOf(std::string_view bytes);
    // Raises InvalidOperationError for a picture without pixels.
    std::string EncodePng() const;

    int Width() const { return width; }
    int Height() const { return height; }

    // `y` counts from the top. Raises OutOfRangeError outside the picture.
    Color32& At(int x, int y) { return pixels[IndexOf(x, y)]; }
    Color32 At(int x, int y) const { return pixels[IndexOf(x, y)]; }

    std::span<Color32> Pixels() { return pixels; }
    std::span<const Color32> Pixels() const { return pixels; }

    void FlipVertically();

    bool operator==(const Image&) const = default;

private:
    std::size_t IndexOf(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

} // namespace Kovalt::inline Engine
