#pragma once

#include "engine/image/image.h"

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kovalt {

// Polls for up to half a minute of real time. False when the condition never held.
bool Eventually(const std::function<bool()>& condition);

// A shell command that runs beside the test, and is killed if it outlasts this object.
class ChildProcess {
public:
    explicit ChildProcess(const std::string& command);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Its exit status, or minus the signal that ended it; nothing when it does not end.
    std::optional<int> Wait();
    // Ends it at once, as a phone ends a program that it needs the room of.
    void Kill();

private:
    pid_t id;
    std::optional<int> status;
};

// A virtual screen of its own, on which one program opens one window.
class XSession {
public:
    // `folder` is for its scratch files.
    explicit XSession(const std::string& folder);
    ~XSession();

    // As the variable DISPLAY takes it.
    const std::string& Name() const { return name; }
    // Waits for a visible window with this title. The calls below mean that window.
    bool FindWindow(const std::string& title);
    // Runs xdotool, with the window's number in place of each "{0}".
    void Do(const std::string& arguments) const;
    Image Capture() const;
    // Sends what a window manager sends for the close button.
    void CloseWindow() const;

private:
    struct Connection;

    ChildProcess server;
    std::string name;
    std::unique_ptr<Connection> connection;
    unsigned long window = 0;
};

} // namespace Kovalt
