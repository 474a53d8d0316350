/*
 * Keeps pictures as one block of four-byte pixels and converts them from and to encoded bytes with
 * stb. Decode first asks SizeOf for the header, then takes over the buffer that stb allocated. The
 * block holds exactly width times height pixels, and it is null when that product is zero, so the
 * code that touches it has to cope with an empty picture.
 */
#include "engine/image/image.h"

#include "engine/core/errors.h"

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace Kovalt::inline Engine {
namespace {

constexpr int channels = 4;
// Decode and EncodePng treat stb's bytes as Color32 and back, which needs four bytes without
// padding.
static_assert(sizeof(Color32) == channels);

// No texture is larger, and a damaged header must not make us allocate gigabytes.
constexpr int maxDecodedSide = 16384;

} // namespace

Image::Image(int width, int height, Color32 fill) : width(width), height(height) {
    if (width < 0 || height < 0)
        throw ArgumentError(fmt::format("A picture cannot be {} x {} pixels", width, height));
    // A size such as 0 x 5 is kept, but it has no buffer.
    if (PixelCount() == 0)
        return;
    pixels.reset(static_cast<Color32*>(std::malloc(PixelCount() * sizeof(Color32))));
    if (!pixels)
        throw std::bad_alloc();
    std::ranges::fill(Pixels(), fill);
}

Image::Image(const Image& other) : Image(other.width, other.height) {
    std::ranges::copy(other.Pixels(), pixels.get());
}

// The parameter is already a copy or a moved picture, so a failed allocation leaves this one
// untouched, and the old pixels are freed with `other`.
Image& Image::operator=(Image other) noexcept {
    Swap(other);
    return *this;
}

Image Image::Decode(std::string_view bytes) {
    const auto size = SizeOf(bytes);
    if (!size)
        throw FormatError("Not a picture");
    const auto [width, height] = *size;
    if (width > maxDecodedSide || height > maxDecodedSide)
        throw FormatError(fmt::format("A picture of {} x {} pixels is too large", width, height));

    Image image;
    // Asking for four channels makes stb expand grey or opaque pictures to RGBA, whatever the file
    // holds.
    image.pixels.reset(reinterpret_cast<Color32*>(stbi_load_from_memory(
        reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
        &image.width, &image.height, nullptr, channels)));
    if (!image.pixels)
        throw FormatError("The picture is damaged");
    return image;
}

std::optional<std::pair<int, int>> Image::SizeOf(std::string_view bytes) {
    std::pair<int, int> size;
    // stb takes the length as an int. Decode relies on this check for its own cast.
    if (!std::in_range<int>(bytes.size()) ||
        !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &size.first, &size.second, nullptr))
        return std::nullopt;
    return size;
}

std::string Image::EncodePng() const {
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    // Unfiltered rows make our pages hardly larger, and they decode in half the time.
    stbi_write_force_png_filter = 0;
    std::string png;
    if (!pixels || !stbi_write_png_to_func(append, &png, width, height, channels, pixels.get(), 0))
        throw InvalidOperationError(
            fmt::format("A picture of {} x {} pixels cannot be encoded", width, height));
    return png;
}

void Image::FlipVertically() {
    const auto row = [this](int y) {
        return pixels.get() + static_cast<std::ptrdiff_t>(y) * width;
    };
    // With 5 rows this swaps 0 with 4 and 1 with 3, and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(row(top), row(top + 1), row(bottom));
}

bool Image::operator==(const Image& other) const {
    return width == other.width && height == other.height &&
           std::ranges::equal(Pixels(), other.Pixels());
}

void Image::Free::operator()(Color32* memory) const {
    std::free(memory);
}

void Image::Swap(Image& other) noexcept {
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(pixels, other.pixels);
}

std::size_t Image::IndexOf(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height)
        throw OutOfRangeError(
            fmt::format("Pixel ({}, {}) is outside a picture of {} x {}", x, y, width, height));
    // Widening `y` first keeps the product from overflowing an int.
    return static_cast<std::size_t>(y) * width + x;
}

} // namespace Kovalt::inline Engine
