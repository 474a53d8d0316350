/*
 * Enters the advert classes in the class registry under their full names, each with its base. They
 * go to two modules: the framework's own, and one named Adverts that holds AdNetworkIntegration
 * alone.
 */
#include "framework/adverts/register_adverts.h"

#include "engine/scene/component_class.h"
#include "framework/adverts/ad_network_integration.h"
#include "framework/adverts/adverts_settings.h"
#include "framework/adverts/interstitial_ads_page_extension.h"
#include "framework/adverts/sample_advert.h"
#include "framework/framework_module.h"

namespace Kovalt::inline Advertising {

void RegisterAdverts() {
    CodeModule& module = FrameworkModule();
    module.AddClass<AppKey, ISerializable>("Kovalt.Advertising.AppKey");
    module.AddClass<AdKey, ISerializable>("Kovalt.Advertising.AdKey");
    module.AddClass<AdIntegration, Integration>("Kovalt.Advertising.AdIntegration");
    module.AddClass<AdvertsSettings, SettingsModule>("Kovalt.Advertising.AdvertsSettings");
    module.AddClass<InterstitialAdsPageExtension, PageExtension>(
        "Kovalt.Advertising.InterstitialAdsPageExtension");
    // SampleAdvert describes its fields in a table, and is added as a component, not through
    // AddClass.
    AddComponentClass<SampleAdvert, Component>(module, "Kovalt.Advertising.SampleAdvert");

    // This module does not use the base library directly, so its classes cannot have short names.
    CodeModule& bridge =
        ClassRegistry::Instance().Module({.name = "Adverts", .order = 50, .uses = {"Framework"}});
    // Its base, AdIntegration, belongs to the framework's module and has been added above by this
    // point.
    bridge.AddClass<AdNetworkIntegration, AdIntegration>("Kovalt.Advertising.AdNetworkIntegration");
}

} // namespace Kovalt::inline Advertising
