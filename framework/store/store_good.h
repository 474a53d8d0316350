#pragma once

#include "framework/scroll/scroll_item.h"
#include "framework/store/store_item.h"

#include <functional>

namespace Kovalt::inline Engine {

class Label;
class ImageView;

} // namespace Kovalt::inline Engine

namespace Kovalt {

class Button;

} // namespace Kovalt

namespace Kovalt::inline Store {

// The view of a good in a list or on an offer page. Every part is optional.
class StoreGoodButton final : public VirtualizedScrollItemBody {
public:
    static void Describe(FieldTable<StoreGoodButton>& table);

    // Hides the savings badge, and forgets onBuy.
    void Rollout() override;

    // Runs before the action of the buy button, for whoever shows the view: a purchase may
    // refresh the interface, which sets up the button anew and drops what else listens to it.
    std::function<void()> onBuy;

    Handle<ImageView> icon;
    Handle<Label> title;
    Handle<Label> details;
    // The price, or what stands in for one.
    Handle<Label> cost;
    Handle<Button> buy;
    // Stands in for the buy button when there is nothing to do, as for an owned pack.
    Handle<Label> noAction;
    // Pictures of the currency beside the cost and beside the note. Either shows only while its
    // place holds a price, which then leaves out the currency's sign.
    Handle<SceneObject> costIcon;
    Handle<SceneObject> noActionIcon;
    // Holds a label with the saving.
    Handle<SceneObject> savings;
};

// Something that the store shows, with its title "Store/<ID>/title", its details
// "Store/<ID>/details" and its icon.
class StoreGood : public StoreItem, public ILocalized, public IVirtualizedScrollItem {
public:
    static constexpr std::string_view lockedKey = "Pages/Store/locked";

    // Fills the purchase area of a view: with an action, the buy button runs it and the cost
    // shows the label; without one, the noAction label shows it in the button's place, or where
    // the view has none, the cost shows it beside a button that does nothing. The currency's
    // pictures are hidden.
    static void SetAction(StoreGoodButton& body, const std::string& label,
                          std::function<void()> action);

    // It needs no unlocking, or its ID is an access key that the player holds.
    bool HasAccess() const;

    std::string LocalizatedNameKey() const;
    std::string LocalizatedDetailsKey() const;
    std::string LocalizatedName() const;
    std::string LocalizatedDetails() const;

    // "Pages/Store/locked", then the title and the details.
    std::vector<std::string> GetLocalizationKeys() const override;
    virtual std::string GetDetails() const { return LocalizatedDetails(); }
    // The button offers, in a pop-up, the packs that unlock this good.
    virtual void SetupLockButton(StoreGoodButton& body);
    // Title, details and icon, for a StoreGoodButton; any other body is left alone.
    void SetupBody(VirtualizedScrollItemBody& body) override;
    std::string GetBodyTemplateName() const override { return bodyName; }

    // The base's entries, then "group", "bodyName", "icon", "order", "alwaysAccess".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // A sprite of the assets; empty for none.
    std::string iconName;
    // The store list that shows it.
    std::string group;
    std::string bodyName;
    // Its place in its group, ascending.
    int order = 0;
    bool alwaysAccess = false;
};

// A heading among the goods, with nothing to buy.
class StoreTopic final : public StoreGood {};

} // namespace Kovalt::inline Store
