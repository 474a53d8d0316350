#pragma once

#include "base/utilities/text_form.h"

#include <memory>
#include <vector>

namespace Kovalt::inline Analytics {

class AnalyticIntegration;

// A named value that comes with an event.
struct Segment {
    template <class T>
    static Segment New(std::string id, const T& value) {
        return {std::move(id), TextForm(value)};
    }

    std::string id;
    std::string value;
};

// Reports events to every analytics integration that is active and tracks all of them.
namespace Analytic {

void Event(const std::string& eventName);
void Event(const std::string& eventName, const std::vector<Segment>& segments);

// While this is off, events are dropped. It is on at first.
bool IsLogging();
void SetLogging(bool log);

// The launch step. From then on every page that is shown is an event.
void Initialize();

// Integrations call this as they initialize, and get each event in that order.
void AddIntegration(std::shared_ptr<AnalyticIntegration> integration);

} // namespace Analytic
} // namespace Kovalt::inline Analytics
