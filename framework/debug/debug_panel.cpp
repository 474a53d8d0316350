/*
 * Keeps a global registry of named entries and routes each published value to the message that
 * shows it. A publication finds or makes its entry, offers the value to the entry's present
 * message, and asks the message kinds for a new one if that is refused. Events then tell the
 * views. The list gives the order and the map the fast lookup, so an entry must be added to and
 * removed from both.
 */
#include "framework/debug/debug_panel.h"

#include "engine/app/application.h"
#include "engine/core/errors.h"
#include "engine/core/global.h"
#include "framework/debug/debug_messages.h"

#include <algorithm>
#include <unordered_map>

namespace Kovalt::inline DebugTools::DebugPanel {
namespace {

constexpr Color errorColor{1, .5f, .5f};
constexpr Color systemColor{.5f, 1, .5f};
constexpr Color warningColor{1, 1, .3f};
constexpr Color logColor{.5f, 1, 1};
constexpr Color untitledColor{.8f, .8f, .8f};
constexpr Color defaultColor{1, 1, 1};

// A name and a group. A stored key views the texts of its own entry, so a lookup allocates nothing.
using Key = std::pair<std::string_view, std::string_view>;

struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept {
        // The step through unsigned keeps a negative key from being sign-extended in a wider
        // size_t.
        return static_cast<std::size_t>(static_cast<unsigned>(KeyOf(key.first, key.second)));
    }
};

struct Registry {
    Registry() {
        // The sort is stable, so kinds of equal priority are asked in the order of the list below.
        // OtherMessage comes last and gets only what the others refuse.
        std::ranges::stable_sort(baseMessages, {}, &IMessage::CastPriority);
        // An action may hold on to anything.
        atShutdown = Application::Instance().onShutdown.Subscribe(Clear);
    }

    std::vector<std::shared_ptr<const IMessage>> baseMessages{
        std::make_shared<NullMessage>(),    std::make_shared<TextMessage>(),
        std::make_shared<ActionMessage>(),  std::make_shared<DebugVariableMessage>(),
        std::make_shared<ConsoleMessage>(), std::make_shared<OtherMessage>()};
    Entries entries;
    std::unordered_map<Key, std::shared_ptr<Entry>, KeyHash> byKey;
    std::vector<const void*> listeners;
    Event<> onLog;
    Event<const std::shared_ptr<Entry>&> onNewEntry;
    Event<const std::shared_ptr<Entry>&> onNewMessage;
    Subscription atShutdown;
};

std::shared_ptr<IMessage> EmitMessage(const DebugValue& value) {
    for (const auto& kind : Global<Registry>().baseMessages)
        if (auto message = kind->TryToEmitFor(value))
            return message;
    return nullptr;
}

} // namespace

int KeyOf(std::string_view name, std::string_view group) {
    const std::hash<std::string_view> hash;
    // Unsigned arithmetic wraps where int would overflow.
    const auto key = static_cast<unsigned>(hash(name)) * 397u ^ static_cast<unsigned>(hash(group));
    return static_cast<int>(key);
}

void Publish(std::string_view name, std::string_view group, const DebugValue& value) {
    if (name.empty())
        throw ArgumentError("name");
    const auto entry = GetEntry(name, group.empty() ? untitledGroup : group);
    // A new entry has no message yet. The new message is in place before the event, so a handler
    // can read it from the entry.
    if (!entry->message || !entry->message->Update(value)) {
        entry->message = EmitMessage(value);
        OnNewMessage().Raise(entry);
    }
    OnLog().Raise();
}

bool IsActive() {
    return !Global<Registry>().listeners.empty();
}

void AddListener(const void* listener) {
    // A repeated call leaves the address in the list once.
    RemoveListener(listener);
    Global<Registry>().listeners.push_back(listener);
}

bool RemoveListener(const void* listener) {
    return std::erase(Global<Registry>().listeners, listener) > 0;
}

std::shared_ptr<Entry> GetEntry(std::string_view name, std::string_view group) {
    Registry& registry = Global<Registry>();
    if (const auto found = registry.byKey.find({name, group}); found != registry.byKey.end())
        return found->second;

    const auto entry =
        std::make_shared<Entry>(std::string(name), std::string(group), KeyOf(name, group));
    registry.entries.push_back(entry);
    // The key must not view the arguments, whose texts may be gone after the call. The event comes
    // last, so a handler already finds the entry in both the list and the map.
    registry.byKey.emplace(Key(entry->name, entry->group), entry);
    registry.onNewEntry.Raise(entry);
    return entry;
}

Entries GetEntries() {
    return Global<Registry>().entries;
}

Entries GetEntries(std::string_view group) {
    Entries entries = GetEntries();
    std::erase_if(entries, [group](const auto& entry) { return entry->group != group; });
    return entries;
}

void RemoveGroup(std::string_view group) {
    Registry& registry = Global<Registry>();
    // The loop walks a copy, which allows erasing from the registry and keeps the texts viewed by
    // each key alive until that key is gone.
    for (const auto& entry : GetEntries(group)) {
        registry.byKey.erase({entry->name, entry->group});
        std::erase(registry.entries, entry);
    }
}

void Clear() {
    Registry& registry = Global<Registry>();
    // The entries are released only on return: the map is cleared while the texts of its keys
    // still exist, and the destructor of an action meets an empty registry.
    const Entries removed = std::exchange(registry.entries, {});
    registry.byKey.clear();
}

// Names must match exactly: "Exception" shares the color of "Error", while "error" falls to the
// default.
Color GroupToColor(std::string_view group) {
    if (group == "Error" || group == "Exception")
        return errorColor;
    if (group == "System")
        return systemColor;
    if (group == "Warning")
        return warningColor;
    if (group == "Log")
        return logColor;
    return group == untitledGroup ? untitledColor : defaultColor;
}

Event<>& OnLog() {
    return Global<Registry>().onLog;
}

Event<const std::shared_ptr<Entry>&>& OnNewEntry() {
    return Global<Registry>().onNewEntry;
}

Event<const std::shared_ptr<Entry>&>& OnNewMessage() {
    return Global<Registry>().onNewMessage;
}

} // namespace Kovalt::inline DebugTools::DebugPanel
