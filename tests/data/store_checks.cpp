#include "framework/adverts/interstitial_ads_page_extension.h"
#include "framework/features/refuel_lives_store_pack_item.h"
#include "framework/pages/page.h"
#include "framework/store/store_pack.h"
#include "tests/data/data_check.h"

namespace KMatchThree {
namespace {

// A pack of counts is never owned, so a free one would hand them out without end.
void CheckFreePacks(Faults& faults) {
    for (const auto& pack : StoreItem::GetStorage().Items<StorePackCurrency>())
        if (pack->currencyCount <= 0)
            for (const auto& item : pack->items)
                if (const auto count = std::dynamic_pointer_cast<StorePackItemCount>(item))
                    faults.Add("Store " + pack->ID(), "it is free and gives {} {}", count->count,
                               count->itemID);
}

// Whoever has no life left can always watch a video for the coins of a refill, and is never left
// with only waiting to do.
void CheckLivesCanBeEarned(Faults& faults) {
    const auto& storage = StoreItem::GetStorage();
    int earned = 0;
    for (const auto& video : storage.Items<StorePackRewardedVideo>())
        if (video->unlocks.empty())
            for (const auto& item : video->items)
                if (const auto count = std::dynamic_pointer_cast<StorePackItemCount>(item))
                    earned = std::max(earned, count->count);
    bool sold = false;
    for (const auto& pack : storage.Items<StorePackCurrency>())
        if (std::ranges::any_of(pack->items, [](const auto& item) {
                return std::dynamic_pointer_cast<RefuelLivesStorePackItem>(item) != nullptr;
            })) {
            sold = true;
            if (pack->currencyCount > earned)
                faults.Add("Store " + pack->ID(), "it costs {}, and a video earns {}",
                           pack->currencyCount, earned);
        }
    if (!sold)
        faults.Add("Store", "no pack fills the lives");
}

// The shipped game never interrupts the player with an advert.
void CheckNoInterstitials(Faults& faults) {
    for (const auto& page : Page::GetStorage())
        for (const auto& extension : page->extensions)
            if (std::dynamic_pointer_cast<InterstitialAdsPageExtension>(extension))
                faults.Add("Page " + page->ID(), "it shows an interstitial advert");
}

} // namespace

std::vector<DataCheck> StoreChecks() {
    return {
        {"NoFreePackGivesCounts",
         CheckFreePacks,
         {BrokenStorage(
             "Store",
             "{type: Kovalt.Store.StorePackCurrency, ID: Gift, currencyID: Coins, "
             "items: {{type: Kovalt.Store.StorePackItemCount, itemID: Bombs, count: 2}}}",
             "it is free and gives 2 Bombs")}},
        {"LivesCanBeEarned",
         CheckLivesCanBeEarned,
         {BrokenStorage(
              "Store",
              "{type: Kovalt.Store.StorePackCurrency, ID: Refill, currencyID: Coins, "
              "currencyCount: 9, items: {{type: Kovalt.Features.RefuelLivesStorePackItem}}}",
              "it costs 9, and a video earns 0"),
          BrokenStorage("Store", "", "no pack fills the lives")}},
        {"NoPageShowsAnInterstitial",
         CheckNoInterstitials,
         {BrokenStorage("Pages",
                        "{type: Page, ID: Break, panels: {{linkID: 101, mode: 2}, {linkID: 102, "
                        "mode: 2}, {linkID: 103, mode: 2}}, extensions: "
                        "{{type: Kovalt.Advertising.InterstitialAdsPageExtension}}}",
                        "Page Break: it shows an interstitial")}},
    };
}

} // namespace KMatchThree
