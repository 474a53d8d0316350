#pragma once

#include "framework/adverts/adverts.h"
#include "framework/pages/page_extensions.h"

namespace Kovalt::inline Advertising {

// Asks for an interstitial advert whenever its page is shown.
class InterstitialAdsPageExtension final : public PageExtension {
public:
    void OnShow() override { Adverts::ShowAds(); }
};

} // namespace Kovalt::inline Advertising
