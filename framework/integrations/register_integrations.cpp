/*
 * Registers the integration classes under their full names, split over two modules. The general
 * classes go to the framework's module, while debug analytics and its two serialized types get a
 * module of their own that declares its use of "Framework" and "Base".
 */
#include "framework/integrations/register_integrations.h"

#include "framework/framework_module.h"
#include "framework/integrations/debug_analytics_integration.h"

namespace Kovalt::inline Integrations {

void RegisterIntegrations() {
    CodeModule& module = FrameworkModule();
    module.AddClass<Integration, ISerializable>("Kovalt.Integrations.Integration");
    module.AddClass<AnalyticIntegration, Integration>("Kovalt.Analytics.AnalyticIntegration");
    module.AddClass<AnalyticsLog, AnalyticIntegration>("Kovalt.Analytics.AnalyticsLog");

    using Debug = DebugAnalyticsIntegration;
    // Nested types extend this name with a plus sign, as in
    // "Kovalt.Analytics.DebugAnalyticsIntegration+LoggedEvent".
    const std::string name = "Kovalt.Analytics.DebugAnalyticsIntegration";
    CodeModule& debug = ClassRegistry::Instance().Module(
        {.name = "DebugAnalytics", .order = 40, .uses = {"Framework", "Base"}});
    debug.AddClass<Debug::LoggedEvent, ISerializable>(name + "+LoggedEvent");
    debug.AddClass<Debug::EventLog, ISerializable>(name + "+EventLog");
    debug.AddClass<Debug, AnalyticIntegration>(name);
}

} // namespace Kovalt::inline Integrations
