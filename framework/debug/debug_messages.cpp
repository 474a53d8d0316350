/*
 * Decides whether a message can take a published value and, if so, copies it out of the value
 * lent. A first value goes through Update too, on a fresh message. When Update refuses, the
 * message keeps what it had.
 */
#include "framework/debug/debug_messages.h"

#include "framework/debug/debug_variable.h"

namespace Kovalt::inline DebugTools::DebugPanel {
namespace {

template <class Lent, class Kept>
bool Take(const DebugValue& value, Kept& kept) {
    const Lent* const lent = value.As<Lent>();
    if (lent)
        kept = *lent;
    return lent != nullptr;
}

// Takes a first object, and after that only the same one.
template <class T>
bool TakeSame(const DebugValue& value, std::shared_ptr<T>& kept) {
    const auto* const lent = value.As<std::shared_ptr<T>>();
    if (lent && !kept)
        kept = *lent;
    return lent && kept == *lent;
}

} // namespace

bool TextMessage::Update(const DebugValue& value) {
    return Take<std::string_view>(value, text);
}

bool ActionMessage::Update(const DebugValue& value) {
    return Take<Action>(value, action);
}

void ActionMessage::Run() const {
    // Calls a copy, since the action may publish under its own name and so overwrite the stored
    // one while it runs.
    Console::Guard(Action(action));
}

bool DebugVariableMessage::Update(const DebugValue& value) {
    return TakeSame(value, variable);
}

std::string DebugVariableMessage::Text() const {
    return variable->ToString();
}

bool ConsoleMessage::Update(const DebugValue& value) {
    return TakeSame(value, line);
}

bool OtherMessage::Update(const DebugValue& value) {
    // A float published after an int is refused, so the entry gets a new message.
    if (value.IsMissing() || (print && type != value.TypeId()))
        return false;
    print = value.Keep(kept);
    type = value.TypeId();
    return true;
}

} // namespace Kovalt::inline DebugTools::DebugPanel
