#pragma once

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "framework/integrations/analytic_integration.h"

namespace Kovalt::inline Analytics {

// Keeps the events of all runs inside an authoring tool in a file of the per-user folder.
class DebugAnalyticsIntegration final : public AnalyticIntegration {
public:
    // An event with its segments. It is stored with the engine time of the writing, which comes
    // back as the segment "time".
    struct LoggedEvent final : ISerializable {
        std::optional<std::string> Get(const std::string& key) const;
        bool TryGet(const std::string& key, std::string& value) const;
        void Set(const std::string& key, std::string value) { dict[key] = std::move(value); }

        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        std::string name;
        OrderedMap<std::string, std::string> dict;
    };

    // What the file holds.
    struct EventLog final : ISerializable {
        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        std::vector<std::shared_ptr<LoggedEvent>> events;
        bool isDirty = false;
    };

    std::string GetName() const override { return "Debug Analytics"; }
    // Outside an authoring tool it switches itself off.
    void Initialize() override;
    void Event(const std::string& eventName) override { Event(eventName, {}); }
    void Event(const std::string& eventName, const std::vector<Segment>& segments) override;

    const EventLog& Events() const { return *log; }

private:
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    Subscription shutdownWatch;
};

} // namespace Kovalt::inline Analytics
