/*
 * Connects a service to Analytic: Initialize adds the object itself to the receivers, whose Event
 * is then called for each delivery. AnalyticsLog turns events into console text.
 */
#include "framework/integrations/analytic_integration.h"

#include "engine/core/console.h"

namespace Kovalt::inline Analytics {

void AnalyticIntegration::Initialize() {
    Analytic::AddIntegration(std::static_pointer_cast<AnalyticIntegration>(shared_from_this()));
}

void AnalyticIntegration::Event(const std::string& eventName,
                                const std::vector<Segment>& /*segments*/) {
    // A subclass whose overload for the name alone forwards to this one must override this one
    // too, as AnalyticsLog does, or the two would call each other without end.
    Event(eventName);
}

void AnalyticIntegration::Serialize(Writer& writer) const {
    Integration::Serialize(writer);
    writer.Write("trackAll", trackAll);
}

void AnalyticIntegration::Deserialize(const Reader& reader) {
    Integration::Deserialize(reader);
    reader.Read("trackAll", trackAll);
}

void AnalyticsLog::Event(const std::string& eventName, const std::vector<Segment>& segments) {
    std::string text = "event: " + eventName;
    for (const Segment& segment : segments)
        text += fmt::format("\n{0}: {1}", segment.id, segment.value);
    Console::Log(std::move(text));
}

} // namespace Kovalt::inline Analytics
