#pragma once

#include "engine/drawing/shader_set.h"
#include "engine/drawing/texture_cache.h"

#include <functional>

namespace Kovalt::inline Engine {

// Draws batches with the OpenGL context that was current when it was made.
//
// What it has put into that context goes when the context does. Its own destruction therefore calls
// nothing, and is safe before the context's, after it, and while another one is current.
class GraphicsDevice {
public:
    GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Starts a picture on the screen, or inside Capture on its surface.
    void Clear(int width, int height, Color background);
    // One draw call for each batch.
    void Draw(const BatchList& list);
    // What `paint` draws, kept off the screen. Raises ArgumentError for a size beyond the device.
    Image Capture(int width, int height, const std::function<void()>& paint);

    std::size_t TextureCount() const { return textures.Count(); }

private:
    ShaderSet shaders;
    TextureCache textures;
    std::vector<std::uint32_t> indices;
};

} // namespace Kovalt::inline Engine
