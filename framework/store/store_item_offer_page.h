#pragma once

#include "framework/composed/composed_element.h"
#include "framework/composed/page.h"

namespace Kovalt::inline Store {

class StoreGood;
class StoreGoodButton;

// An element of a composed page that shows one good.
class StoreItemComposed final : public ComposedPages::ComposedElement {
public:
    static void Describe(FieldTable<StoreItemComposed>& table);

    Handle<StoreGoodButton> button;
};

// A pop-up that shows up to three goods side by side, each in an element of the template
// layoutName, and is built anew on each interface refresh.
class StoreItemOfferPage : public ComposedPages::RefreshedPage {
public:
    StoreItemOfferPage() { backgroundClose = true; }

    // The candidates, of which the first three distinct ones are shown.
    virtual std::vector<std::shared_ptr<StoreGood>> GetGoods() const = 0;

    // Fixed at the first building.
    const std::vector<std::shared_ptr<StoreGood>>& Goods() const { return goods; }

    std::string layoutName;
    // A purchase from the page takes it out of the pop-up history: once a pop-up opened over it
    // closes, the container does not come back to it.
    bool closeOnBuy = false;

protected:
    void Building() override;

private:
    // Null when the element cannot be made.
    Lease<StoreItemComposed> AddGood(const std::shared_ptr<StoreGood>& good,
                                     ComposedPages::ComposedElement* row);

    std::vector<std::shared_ptr<StoreGood>> goods;
    bool hasGoods = false;
};

// Offers the packs that unlock a key, by ascending offer order.
class UnlockPackOfferPage final : public StoreItemOfferPage {
public:
    UnlockPackOfferPage(std::string unlockKey, std::string layoutName);

    std::vector<std::shared_ptr<StoreGood>> GetGoods() const override;

    std::string unlockKey;
};

} // namespace Kovalt::inline Store
