/*
 * Records analytics events in a log in memory and mirrors that log to a text file. Initialize
 * loads the earlier events, then starts a coroutine that writes the log while it is dirty. Event
 * only appends and marks the log dirty, so the file follows later, at the latest through the
 * shutdown handler. The log is shared by pointer with the coroutine and the panel's clear action.
 */
#include "framework/integrations/debug_analytics_integration.h"

#include "base/serialization/serializator.h"
#include "base/utilities/delayed_access.h"
#include "engine/app/application.h"
#include "engine/app/frame_time.h"
#include "engine/platform/platform.h"
#include "framework/debug/debug_panel.h"
#include "framework/routines/coroutine_extensions.h"

namespace Kovalt::inline Analytics {
namespace {

using EventLog = DebugAnalyticsIntegration::EventLog;

constexpr std::string_view fileName = "DebugAnalytics.ks";

// After a failure the log is still dirty.
void Save(EventLog& log) {
    log.isDirty = !Console::Guard([&] {
        TextData::SaveText(fileName, Serializator::ToTextData(log), TextCatalog::Persistent);
    });
}

Routine Writing(std::shared_ptr<EventLog> log) {
    for (DelayedAccess gate(1);;) {
        // The dirty flag is tested first, so the gate is not asked while there is nothing to
        // write.
        if (log->isDirty && gate.GetAccess())
            Save(*log);
        co_yield NextStep;
    }
}

} // namespace

std::optional<std::string>
DebugAnalyticsIntegration::LoggedEvent::Get(const std::string& key) const {
    const auto found = dict.find(key);
    return found == dict.end() ? std::nullopt : std::optional(found->second);
}

bool DebugAnalyticsIntegration::LoggedEvent::TryGet(const std::string& key,
                                                    std::string& value) const {
    // A missing key empties the caller's value; only the result tells it from a key that is stored
    // with an empty string.
    value = Get(key).value_or("");
    return dict.contains(key);
}

void DebugAnalyticsIntegration::LoggedEvent::Serialize(Writer& writer) const {
    writer.Write("name", name);
    writer.Write("time", static_cast<float>(FrameTime::UnscaledNow()));
    writer.Write("dict", dict);
}

void DebugAnalyticsIntegration::LoggedEvent::Deserialize(const Reader& reader) {
    reader.Read("name", name);
    dict.clear();
    for (const auto& [key, value] : reader.ReadDictionary<std::string>("dict"))
        Set(key, value);
    // This comes after the dictionary, so the separately stored time replaces a "time" entry that
    // an earlier load left in it.
    Set("time", reader.Read<std::string>("time"));
}

void EventLog::Serialize(Writer& writer) const {
    writer.Write("events", events);
}

void EventLog::Deserialize(const Reader& reader) {
    // Replaces the events but leaves isDirty alone, so loading by itself causes no write.
    events = ReadObjects<LoggedEvent>(reader, "events");
}

void DebugAnalyticsIntegration::Initialize() {
    AnalyticIntegration::Initialize();
    if (!Platform::Current().Info().isEditor) {
        active = false;
        return;
    }

    Serializator::FromTextData(*log, TextData::LoadText(fileName, TextCatalog::Persistent));
    DebugPanel::Log("Clear", "Debug Analytics", [log = log] {
        log->events.clear();
        log->isDirty = true;
    });
    Run(Writing(log));
    // The coroutine may get no further turn at shutdown, so changes since its last write are saved
    // here.
    shutdownWatch = Application::Instance().onShutdown.Subscribe([this] {
        if (log->isDirty)
            Save(*log);
    });
}

void DebugAnalyticsIntegration::Event(const std::string& eventName,
                                      const std::vector<Segment>& segments) {
    LoggedEvent& event = *log->events.emplace_back(std::make_shared<LoggedEvent>());
    event.name = eventName;
    // Segments that share an id overwrite each other: "level" given as "1" and then "2" is kept as
    // "2".
    for (const Segment& segment : segments)
        event.Set(segment.id, segment.value);
    log->isDirty = true;
}

} // namespace Kovalt::inline Analytics
