#pragma once

#include "engine/assets/asset.h"
#include "engine/image/image.h"
#include "engine/math/rect.h"

#include <memory>
#include <vector>

namespace Kovalt::inline Engine {

class DataNode;

// A block of whole pixels. As in an Image, `y` counts from the top.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class TextureWrap { Clamp, Repeat };

// A picture that triangles are painted with. Its coordinates run from (0, 0) at the lower left to
// (1, 1). It holds nothing of OpenGL's, so it may be made and dropped with drawing on or off.
class Texture final : public Asset, public std::enable_shared_from_this<Texture> {
    struct Key {};

public:
    // The file is decoded only when the texture is first drawn.
    static std::shared_ptr<Texture> Load(const DataNode& definition);
    // These raise ArgumentError for a texture without pixels.
    static std::shared_ptr<Texture> FromImage(Image image, TextureWrap wrap = TextureWrap::Clamp);
    // One byte a pixel, zero until written, and no mipmaps: a page for distance fields.
    static std::shared_ptr<Texture> SingleChannel(int width, int height);

    Texture(Key, int width, int height, TextureWrap wrap);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureWrap Wrap() const { return wrap; }
    bool Contains(const PixelRect& area) const;
    Rect CoordinatesOf(const PixelRect& area) const;

    // The pixels of a colour texture, which it does not keep. Raises when its file is broken.
    Image Decode() const;

    bool IsSingleChannel() const { return !bytes.empty(); }
    // Replaces a block of a single-channel texture, row by row from the top; this may be done in
    // the middle of drawing. Raises ArgumentError unless the block fits and `values` fill it.
    void Write(const PixelRect& area, std::span<const std::uint8_t> values);
    std::span<const std::uint8_t> Bytes() const { return bytes; }
    // Counts the writes.
    int Revision() const { return revision; }
    // The smallest band of whole rows that holds everything written after that revision.
    PixelRect ChangedSince(int knownRevision) const;

private:
    int width;
    int height;
    TextureWrap wrap;

    // The pixels are in exactly one of these.
    std::string file;
    Image image;
    std::vector<std::uint8_t> bytes;

    int revision = 0;
    std::vector<int> rowRevisions;
};

} // namespace Kovalt::inline Engine
