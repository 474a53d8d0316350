#pragma once

#include "framework/storage/game_settings.h"

namespace Kovalt::inline Advertising {

// Which adverts the player gets. Rewarded ones stop only when both switches are off.
class AdvertsSettings final : public SettingsModule {
public:
    bool AdsEnabled() const { return adsEnabled; }
    void SetADsEnabled(bool value) { Store(adsEnabled, value); }
    bool RewardedAdsEnabled() const { return rewardedAdsEnabled; }
    void SetRewardedAdsEnable(bool value) { Store(rewardedAdsEnabled, value); }

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

private:
    void Store(bool& setting, bool value);

    bool adsEnabled = true;
    bool rewardedAdsEnabled = true;
};

} // namespace Kovalt::inline Advertising
