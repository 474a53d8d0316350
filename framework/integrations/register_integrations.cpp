#include "framework/integrations/register_integrations.h"

#include "framework/framework_module.h"
#include "framework/integrations/analytic_integration.h"

namespace Kovalt::inline Integrations {

void RegisterIntegrations() {
    CodeModule& module = FrameworkModule();
    module.AddClass<Integration, ISerializable>("Kovalt.Integrations.Integration");
    module.AddClass<AnalyticIntegration, Integration>("Kovalt.Analytics.AnalyticIntegration");
    module.AddClass<AnalyticsLog, AnalyticIntegration>("Kovalt.Analytics.AnalyticsLog");
}

} // namespace Kovalt::inline Integrations
