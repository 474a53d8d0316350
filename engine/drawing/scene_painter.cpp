/*
 * Draws a frame by filling one reused DrawList for a camera and handing the result to the graphics
 * device. The screen and picture paths share DrawCamera and the device lookup, but the screen path
 * alone resets and fills the statistics. Both clear their target before they draw, since
 * DrawCamera has no clearing step of its own.
 */
#include "engine/drawing/scene_painter.h"

#include "engine/core/global.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/graphics_device.h"
#include "engine/platform/platform.h"

namespace Kovalt::inline Engine {
namespace {

// A camera that clears hides all that come before it.
std::vector<Camera*> ShowingCameras() {
    std::vector<Camera*> showing;
    for (Camera* const camera : Camera::All()) {
        // With cameras A, B and C of which only B clears, B and C remain. So none but the first
        // camera in the result can be one that clears.
        if (camera->clears)
            showing.clear();
        showing.push_back(camera);
    }
    return showing;
}

} // namespace

ScenePainter& ScenePainter::Instance() {
    return Global<ScenePainter>();
}

ScenePainter::ScenePainter() = default;
ScenePainter::~ScenePainter() = default;

void ScenePainter::DrawScreen() {
    const ScreenInfo screen = Platform::Current().Screen();
    const std::vector<Camera*> cameras = ShowingCameras();
    Color background =
        cameras.empty() || !cameras[0]->clears ? Color::black : cameras[0]->background;
    // A window with an alpha channel would let the desktop through.
    background.a = 1;
    Device().Clear(screen.width, screen.height, background);

    statistics = {};
    for (const Camera* const camera : cameras) {
        DrawCamera(*camera, screen.width, screen.height);
        // Counted inside the loop, because the next camera is drawn through the same list.
        for (const BatchList::Batch& batch : list.Result().Batches()) {
            ++statistics.drawCalls;
            statistics.triangles += static_cast<int>(batch.indices.size() / 3);
        }
    }
    statistics.textures = static_cast<int>(Device().TextureCount());
}

Image ScenePainter::DrawPicture(const Camera& camera, int width, int height) {
    return Device().Capture(width, height, [&] {
        Device().Clear(width, height, camera.clears ? camera.background : Color::clear);
        DrawCamera(camera, width, height);
    });
}

GraphicsDevice& ScenePainter::Device() {
    Platform& platform = Platform::Current();
    // A platform that is gone locks to null, so it cannot match a new one that happens to get its
    // address.
    if (devicePlatform.lock().get() != &platform) {
        device = std::make_unique<GraphicsDevice>();
        devicePlatform = platform.weak_from_this();
    }
    return *device;
}

void ScenePainter::DrawCamera(const Camera& camera, int width, int height) {
    // The casts keep the fraction of the aspect: 1920 by 1080 gives 1.78, where whole numbers
    // would give 1.
    list.Begin(camera.WorldToView(static_cast<float>(width) / static_cast<float>(height)));
    queue.Draw(camera, list);
    Device().Draw(list.Result());
}

} // namespace Kovalt::inline Engine
