#pragma once

#include "engine/core/event.h"

#include <cstddef>
#include <deque>
#include <exception>
#include <string>
#include <utility>

// The engine's log. Lines go to the standard error stream, and the latest are kept for the debug
// panel and for tests. Main thread only.
namespace Kovalt::inline Engine::Console {

enum class Kind { Log, Warning, Error, Exception };

struct Entry {
    Kind kind;
    std::string text;
};

inline constexpr std::size_t historyLimit = 1000;

void Log(std::string text);
void Warning(std::string text);
void Error(std::string text);
void Exception(const std::exception& error);

// Runs code that must not take its caller down: what it throws is logged. True when it ended well.
template <class Action>
bool Guard(Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception& error) {
        Exception(error);
        return false;
    }
}

// The latest entries, oldest first.
const std::deque<Entry>& History();
void ClearHistory();
Event<const Entry&>& OnEntry();
// Whether entries are also printed. They are by default.
void SetEcho(bool echo);

} // namespace Kovalt::inline Engine::Console
