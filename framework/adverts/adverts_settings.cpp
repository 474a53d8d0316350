/*
 * Reads and writes the two switches, and reports a change through SetDirty when a setter brings a
 * new value.
 */
#include "framework/adverts/adverts_settings.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"

namespace Kovalt::inline Advertising {

void AdvertsSettings::Serialize(Writer& writer) const {
    writer.Write("ad", adsEnabled);
    writer.Write("rewardedAds", rewardedAdsEnabled);
}

void AdvertsSettings::Deserialize(const Reader& reader) {
    reader.Read("ad", adsEnabled);
    reader.Read("rewardedAds", rewardedAdsEnabled);
}

void AdvertsSettings::Store(bool& setting, bool value) {
    // exchange returns the old value, so storing true over true does not call SetDirty.
    if (std::exchange(setting, value) != value)
        SetDirty();
}

} // namespace Kovalt::inline Advertising
