/*
 * Carries a pack from its view to the player. SetupBody shows it as owned or lets the concrete
 * pack set up its buy button; the button leads to a payment or an advert, and from there to
 * Redeem. Redeem stores the unlocks, hands out the items and refreshes the interface, upon which
 * views can be set up again from the new state. Ownership is not stored with the pack but worked
 * out from the player's keys and the items at each asking.
 */
#include "framework/store/store_pack.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/extension_string.h"
#include "base/utilities/k_math.h"
#include "engine/text/text_model.h"
#include "framework/adverts/adverts.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/stock_pages.h"
#include "framework/integrations/analytic.h"
#include "framework/labels/ui_refresh.h"
#include "framework/localization/localization.h"
#include "framework/sound/sound_base.h"
#include "framework/store/inventory.h"
#include "framework/store/store_data.h"

#include <algorithm>

namespace Kovalt::inline Store {
namespace {

void Append(std::vector<std::string>& keys, const std::vector<std::string>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
}

} // namespace

std::vector<std::string> StorePack::Keys() {
    return {"Store/own", "Store/savings"};
}

// The keychain goes first, so a refresh caused by an item already finds the unlocks stored. The
// last refresh serves packs whose items cause none, or that have no items.
void StorePack::Redeem() {
    StoreData::Get()->AddKeychain(ID(), unlocks);
    for (const auto& item : items)
        if (item)
            item->Redeem();
    Analytic::Event("StorePack_Redeem", {Segment::New("storeItemID", ID())});
    UIRefresh::Invoke();
}

std::vector<std::string> StorePack::GetLocalizationKeys() const {
    auto keys = StoreGood::GetLocalizationKeys();
    Append(keys, Keys());
    return keys;
}

void StorePack::SetupBody(VirtualizedScrollItemBody& body) {
    StoreGood::SetupBody(body);
    auto* const view = dynamic_cast<StoreGoodButton*>(&body);
    if (!view)
        return;
    // IsOwned is virtual, so a video pack applies its wider rule here. The empty action makes
    // SetAction show the text as a state and not as an offer.
    if (IsOwned())
        SetAction(*view, Localization::Translate("Store/own"), {});
    else
        SetupBuyButton(*view);
    if (!view->savings)
        return;
    // Set both ways, since a reused view may still show the badge of another pack.
    view->savings->SetActive(savings > 0);
    // The share becomes a whole percentage: 0.25 gives 25, and 0.333 gives 33.
    if (savings > 0)
        if (const auto label = view->savings->GetComponentInChildren<ILabel>(Inactive::Include))
            label->SetText(FormatText(Localization::Translate("Store/savings"),
                                      KMath::RoundToInt(savings * 100)));
}

// Null items count as had. A StorePackItemCount never does, so a pack with one is not owned by
// this rule even when all its unlocks are held.
bool StorePack::IsOwned() const {
    const auto data = StoreData::Get();
    if (!std::ranges::all_of(unlocks, [&](const auto& key) { return data->HasAccess(key); }))
        return false;
    return std::ranges::all_of(items, [](const auto& item) { return !item || item->Has(); });
}

void StorePack::Serialize(Writer& writer) const {
    StoreGood::Serialize(writer);
    writer.Write("offerOrder", offerOrder);
    writer.Write("unlocks", unlocks);
    writer.Write("items", items);
    writer.Write("savings", savings);
}

void StorePack::Deserialize(const Reader& reader) {
    StoreGood::Deserialize(reader);
    reader.Read("offerOrder", offerOrder);
    // Without the entry the field keeps what it holds. Empty keys are dropped to keep the rule of
    // the field: "a", "" becomes "a".
    if (reader.FindEntry("unlocks")) {
        unlocks = reader.ReadCollection<std::string>("unlocks").ToList();
        std::erase(unlocks, std::string());
    }
    if (reader.FindEntry("items"))
        items = ReadObjects<StorePackItem>(reader, "items");
    reader.Read("savings", savings);
}

std::vector<std::string> StorePackCurrency::Keys() {
    return {"Store/take", "Popups/PackConflict/text", "Popups/PackConflict/ok"};
}

// The exact price is enough: 100 held pays for 100.
bool StorePackCurrency::IsEnough() const {
    return Inventory::Get()->GetItemCount(currencyID) >= currencyCount;
}

// A count of 250 with the symbol "$" gives "250$".
std::string StorePackCurrency::BuildPrice() const {
    const auto currency = GetStorage().GetItemByID<Currency>(currencyID);
    return currency ? FormatText("{0}{1}", currencyCount, currency->symbol) : std::string();
}

// Checks the count again, because it may have changed since the button was set up or while the
// question was open. Paying comes before Redeem, so the refresh there shows the reduced count.
void StorePackCurrency::Purchase() {
    if (!IsEnough())
        return;
    Inventory::Get()->SpendItems(currencyID, currencyCount);
    SoundBase::PlayByID("Purchase");
    Redeem();
}

std::vector<std::string> StorePackCurrency::GetLocalizationKeys() const {
    auto keys = StorePack::GetLocalizationKeys();
    Append(keys, Keys());
    return keys;
}

void StorePackCurrency::SetupBuyButton(StoreGoodButton& body) {
    // The button's action holds this pointer and so keeps the pack alive. The pack must itself be
    // owned by a shared_ptr, or shared_from_this throws.
    const auto self = std::static_pointer_cast<StorePackCurrency>(shared_from_this());
    // A free pack is redeemed directly, past the question of OnClick and the sound of Purchase.
    if (currencyCount <= 0)
        return SetAction(body, Localization::Translate("Store/take"), [self] { self->Redeem(); });
    // With too little currency the action stays null. At a price of 250 with 100 held, the price
    // then goes to the noAction label, or to the cost if the view has none.
    auto action = IsEnough() ? std::function<void()>([self] { self->OnClick(); }) : nullptr;
    // The price shows where the action's label would, and a picture of the coins says the sign.
    const Handle<SceneObject> icon = action || !body.noAction ? body.costIcon : body.noActionIcon;
    // With a picture the text is the bare "250"; without one it carries the symbol.
    SetAction(body, icon ? std::to_string(currencyCount) : BuildPrice(), std::move(action));
    // Must follow SetAction, which hides both pictures.
    if (icon)
        icon->SetActive(true);
}

void StorePackCurrency::OnClick() {
    const auto data = StoreData::Get();
    // Also true for a pack without unlocks, which is therefore bought at once.
    if (std::ranges::none_of(unlocks, [&](const auto& key) { return data->HasAccess(key); }))
        return Purchase();
    // Without the pop-up container the question cannot be asked, and nothing is bought.
    const auto popup = ComposedPages::ComposedPage::ByID("Popup");
    if (!popup)
        return;
    const auto self = std::static_pointer_cast<StorePackCurrency>(shared_from_this());
    popup->Show(std::make_shared<ComposedPages::AcceptPage>(
        Localization::Translate("Popups/PackConflict/text"),
        Localization::Translate("Popups/PackConflict/ok"), [self] { self->Purchase(); }));
}

void StorePackCurrency::Serialize(Writer& writer) const {
    StorePack::Serialize(writer);
    writer.Write("currencyID", currencyID);
    writer.Write("currencyCount", currencyCount);
}

void StorePackCurrency::Deserialize(const Reader& reader) {
    StorePack::Deserialize(reader);
    reader.Read("currencyID", currencyID);
    reader.Read("currencyCount", currencyCount);
}

std::vector<std::string> StorePackRewardedVideo::Keys() {
    return {"Store/watchAds"};
}

void StorePackRewardedVideo::SetupBuyButton(StoreGoodButton& body) {
    const auto self = std::static_pointer_cast<StorePackRewardedVideo>(shared_from_this());
    // The label is the same either way; only the action depends on the advert. Readiness is read
    // at this moment, so the button changes only when the view is set up again.
    SetAction(body, Localization::Translate("Store/watchAds"),
              Adverts::IsReady(AdType::Rewarded)
                  ? std::function<void()>([self] { self->OnClick(); })
                  : nullptr);
}

void StorePackRewardedVideo::OnClick() {
    const auto self = std::static_pointer_cast<StorePackRewardedVideo>(shared_from_this());
    Adverts::ShowAds([self] { self->OnSuccess(); }, {}, false);
}

void StorePackRewardedVideo::OnSuccess() {
    SoundBase::PlayByID("CoinsEarned");
    Redeem();
}

// A pack with a held unlock and 100 coins is not owned by the base rule, but is here. The check
// for empty unlocks matters because all_of is true for an empty list, which would make a pack of
// coins alone count as owned.
bool StorePackRewardedVideo::IsOwned() const {
    if (StorePack::IsOwned())
        return true;
    const auto data = StoreData::Get();
    return !unlocks.empty() &&
           std::ranges::all_of(unlocks, [&](const auto& key) { return data->HasAccess(key); });
}

} // namespace Kovalt::inline Store
