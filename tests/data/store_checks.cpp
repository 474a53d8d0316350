/*
 * Guards two rules of the shop and the pages that valid data could still break: counts are not
 * given away for nothing, and pages carry no interstitial adverts. Both checks pick items out by
 * their dynamic type, so a type derived from the forbidden one is caught as well.
 */
#include "framework/adverts/interstitial_ads_page_extension.h"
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
