#pragma once

#include "engine/image/image.h"

namespace Kovalt::inline Engine {

// An OpenGL ES 3 context whose default framebuffer lies in memory, so that it needs no display.
// Like a window, the framebuffer is opaque and has a stencil buffer.
class OffscreenSurface {
public:
    // Makes the context current. Raises PlatformError where there is no driver for it.
    OffscreenSurface(int width, int height);
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;
    ~OffscreenSurface();

    bool IsCurrent() const;
    // The context and its objects stay; the pixels do not.
    void Resize(int newWidth, int newHeight);
    Image Capture() const;

private:
    void* display;
    void* config;
    void* context;
    void* surface = nullptr;
    int width = 0;
    int height = 0;
};

} // namespace Kovalt::inline Engine
