#pragma once

#include "engine/math/color.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Kovalt::inline Engine {

// A picture in memory, with straight alpha and its rows from top to bottom.
class Image {
public:
    Image() = default;
    // Raises ArgumentError for a negative size.
    Image(int width, int height, Color32 fill = {});
    Image(const Image& other);
    Image(Image&& other) noexcept { Swap(other); }
    Image& operator=(Image other) noexcept;
    ~Image() = default;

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

    std::span<Color32> Pixels() { return {pixels.get(), PixelCount()}; }
    std::span<const Color32> Pixels() const { return {pixels.get(), PixelCount()}; }

    void FlipVertically();

    bool operator==(const Image& other) const;

private:
    struct Free {
        void operator()(Color32* memory) const;
    };

    std::size_t PixelCount() const { return static_cast<std::size_t>(width) * height; }
    std::size_t IndexOf(int x, int y) const;
    void Swap(Image& other) noexcept;

    int width = 0;
    int height = 0;
    // From malloc, so that the decoder's buffer can be taken over: an atlas is tens of megabytes.
    std::unique_ptr<Color32[], Free> pixels;
};

} // namespace Kovalt::inline Engine
