/*
 * Sends batches to OpenGL and can read a picture back. The constructor sets up the vertex and
 * index buffers, the vertex layout and the blending and leaves them in place, so Draw only refills
 * the buffers and sets textures, shader and stencil for each batch. A picture starts with Clear,
 * which also sets the viewport. Capture points the same calls at a temporary framebuffer while
 * `paint` runs.
 */
#include "engine/drawing/graphics_device.h"

#include "engine/core/errors.h"
#include "engine/core/scope_exit.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace Kovalt::inline Engine {
namespace {

const void* BufferOffset(std::size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): OpenGL takes offsets as pointers.
    return reinterpret_cast<const void*>(bytes);
}

// The layout refers to whatever buffer is bound to GL_ARRAY_BUFFER during the call, so the
// constructor binds first. Types other than float are normalised: a colour byte of 255 reaches the
// shader as 1.
void DescribeVertex() {
    GLuint location = 0;
    const auto attribute = [&](GLint count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, count, type, type != GL_FLOAT, sizeof(Vertex),
                              BufferOffset(offset));
    };
    attribute(2, GL_FLOAT, offsetof(Vertex, position));
    attribute(4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    attribute(2, GL_FLOAT, offsetof(Vertex, uv0));
    attribute(2, GL_FLOAT, offsetof(Vertex, uv1));
}

template <class T>
void Stream(GLenum buffer, std::span<const T> data) {
    glBufferData(buffer, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STREAM_DRAW);
}

void UseStencil(StencilUse use) {
    const bool paints = use != StencilUse::Mark && use != StencilUse::Erase;
    glColorMask(paints, paints, paints, paints);
    if (use == StencilUse::None) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const bool isMarked = use == StencilUse::Mark || use == StencilUse::WhereMarked;
    glEnable(GL_STENCIL_TEST);
    // Mark writes 1 and Erase writes 0 wherever their triangles fall, whatever was there.
    // WhereMarked and WhereClear leave the buffer alone and paint only where it holds 1 or 0.
    glStencilFunc(paints ? GL_EQUAL : GL_ALWAYS, isMarked ? 1 : 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, paints ? GL_KEEP : GL_REPLACE);
}

// Additive light has more colour than alpha, and gets the alpha that can carry it.
Color32 Straight(Color32 premultiplied) {
    const Color color = premultiplied.ToColor();
    // A premultiplied (0.5, 0.25, 0, 0) gets alpha 0.5 and becomes (1, 0.5, 0, 0.5).
    const float alpha = std::max({color.r, color.g, color.b, color.a});
    return alpha > 0 ? Color(color.r / alpha, color.g / alpha, color.b / alpha, alpha) : Color();
}

Image ReadPixels(int width, int height) {
    Image image(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    // OpenGL returns the bottom row first.
    image.FlipVertically();
    std::ranges::transform(image.Pixels(), image.Pixels().begin(), Straight);
    return image;
}

} // namespace

GraphicsDevice::GraphicsDevice() {
    std::array<GLuint, 2> buffers{};
    glGenBuffers(buffers.size(), buffers.data());
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    DescribeVertex();
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // The colours already carry their alpha, hence GL_ONE. An alpha of 0 takes nothing from the
    // background, which makes light add up: 0.5 over 0.25 gives 0.75.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GraphicsDevice::Clear(int width, int height, Color background) {
    const Color color = Color32(background).ToColor();
    glViewport(0, 0, width, height);
    // glClear obeys the colour mask, which is still off if the last batch drew masks.
    UseStencil(StencilUse::None);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GraphicsDevice::Draw(const BatchList& list) {
    textures.Sweep();
    indices.clear();
    for (const BatchList::Batch& batch : list.Batches())
        indices.insert(indices.end(), batch.indices.begin(), batch.indices.end());
    Stream(GL_ARRAY_BUFFER, list.Vertices());
    Stream<std::uint32_t>(GL_ELEMENT_ARRAY_BUFFER, indices);

    std::size_t first = 0;
    for (const BatchList::Batch& batch : list.Batches()) {
        textures.Bind(batch.state.mainTexture, 0);
        textures.Bind(batch.state.secondTexture, 1);
        shaders.Use(batch.state);
        UseStencil(batch.state.stencil);
        // The offset is in bytes: after a first batch of 6 indices, the second starts at 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                       BufferOffset(first * sizeof(std::uint32_t)));
        first += batch.indices.size();
    }
}

Image GraphicsDevice::Capture(int width, int height, const std::function<void()>& paint) {
    GLint limit = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
    if (width > limit || height > limit)
        throw ArgumentError(fmt::format("This device draws at most {} pixels a side", limit));

    // On some phones the screen is not framebuffer 0.
    GLint screen = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    GLuint framebuffer = 0;
    std::array<GLuint, 2> planes{};
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(planes.size(), planes.data());
    // This stands before anything below that can throw, so that the former framebuffer is bound
    // again and the surface freed even when `paint` fails.
    const ScopeExit release([&] {
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(planes.size(), planes.data());
    });

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const auto attach = [&](GLuint plane, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, plane);
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, plane);
    };
    attach(planes[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(planes[1], GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw ArgumentError(fmt::format("There is no room for {} x {} pixels", width, height));

    // `paint` has to call Clear itself, as the new surface has undefined contents and the viewport
    // has not been set for it.
    paint();
    // The pixels are read before `release` unbinds the surface.
    return ReadPixels(width, height);
}

} // namespace Kovalt::inline Engine
