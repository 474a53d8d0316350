/*
 * Turns a kind of advert into the placement that its key names, and passes requests to the
 * platform's service under that name. Initialize needs an application key before it subscribes to
 * the service and starts it. The placement is looked up anew on each call, so a changed key takes
 * effect at once.
 */
#include "framework/adverts/ad_network_integration.h"

#include "engine/core/console.h"
#include "engine/platform/platform.h"

namespace Kovalt::inline Advertising {
namespace {

AdService& Service() {
    return Platform::Current().Ads();
}

} // namespace

void AdNetworkIntegration::Initialize() {
    AdIntegration::Initialize();
    if (typeMask == AdType{} || !active)
        return;

    if (const auto appKey = GetAppKey()) {
        // Listening comes first, so that news from the service's own start is written too.
        Listen();
        Service().Initialize(appKey->key);
    } else {
        // It has already joined Adverts by now, but Integrations leaves out whoever is not active.
        active = false;
    }
}

bool AdNetworkIntegration::IsReady(AdType type) const {
    return Service().IsReady(PlacementOf(type));
}

std::string AdNetworkIntegration::LogState(AdType type) const {
    return fmt::format("{0} {1}", NameOf(Service().StateOf(PlacementOf(type))),
                       AdIntegration::LogState(type));
}

void AdNetworkIntegration::Show(AdType type, Adverts::Reward onComplete,
                                Adverts::Progress callback) {
    Service().Show(PlacementOf(type), [onComplete = std::move(onComplete),
                                       callback = std::move(callback)](AdResult result) {
        // Complete is reported for every result, a skipped or failed one too, and before the
        // reward.
        if (callback)
            callback(Adverts::Callback::Complete);
        if (result == AdResult::Finished && onComplete)
            onComplete();
    });
}

std::string AdNetworkIntegration::PlacementOf(AdType type) const {
    const auto adKey = GetAdKey(type);
    return adKey ? adKey->key : std::string();
}

void AdNetworkIntegration::Listen() {
    AdService& service = Service();
    // Emptied first, so that a repeated call keeps one set of subscriptions, not two.
    listener.clear();
    listener.push_back(service.onReady.Subscribe(
        [](const std::string& placement) { Console::Log("Advert ready: " + placement); }));
    listener.push_back(service.onStart.Subscribe(
        [](const std::string& placement) { Console::Log("Advert started: " + placement); }));
    listener.push_back(
        service.onFinish.Subscribe([](const std::string& placement, AdResult result) {
            Console::Log(fmt::format("Advert ended: {} ({})", placement, NameOf(result)));
        }));
    listener.push_back(service.onError.Subscribe(
        [](const std::string& message) { Console::Error("Advert error: " + message); }));
}

} // namespace Kovalt::inline Advertising
