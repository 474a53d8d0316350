/*
 * Sends every log line through Add, which prints it, stores it and then tells the listeners. The
 * history, the event and the echo switch share one Global state, so ResetGlobals empties the
 * history, drops the listeners and turns echo back on.
 */
#include "engine/core/console.h"

#include "engine/core/global.h"
#include "engine/reflection/type.h"

#include <array>
#include <cstdio>

namespace Kovalt::inline Engine::Console {
namespace {

struct State {
    std::deque<Entry> history;
    Event<const Entry&> onEntry;
    bool echo = true;
};

void Add(const Entry& entry) {
    State& state = Global<State>();
    if (state.echo) {
        // Indexed by the value of Kind, so the labels must stay in the order of its members:
        // Kind::Error is 2 and picks "error: ".
        constexpr std::array labels{"", "warning: ", "error: ", "exception: "};
        std::fprintf(stderr, "%s%s\n", labels[static_cast<int>(entry.kind)], entry.text.c_str());
    }
    if (state.history.size() == historyLimit)
        state.history.pop_front();
    state.history.push_back(entry);
    // Raised last, so a listener that reads the history finds this entry in it.
    state.onEntry.Raise(entry);
}

} // namespace

void Log(std::string text) {
    Add({Kind::Log, std::move(text)});
}

void Warning(std::string text) {
    Add({Kind::Warning, std::move(text)});
}

void Error(std::string text) {
    Add({Kind::Error, std::move(text)});
}

void Exception(const std::exception& error) {
    // Many errors say everything by their class and carry no message.
    const std::string message = error.what();
    Add({Kind::Exception, NativeName(typeid(error)) + (message.empty() ? "" : ": " + message)});
}

const std::deque<Entry>& History() {
    return Global<State>().history;
}

void ClearHistory() {
    Global<State>().history.clear();
}

Event<const Entry&>& OnEntry() {
    return Global<State>().onEntry;
}

void SetEcho(bool echo) {
    Global<State>().echo = echo;
}

} // namespace Kovalt::inline Engine::Console
