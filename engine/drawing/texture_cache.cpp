/*
 * Keeps an OpenGL copy of each texture that is bound, uploading it on first use and refreshing
 * changed rows later. Bind selects the unit and binds the name first, because the upload functions
 * act on whatever texture is bound there. Colour textures get premultiplied pixels and a short
 * chain of mipmaps, single-channel ones a lone level. The cache holds its sources weakly, and
 * Sweep deletes the copies whose source is gone.
 */
#include "engine/drawing/texture_cache.h"

#include "engine/core/console.h"
#include "engine/core/errors.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <algorithm>
#include <bit>

namespace Kovalt::inline Engine {
namespace {

// The gutters of an atlas keep its sprites apart down to this level.
constexpr int lastMipmap = 3;

// Filtering then gives the colour of a transparent pixel no weight, so edges have no fringe.
void Premultiply(std::span<Color32> pixels) {
    // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes 100. Opaque pixels would
    // come out unchanged and are skipped.
    for (Color32& pixel : pixels)
        if (pixel.a < 255)
            for (std::uint8_t* const channel : {&pixel.r, &pixel.g, &pixel.b})
                *channel = static_cast<std::uint8_t>((*channel * pixel.a + 127) / 255);
}

Color32 Mean(Color32 a, Color32 b, Color32 c, Color32 d) {
    const auto mean = [&](std::uint8_t Color32::* channel) {
        // The sum is an int, so four bytes cannot overflow it, and the 2 rounds to the nearest: 1,
        // 2, 2 and 2 give 2.
        return static_cast<std::uint8_t>((a.*channel + b.*channel + c.*channel + d.*channel + 2) /
                                         4);
    };
    return {mean(&Color32::r), mean(&Color32::g), mean(&Color32::b), mean(&Color32::a)};
}

// Writes the next mipmap level over the start of the present one.
void Halve(std::span<Color32> pixels, int& width, int& height) {
    const std::size_t rowLength = width;
    // Along a side of 1 pixel there is no neighbour, so the same pixel is read twice.
    const std::size_t right = width > 1 ? 1 : 0;
    const std::size_t below = height > 1 ? rowLength : 0;
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);

    Color32* target = pixels.data();
    for (int y = 0; y < height; ++y) {
        // Steps by the old row length, so at an odd width such as 5 the last column is left out.
        // Reading runs at least as far ahead as writing, which lets the level shrink in place.
        const Color32* source = pixels.data() + 2 * rowLength * y;
        for (int x = 0; x < width; ++x, source += 2)
            *target++ = Mean(source[0], source[right], source[below], source[below + right]);
    }
}

// The levels are made here: a software driver would first compile a shader for them, and move the
// texture to a larger allocation.
void UploadColors(Image image) {
    int width = image.Width();
    int height = image.Height();
    // A small image has fewer levels: 2 by 2 has only 2, and storage for more than the full chain
    // would be refused.
    const int levels =
        std::min<int>(lastMipmap + 1, std::bit_width<unsigned>(std::max(width, height)));
    // Blending two levels looks hardly better, and costs a software rasteriser 40 percent more.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);

    // This must come before the halving, so that the means are taken of weighted colours. The
    // image is passed by value and may be overwritten.
    Premultiply(image.Pixels());
    for (int level = 0; level < levels; ++level) {
        if (level > 0)
            Halve(image.Pixels(), width, height);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.Pixels().data());
    }
}

void Upload(const Texture& texture) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    if (texture.Width() > limit || texture.Height() > limit)
        throw Error(fmt::format("The texture '{}' is over this device's limit of {} pixels a side",
                                texture.name, limit));

    const GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The rows are packed without padding, while OpenGL by default expects each to start at a
    // multiple of 4 bytes. UploadRows relies on this setting too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.IsSingleChannel()) {
        // The default filter wants mipmaps, and without them the texture would count as
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, texture.Bytes().data());
    } else {
        UploadColors(texture.Decode());
    }
}

// The band spans the full width, so its bytes lie in one run that starts at its first row.
void UploadRows(const Texture& texture, const PixelRect& rows) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.y, rows.width, rows.height, GL_RED, GL_UNSIGNED_BYTE,
                    texture.Bytes().data() + static_cast<std::ptrdiff_t>(rows.y) * rows.width);
}

} // namespace

void TextureCache::Bind(const Texture* texture, int unit) {
    const Texture& source = texture ? *texture : *white;
    // A texture not seen before gets a fresh entry, whose name of 0 marks it as new.
    Copy& copy = copies[&source];
    const bool isNew = copy.name == 0;
    if (isNew) {
        copy.source = source.weak_from_this();
        glGenTextures(1, &copy.name);
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, copy.name);

    // If the upload throws, a single pixel takes its place. The entry then has a name, so later
    // binds do not try the upload again.
    if (isNew && !Console::Guard([&] { Upload(source); }))
        UploadColors(Image(1, 1));
    else if (!isNew && copy.revision != source.Revision())
        UploadRows(source, source.ChangedSince(copy.revision));
    // Write refuses colour textures, so their revision stays put and they are uploaded just once.
    copy.revision = source.Revision();
}

// Deleting names needs the OpenGL context they were made in to be current.
void TextureCache::Sweep() {
    std::erase_if(copies, [](const auto& entry) {
        const Copy& copy = entry.second;
        if (copy.source.expired())
            glDeleteTextures(1, &copy.name);
        return copy.source.expired();
    });
}

} // namespace Kovalt::inline Engine
