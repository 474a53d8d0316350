#pragma once

#include "engine/drawing/draw_list.h"
#include "engine/drawing/draw_queue.h"

namespace Kovalt::inline Engine {

class GraphicsDevice;
class Platform;

// What it took to draw a frame.
struct DrawStatistics {
    int drawCalls = 0;
    int triangles = 0;
    // The textures that the device holds, drawn in this frame or not.
    int textures = 0;
};

// Draws the scene as its cameras see it. The current platform must be able to draw.
class ScenePainter {
public:
    static ScenePainter& Instance();

    ScenePainter();
    ~ScenePainter();

    // Where no camera clears it, the screen is black.
    void DrawScreen();
    Image DrawPicture(const Camera& camera, int width, int height);
    // Of the last DrawScreen.
    const DrawStatistics& Statistics() const { return statistics; }

private:
    GraphicsDevice& Device();
    void DrawCamera(const Camera& camera, int width, int height);

    DrawQueue queue;
    DrawList list;
    DrawStatistics statistics;
    std::unique_ptr<GraphicsDevice> device;
    // The platform whose context the device was made for.
    std::weak_ptr<Platform> devicePlatform;
};

} // namespace Kovalt::inline Engine
