#include "framework/adverts/register_adverts.h"

#include "framework/adverts/ad_network_integration.h"
#include "framework/adverts/adverts_settings.h"
#include "framework/framework_module.h"

namespace Kovalt::inline Advertising {

void RegisterAdverts() {
    CodeModule& module = FrameworkModule();
    module.AddClass<AppKey, ISerializable>("Kovalt.Advertising.AppKey");
    module.AddClass<AdKey, ISerializable>("Kovalt.Advertising.AdKey");
    module.AddClass<AdIntegration, Integration>("Kovalt.Advertising.AdIntegration");
    module.AddClass<AdvertsSettings, SettingsModule>("Kovalt.Advertising.AdvertsSettings");

    // This module does not use the base library directly, so its classes cannot have short names.
    CodeModule& bridge =
        ClassRegistry::Instance().Module({.name = "Adverts", .order = 50, .uses = {"Framework"}});
    bridge.AddClass<AdNetworkIntegration, AdIntegration>("Kovalt.Advertising.AdNetworkIntegration");
}

} // namespace Kovalt::inline Advertising
