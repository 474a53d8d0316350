#pragma once

#include "engine/core/event.h"
#include "framework/adverts/ad_integration.h"

namespace Kovalt::inline Advertising {

// Shows the adverts of the platform's service, and writes that service's news to the console.
class AdNetworkIntegration final : public AdIntegration {
public:
    std::string GetName() const override { return "Ad Network"; }
    // Without a key for the application it switches itself off.
    void Initialize() override;
    bool IsReady(AdType type) const override;
    std::string LogState(AdType type) const override;
    void Show(AdType type, Adverts::Reward onComplete, Adverts::Progress callback) override;

private:
    // Empty when the kind has no key.
    std::string PlacementOf(AdType type) const;
    void Listen();

    std::vector<Subscription> listener;
};

} // namespace Kovalt::inline Advertising
