/*
 * Holds a picture's size and the source of its pixels, and translates between pixel rows counted
 * from the top and coordinates counted from the bottom. A colour texture hands out its pixels
 * through Decode. A single-channel one is changed through Write, which stamps the touched rows
 * with a revision, so that ChangedSince can tell a holder of an older copy which rows to fetch.
 */
#include "engine/drawing/texture.h"

#include "engine/assets/asset_library.h"

#include <fmt/core.h>

#include <algorithm>

namespace Kovalt::inline Engine {

std::shared_ptr<Texture> Texture::Load(const DataNode& definition) {
    definition.AllowKeys({"file", "repeat"});
    const DataNode& file = definition.At("file");
    if (!AssetLibrary::Instance().IsListed(file.Text()))
        file.Fail(fmt::format("The package has no file '{}'", file.Text()));
    // The size is needed at once, as sprites check their rectangles against it, while the pixels
    // can wait for Decode.
    const auto size = Image::SizeOf(AssetLibrary::ReadFile(file.Text()));
    if (!size)
        file.Fail(fmt::format("'{}' is not a picture", file.Text()));

    const DataNode* const repeat = definition.Find("repeat");
    const TextureWrap wrap = repeat && repeat->Bool() ? TextureWrap::Repeat : TextureWrap::Clamp;
    auto texture = std::make_shared<Texture>(Key(), size->first, size->second, wrap);
    texture->file = file.Text();
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(Image image, TextureWrap wrap) {
    // The size is read before the image is moved from.
    auto texture = std::make_shared<Texture>(Key(), image.Width(), image.Height(), wrap);
    texture->image = std::move(image);
    return texture;
}

std::shared_ptr<Texture> Texture::SingleChannel(int width, int height) {
    auto texture = std::make_shared<Texture>(Key(), width, height, TextureWrap::Clamp);
    // The constructor has already refused sizes below 1, so `bytes` is not empty here, which is
    // what marks the texture as single-channel.
    texture->bytes.resize(static_cast<std::size_t>(width) * height);
    texture->rowRevisions.resize(height);
    return texture;
}

Texture::Texture(Key, int width, int height, TextureWrap wrap)
    : width(width), height(height), wrap(wrap) {
    if (width <= 0 || height <= 0)
        throw ArgumentError("A texture needs at least one pixel");
}

bool Texture::Contains(const PixelRect& area) const {
    // Subtracting from the texture's size, rather than adding x and width, cannot overflow once x
    // and y are known not to be negative.
    return area.x >= 0 && area.y >= 0 && area.width >= 0 && area.height >= 0 &&
           area.width <= width - area.x && area.height <= height - area.y;
}

Rect Texture::CoordinatesOf(const PixelRect& area) const {
    const Vector2 size(width, height);
    // In a texture 100 high, a block at y 10 with height 20 has its lower edge at 70, so v runs
    // from 0.7 to 0.9.
    const Vector2 min(area.x, height - area.y - area.height);
    return Rect::FromCorners(min / size, (min + Vector2(area.width, area.height)) / size);
}

Image Texture::Decode() const {
    if (file.empty())
        return image;
    try {
        return Image::Decode(AssetLibrary::ReadFile(file));
    } catch (const FormatError& error) {
        // The decoder's message is passed on with the name of the file in front.
        throw DataError(fmt::format("{}: {}", file, error.what()));
    }
}

void Texture::Write(const PixelRect& area, std::span<const std::uint8_t> values) {
    const auto rowLength = static_cast<std::size_t>(area.width);
    if (!IsSingleChannel() || !Contains(area) || values.size() != rowLength * area.height)
        throw ArgumentError("The values do not fit the texture");

    // One write gets one number, shared by all its rows. It is raised only after the checks, so a
    // refused write changes nothing.
    ++revision;
    for (int row = 0; row < area.height; ++row) {
        const std::size_t y = area.y + row;
        std::ranges::copy(values.subspan(row * rowLength, rowLength),
                          bytes.data() + y * width + area.x);
        rowRevisions[y] = revision;
    }
}

PixelRect Texture::ChangedSince(int knownRevision) const {
    // If no row is newer, the height stays 0.
    PixelRect band{.width = width};
    for (int y = 0; y < std::ssize(rowRevisions); ++y) {
        if (rowRevisions[y] <= knownRevision)
            continue;
        if (band.height == 0)
            band.y = y;
        // Stretches the band to this row, taking in unchanged rows between: changes in rows 3 and
        // 7 give y 3 and height 5.
        band.height = y + 1 - band.y;
    }
    return band;
}

} // namespace Kovalt::inline Engine
