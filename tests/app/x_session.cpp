/*
 * Runs programs on a virtual X screen, sends them input and reads back what they draw. The session
 * starts a server of its own and connects to the display number that the server writes to a file.
 * Pictures and the close request go through Xlib, and input through xdotool as a child process.
 * FindWindow has to succeed first, since the other calls use the window it stores.
 */
#include "x_session.h"

#include "engine/core/errors.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <span>
#include <thread>

namespace Kovalt {

bool Eventually(const std::function<bool()>& condition) {
    using namespace std::chrono;
    // The limit is checked only between two looks, so a condition that blocks can run past it.
    for (const auto end = steady_clock::now() + 30s; steady_clock::now() < end;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

ChildProcess::ChildProcess(const std::string& command) {
    // With exec the command takes the shell's place, so id is the program itself and signals reach
    // it directly.
    const std::string line = "exec " + command;
    const char* const arguments[] = {"sh", "-c", line.c_str(), nullptr};
    if (posix_spawnp(&id, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        throw Error("Could not run " + command);
}

ChildProcess::~ChildProcess() {
    if (status)
        return;
    kill(id, SIGTERM);
    // Asks whether there is a status at all; an exit code of 0 counts as ended. SIGKILL follows
    // only after the whole wait has run out.
    if (!Wait()) {
        kill(id, SIGKILL);
        Wait();
    }
}

void ChildProcess::Kill() {
    // Once the child is reaped the system may give its id to another process, so it gets no more
    // signals.
    if (!status)
        kill(id, SIGKILL);
    Wait();
}

std::optional<int> ChildProcess::Wait() {
    int raw = 0;
    // An exit with 3 gives 3, and a death by SIGKILL gives -9. The status stays empty if the child
    // outlives the wait.
    if (!status && Eventually([&] { return waitpid(id, &raw, WNOHANG) == id; }))
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
    return status;
}

struct XSession::Connection {
    ~Connection() { XCloseDisplay(display); }

    Display* display;
};

XSession::XSession(const std::string& folder)
    : server(fmt::format("Xvfb -displayfd 1 -screen 0 1280x1024x24 >'{}/display'", folder)) {
    Display* display = nullptr;
    // Opens the file afresh at each look. A getline that meets the end of the file before a line
    // break is not good(), which turns down a number still being written.
    const auto connect = [&] {
        std::string number;
        // The server ends the number with a line break once it listens.
        if (!std::getline(std::ifstream(folder + "/display") >> std::ws, number).good())
            return false;
        name = ':' + number;
        return (display = XOpenDisplay(name.c_str())) != nullptr;
    };
    if (!Eventually(connect))
        throw Error("The virtual screen did not start");
    connection = std::make_unique<Connection>(display);
    // A window may be resized or replaced between two requests; the second then gives nothing.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

// Defaulted here, where Connection is complete, as destroying it through its std::unique_ptr needs
// the whole type.
XSession::~XSession() = default;

bool XSession::FindWindow(const std::string& title) {
    Display* const display = connection->display;
    return Eventually([&] {
        Window unused = 0;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display, DefaultRootWindow(display), &unused, &unused, &children, &count);
        // Looks only at direct children of the root window. They come from bottom to top, so of
        // several matches the topmost stays.
        for (const Window child : std::span(children, count)) {
            XTextProperty text{};
            XWindowAttributes attributes{};
            if (XGetWMName(display, child, &text) && title == reinterpret_cast<char*>(text.value) &&
                XGetWindowAttributes(display, child, &attributes) &&
                attributes.map_state == IsViewable)
                window = child;
            XFree(text.value);
        }
        XFree(children);
        return window != 0;
    });
}

void XSession::Do(const std::string& arguments) const {
    // "{0}" in the arguments becomes the window's id, so a caller that formats them first has to
    // write "{{0}}".
    const std::string command = fmt::format("env DISPLAY={} xdotool {}", name,
                                            fmt::format(fmt::runtime(arguments), window));
    if (ChildProcess(command).Wait() != 0)
        throw Error("Failed: " + command);
}

Image XSession::Capture() const {
    XWindowAttributes size{};
    XGetWindowAttributes(connection->display, window, &size);
    XImage* const shown =
        XGetImage(connection->display, window, 0, 0, size.width, size.height, AllPlanes, ZPixmap);
    // A window that cannot be read gives a picture of one pixel, so a polling caller can simply
    // look again.
    if (!shown)
        return {1, 1};

    Image picture(size.width, size.height);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            // The pixel is read as red, green and blue from the high byte down: 0xFF8000 gives
            // 255, 128, 0.
            const unsigned long pixel = XGetPixel(shown, x, y);
            picture.At(x, y) = Color32(pixel >> 16 & 255, pixel >> 8 & 255, pixel & 255);
        }
    XDestroyImage(shown);
    return picture;
}

void XSession::CloseWindow() const {
    Display* const display = connection->display;
    XEvent event{};
    // The message by which a window manager asks a window to close, so that the program ends in
    // its own way and returns an exit code.
    event.xclient = {.type = ClientMessage,
                     .window = window,
                     .message_type = XInternAtom(display, "WM_PROTOCOLS", False),
                     .format = 32};
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSendEvent only queues the request; without the flush it could stay in this connection's
    // buffer.
    XFlush(display);
}

} // namespace Kovalt
