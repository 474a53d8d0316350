/*
 * Draws with OpenGL ES into a pixel buffer that EGL keeps in memory. The display, the config and
 * the context are made in that order, each from the ones before; Resize then adds the buffer and
 * makes the context current. A context is current per thread, so drawing and Capture belong on the
 * thread where this one is current.
 */
#include "engine/platform/offscreen_surface.h"

#include "engine/platform/platform.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/core.h>

namespace Kovalt::inline Engine {
namespace {

[[noreturn]] void Fail(std::string_view step) {
    throw PlatformError(
        fmt::format("Cannot draw offscreen: {} (EGL error {:#x})", step, eglGetError()));
}

// All surfaces of the process share this display, so it is never terminated.
EGLDisplay OpenDisplay() {
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
    // EGL lets a display be initialized again without effect, so each new surface can pass through
    // here.
    if (!eglInitialize(display, nullptr, nullptr))
        Fail("there is no surfaceless driver");
    return display;
}

EGLConfig ChooseConfig(EGLDisplay display) {
    // Names and values alternate up to EGL_NONE. The sizes are minimums; the two types are masks
    // whose bits a config must have.
    const EGLint wanted[]{EGL_SURFACE_TYPE,
                          EGL_PBUFFER_BIT,
                          EGL_RENDERABLE_TYPE,
                          EGL_OPENGL_ES3_BIT,
                          EGL_STENCIL_SIZE,
                          8,
                          EGL_BUFFER_SIZE,
                          24,
                          EGL_NONE};
    // The smallest colour buffer that is large enough comes first: eight bits each and no alpha.
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match still counts as success for EGL, so the count has to be checked as well.
    if (!eglChooseConfig(display, wanted, &config, 1, &count) || count == 0)
        Fail("there is no format with a stencil buffer");
    return config;
}

EGLContext CreateContext(EGLDisplay display, EGLConfig config) {
    // No API is bound first, because OpenGL ES is the one that EGL starts each thread with.
    const EGLint version[]{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (!context)
        Fail("there is no OpenGL ES 3");
    return context;
}

} // namespace

OffscreenSurface::OffscreenSurface(int width, int height)
    : display(OpenDisplay()),
      config(ChooseConfig(display)),
      context(CreateContext(display, config)) {
    // No destructor runs for an object whose constructor throws, so the context must be released
    // here.
    try {
        Resize(width, height);
    } catch (...) {
        eglDestroyContext(display, context);
        throw;
    }
}

OffscreenSurface::~OffscreenSurface() {
    // A newer surface may have taken over already.
    if (IsCurrent())
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // EGL puts off destroying what is still current, which is why the context is let go first.
    eglDestroySurface(display, surface);
    eglDestroyContext(display, context);
}

bool OffscreenSurface::IsCurrent() const {
    return eglGetCurrentContext() == context;
}

// The new buffer is made and current before the old one goes. If either step raises, the old
// buffer and its size are still the ones recorded here.
void OffscreenSurface::Resize(int newWidth, int newHeight) {
    const EGLint size[]{EGL_WIDTH, newWidth, EGL_HEIGHT, newHeight, EGL_NONE};
    EGLSurface resized = eglCreatePbufferSurface(display, config, size);
    if (!resized)
        Fail("the surface cannot be made");
    if (!eglMakeCurrent(display, resized, resized, context)) {
        eglDestroySurface(display, resized);
        Fail("the surface cannot be used");
    }
    // The first call, from the constructor, has no old buffer to destroy.
    if (surface)
        eglDestroySurface(display, surface);
    surface = resized;
    width = newWidth;
    height = newHeight;
}

Image OffscreenSurface::Capture() const {
    Image image(width, height);
    // The game may be reading from a framebuffer of its own. Number 0 is the offscreen buffer, and
    // the earlier binding is put back afterwards; the binding for drawing is not touched.
    GLint framebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Four bytes a pixel keep each row a multiple of four, so the default pack alignment adds no
    // padding: 3 by 2 pixels take 24 bytes.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);

    // The framebuffer's rows run upward.
    image.FlipVertically();
    return image;
}

} // namespace Kovalt::inline Engine
