/*
 * Builds the pop-up that offers goods, and picks the packs for a key that is to be unlocked.
 * Building asks GetGoods once, keeps the choice, and on each building has AddGood make an element
 * per good and fill its view through the good's own SetupBody.
 */
#include "framework/store/store_item_offer_page.h"

#include "engine/scene/field_table.h"
#include "framework/composed/composed_container.h"
#include "framework/store/store_good.h"
#include "framework/store/store_pack.h"

#include <algorithm>

namespace Kovalt::inline Store {

void StoreItemComposed::Describe(FieldTable<StoreItemComposed>& table) {
    table.Field("button", &StoreItemComposed::button);
}

void StoreItemOfferPage::Building() {
    // A flag of its own marks the choice as made, so a page that found no goods does not ask
    // again.
    if (!hasGoods) {
        hasGoods = true;
        // Nulls and repeats do not use up a place: A, null, A, B, C, D gives A, B, C.
        for (auto& good : GetGoods())
            if (good && std::ranges::find(goods, good) == goods.end() && goods.size() < 3)
                goods.push_back(std::move(good));
    }
    if (goods.empty())
        return;
    if (goods.size() == 1) {
        AddGood(goods.front(), nullptr);
        return;
    }
    const auto row = AddElement<ComposedPages::ComposedContainer>("ComposedHorizontalLayout");
    if (!row)
        return;
    for (const auto& good : goods)
        if (!AddGood(good, row.Get()))
            return;
}

Lease<StoreItemComposed> StoreItemOfferPage::AddGood(const std::shared_ptr<StoreGood>& good,
                                                     ComposedPages::ComposedElement* row) {
    // Null for a lone good, which then goes straight onto the page. Any other row must really be a
    // ComposedContainer, as the cast does not check it.
    auto* const container = static_cast<ComposedPages::ComposedContainer*>(row);
    const Lease<StoreItemComposed> element =
        container ? container->AddElement<StoreItemComposed>(layoutName)
                  : AddElement<StoreItemComposed>(layoutName);
    if (!element || !element->button)
        return element;
    // The element is pooled with its view, which may still hold the hook of another page.
    element->button->onBuy = {};
    good->SetupBody(*element->button);
    if (closeOnBuy) {
        // Weak, because the pooled view may outlive the page; the hook then finds no page and does
        // nothing.
        const std::weak_ptr<Page> self = weak_from_this();
        element->button->onBuy = [self] {
            if (const auto page = self.lock())
                page->isActual = false;
        };
    }
    return element;
}

UnlockPackOfferPage::UnlockPackOfferPage(std::string unlockKey, std::string layout)
    : unlockKey(std::move(unlockKey)) {
    layoutName = std::move(layout);
    closeOnBuy = true;
    backgroundClose = true;
}

std::vector<std::shared_ptr<StoreGood>> UnlockPackOfferPage::GetGoods() const {
    auto packs = StoreItem::GetStorage().Items<StorePack>();
    // GetAccessKeys returns a reference, so both iterators belong to the same vector. With a copy
    // returned, the comparison would be invalid.
    std::erase_if(packs, [this](const auto& pack) {
        return std::ranges::find(pack->GetAccessKeys(), unlockKey) == pack->GetAccessKeys().end();
    });
    // The order decides which packs make the first three. Packs of equal offerOrder stay in
    // catalogue order.
    std::ranges::stable_sort(packs, {}, [](const auto& pack) { return pack->offerOrder; });
    return {packs.begin(), packs.end()};
}

} // namespace Kovalt::inline Store
