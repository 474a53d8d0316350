/*
 * Passes events on to the registered integrations. Both Event overloads go through Deliver, which
 * drops the event while logging is off and otherwise calls each integration that is active and has
 * trackAll set. The list, the switch and the page subscription share one global state.
 */
#include "framework/integrations/analytic.h"

#include "engine/core/console.h"
#include "framework/integrations/analytic_integration.h"
#include "framework/pages/page.h"

namespace Kovalt::inline Analytics::Analytic {
namespace {

struct State {
    std::vector<std::shared_ptr<AnalyticIntegration>> integrations;
    bool log = true;
    Subscription pageWatch;
};

// A faulty service must not break off the purchase, advert or page change that is being reported.
template <class... Arguments>
void Deliver(const Arguments&... arguments) {
    if (!IsLogging())
        return;
    // Loops over a copy, because a receiver that calls AddIntegration from its Event would
    // otherwise grow the vector under the loop and invalidate its iterators.
    for (const auto& integration : std::vector(Global<State>().integrations))
        if (integration->active && integration->trackAll)
            Console::Guard([&] { integration->Event(arguments...); });
}

} // namespace

void Event(const std::string& eventName) {
    Deliver(eventName);
}

void Event(const std::string& eventName, const std::vector<Segment>& segments) {
    Deliver(eventName, segments);
}

bool IsLogging() {
    return Global<State>().log;
}

void SetLogging(bool log) {
    Global<State>().log = log;
}

void Initialize() {
    Global<State>().pageWatch =
        Page::OnShow().Subscribe([](const Page& page) { Event("PageView_" + page.ID()); });
}

void AddIntegration(std::shared_ptr<AnalyticIntegration> integration) {
    Global<State>().integrations.push_back(std::move(integration));
}

} // namespace Kovalt::inline Analytics::Analytic
