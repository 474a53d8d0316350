#include "engine/drawing/texture_cache.h"

#include "engine/core/console.h"
#include "engine/core/errors.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

namespace Kovalt::inline Engine {
namespace {

// The gutters of an atlas keep its sprites apart down to this level.
constexpr int lastMipmap = 3;

// Filtering then gives the colour of a transparent pixel no weight, so edges have no fringe.
Image Premultiplied(Image image) {
    for (Color32& pixel : image.Pixels())
        for (std::uint8_t* const channel : {&pixel.r, &pixel.g, &pixel.b})
            *channel = static_cast<std::uint8_t>((*channel * pixel.a + 127) / 255);
    return image;
}

void UploadColors(const Image& image) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastMipmap);
    // Blending two levels looks hardly better, and costs a software rasteriser 40 percent more.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glGenerateMipmap(GL_TEXTURE_2D);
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.IsSingleChannel()) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.Width(), texture.Height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, texture.Bytes().data());
    } else {
        UploadColors(Premultiplied(texture.Decode()));
    }
}

void UploadRows(const Texture& texture, const PixelRect& rows) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.y, rows.width, rows.height, GL_RED, GL_UNSIGNED_BYTE,
                    texture.Bytes().data() + static_cast<std::ptrdiff_t>(rows.y) * rows.width);
}

} // namespace

void TextureCache::Bind(const Texture* texture, int unit) {
    const Texture& source = texture ? *texture : *white;
    Copy& copy = copies[&source];
    const bool isNew = copy.name == 0;
    if (isNew) {
        copy.source = source.weak_from_this();
        glGenTextures(1, &copy.name);
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, copy.name);

    if (isNew && !Console::Guard([&] { Upload(source); }))
        UploadColors(Image(1, 1));
    else if (!isNew && copy.revision != source.Revision())
        UploadRows(source, source.ChangedSince(copy.revision));
    copy.revision = source.Revision();
}

void TextureCache::Sweep() {
    std::erase_if(copies, [](const auto& entry) {
        const Copy& copy = entry.second;
        if (copy.source.expired())
            glDeleteTextures(1, &copy.name);
        return copy.source.expired();
    });
}

} // namespace Kovalt::inline Engine
