#pragma once

#include "framework/store/store_good.h"
#include "framework/store/store_pack_item.h"

#include <memory>

namespace Kovalt::inline Store {

// A good that, redeemed, stores a keychain of the keys it unlocks and hands out its items.
// Redeem is the one way by which anything of a pack reaches the player.
class StorePack : public StoreGood {
public:
    // "Store/own", "Store/savings".
    static std::vector<std::string> Keys();

    // Stores the keychain, hands out the items in order, reports "StorePack_Redeem" and refreshes
    // the interface. What an item raises ends it there, with no report.
    void Redeem();

    std::vector<std::string> GetLocalizationKeys() const override;
    // Adds the buy button, or "Store/own", and the savings badge.
    void SetupBody(VirtualizedScrollItemBody& body) override;

    virtual void SetupBuyButton(StoreGoodButton& body) = 0;
    // What the buy button does once it is live.
    virtual void OnClick() = 0;
    // Every unlock is held, and every item is had for good. Without unlocks and items: true.
    virtual bool IsOwned() const;
    const std::vector<std::string>& GetAccessKeys() const { return unlocks; }

    // The base's entries, then "offerOrder", "unlocks", "items", "savings".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Its place among the packs offered to unlock a good, ascending.
    int offerOrder = 0;
    // Never holds an empty key.
    std::vector<std::string> unlocks;
    std::vector<std::shared_ptr<StorePackItem>> items;
    // The saving it advertises, as a share: 0.25 is 25 per cent, 0 none.
    float savings = 0;
};

// A pack paid with a currency of the inventory. At a price of 0 or less it is free.
class StorePackCurrency final : public StorePack {
public:
    // "Store/take" and the conflict question, "Popups/PackConflict/text" and ".../ok".
    static std::vector<std::string> Keys();

    bool IsEnough() const;
    // The price and the currency's symbol; empty when the catalogue has no such currency.
    std::string BuildPrice() const;
    // Pays and redeems, if the player can pay; else nothing.
    void Purchase();

    std::vector<std::string> GetLocalizationKeys() const override;
    void SetupBuyButton(StoreGoodButton& body) override;
    // Buys at once, or asks first when some of its unlocks are held already.
    void OnClick() override;

    // The base's entries, then "currencyID", "currencyCount".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string currencyID;
    // The price.
    int currencyCount = 0;
};

// A pack earned by watching a rewarded advert to its end.
class StorePackRewardedVideo final : public StorePack {
public:
    // "Store/watchAds".
    static std::vector<std::string> Keys();

    // The button is live only while a rewarded advert is ready.
    void SetupBuyButton(StoreGoodButton& body) override;
    void OnClick() override;
    void OnSuccess();
    // Also owned once all of its unlocks, if it has any, are held.
    bool IsOwned() const override;
};

} // namespace Kovalt::inline Store
