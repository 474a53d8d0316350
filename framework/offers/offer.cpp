#include "framework/offers/offer.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/random_extensions.h"
#include "engine/core/global.h"
#include "framework/composed/composed_page.h"
#include "framework/store/store_data.h"
#include "framework/store/store_item.h"
#include "framework/store/store_pack.h"

#include <algorithm>

namespace Kovalt::inline Offers {

Storage<Offer>& Offer::GetStorage() {
    return Storage<Offer>::Packaged("Offers", true);
}

void Offer::Serialize(Writer& writer) const {
    writer.Write("ID", id);
}

void Offer::Deserialize(const Reader& reader) {
    reader.Read("ID", id);
}

std::deque<std::shared_ptr<UXOffer>>& UXOffer::Ordered() {
    return Global<std::deque<std::shared_ptr<UXOffer>>>();
}

void UXOffer::Order(std::shared_ptr<UXOffer> offer) {
    if (offer)
        Ordered().push_back(std::move(offer));
}

void UXOffer::ShowOfferOrdered() {
    auto& queue = Ordered();
    if (queue.empty())
        return;
    const auto offer = std::move(queue.front());
    queue.pop_front();
    ShowOffer(offer);
}

void UXOffer::ShowOffer(const std::shared_ptr<UXOffer>& offer) {
    if (offer)
        offer->Show();
}

void UXOffer::ShowOffer() {
    if (!Ordered().empty())
        return ShowOfferOrdered();
    auto ready = GetStorage().Items<UXOffer>();
    std::erase_if(ready, [](const auto& offer) {
        return (offer->parameters & Parameters::OrderOnly) == Parameters::OrderOnly ||
               !offer->IsReady();
    });
    if (!ready.empty())
        ShowOffer(GetRandom(ready));
}

void UXOffer::Serialize(Writer& writer) const {
    Offer::Serialize(writer);
    writer.Write("parameters", parameters);
}

void UXOffer::Deserialize(const Reader& reader) {
    Offer::Deserialize(reader);
    reader.Read("parameters", parameters);
}

void UXOfferComposedPage::Show() {
    const auto host = ComposedPages::ComposedPage::ByID("Offer");
    if (!host)
        return;
    if (auto page = GetPage())
        host->Show(std::move(page));
}

std::shared_ptr<StorePack> StorePackOffer::GetPack() const {
    return StoreItem::GetStorage().GetItem<StorePack>(
        [this](const StorePack& pack) { return pack.ID() == packID; });
}

bool StorePackOffer::IsReady() const {
    const auto pack = GetPack();
    const auto data = StoreData::Get();
    if (!pack || data->HasKeychain(pack->ID()))
        return false;
    return std::ranges::any_of(pack->GetAccessKeys(),
                               [&](const auto& key) { return !data->HasAccess(key); });
}

void StorePackOffer::Serialize(Writer& writer) const {
    UXOffer::Serialize(writer);
    writer.Write("packID", packID);
}

void StorePackOffer::Deserialize(const Reader& reader) {
    UXOffer::Deserialize(reader);
    reader.Read("packID", packID);
}

} // namespace Kovalt::inline Offers
