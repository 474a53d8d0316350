#pragma once

#include "engine/core/console.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "framework/debug/debug_value.h"

namespace Kovalt::inline DebugTools {

class DebugVariable;

// The named values and actions that code anywhere publishes for developers. The panel's screen is a
// view on them. Publishing a value again costs one lookup and a copy, so every frame may do it.
namespace DebugPanel {

using Action = std::function<void()>;

// The value of an entry. Its kinds are in debug_messages.h.
class IMessage {
public:
    virtual ~IMessage() = default;

    // Of the kinds that take a value, the one with the lowest priority gets it.
    virtual int CastPriority() const = 0;
    // A new message of this kind, or null when the kind does not take the value.
    virtual std::shared_ptr<IMessage> TryToEmitFor(const DebugValue& value) const = 0;
    // False, with nothing changed, when the value needs a new message.
    virtual bool Update(const DebugValue& value) = 0;
    virtual std::string Text() const = 0;
    // Whether there is more to it than one row can show.
    bool IsExtendable() const { return Text().find('\n') != std::string::npos; }
};

// One row of the panel.
struct Entry {
    const std::string name;
    const std::string group;
    // The key of the pair; two pairs that share it still keep an entry each.
    const int hash;
    // Null until something is published.
    std::shared_ptr<IMessage> message;
};

using Entries = std::vector<std::shared_ptr<Entry>>;

inline constexpr std::string_view untitledGroup = "Untitled";

// What Log does once it has sorted the value out.
// The key of a name and a group.
int KeyOf(std::string_view name, std::string_view group);

void Publish(std::string_view name, std::string_view group, const DebugValue& value);

// Publishes a text, an action (anything that can be called without arguments), a shared_ptr to a
// DebugVariable or a const Console::Entry, or any other value. A pointer or an optional stands for
// what it refers to; other values are copied, and so must not be views. Raises ArgumentError for an
// empty name; an empty group is the untitled one.
template <class T>
void Log(std::string_view name, std::string_view group, const T& value) {
    constexpr bool isShared = std::same_as<T, std::shared_ptr<DebugVariable>> ||
                              std::same_as<T, std::shared_ptr<const Console::Entry>>;
    if constexpr (std::is_null_pointer_v<T>) {
        Publish(name, group, {});
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>)
            if (!value)
                return Publish(name, group, {});
        Publish(name, group, DebugValue(std::string_view(value)));
    } else if constexpr (std::invocable<T>) {
        const Action action = value;
        Publish(name, group, action ? DebugValue(action) : DebugValue());
    } else if constexpr (isShared) {
        Publish(name, group, value ? DebugValue(value) : DebugValue());
    } else if constexpr (requires { *value; }) {
        value ? Log(name, group, *value) : Publish(name, group, {});
    } else {
        Publish(name, group, DebugValue(value));
    }
}

template <class T>
void Log(std::string_view name, const T& value) {
    Log(name, untitledGroup, value);
}

// Whether a view is open. Work that only feeds the panel can be skipped while none is.
bool IsActive();
// A view is known by its address alone.
void AddListener(const void* listener);
bool RemoveListener(const void* listener);

// Makes the entry when it is missing.
std::shared_ptr<Entry> GetEntry(std::string_view name, std::string_view group);
// Both are in the order of creation.
Entries GetEntries();
Entries GetEntries(std::string_view group);
void RemoveGroup(std::string_view group);
void Clear();

Color GroupToColor(std::string_view group);

// After every publication.
Event<>& OnLog();
Event<const std::shared_ptr<Entry>&>& OnNewEntry();
// An entry has got its first message, or one that replaces the last.
Event<const std::shared_ptr<Entry>&>& OnNewMessage();

} // namespace DebugPanel
} // namespace Kovalt::inline DebugTools
