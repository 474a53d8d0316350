#pragma once

#include "framework/integrations/analytic.h"
#include "framework/integrations/integration.h"

namespace Kovalt::inline Analytics {

// A service that receives the game's events.
class AnalyticIntegration : public Integration {
public:
    // Joins the receivers of Analytic.
    void Initialize() override;

    virtual void Event(const std::string& eventName) = 0;
    // Unless it is overridden, this drops the segments.
    virtual void Event(const std::string& eventName, const std::vector<Segment>& segments);

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    bool trackAll = true;
};

// Writes each event to the console.
class AnalyticsLog final : public AnalyticIntegration {
public:
    std::string GetName() const override { return "Analytics Log"; }
    void Event(const std::string& eventName) override { Event(eventName, {}); }
    void Event(const std::string& eventName, const std::vector<Segment>& segments) override;
};

} // namespace Kovalt::inline Analytics
