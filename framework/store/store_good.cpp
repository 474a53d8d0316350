/*
 * Fills the view of a good in a store list and decides what its button does. SetupBody sets the
 * texts and the icon, SetAction switches between a working buy button and a plain label, and
 * SetupLockButton uses SetAction to offer the unlocking. The good's ID serves both as its access
 * key and as the middle of its localization keys. The parts of a view are optional, so each is
 * tested before use.
 */
#include "framework/store/store_good.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/scene/field_table.h"
#include "engine/text/label.h"
#include "engine/ui/image_view.h"
#include "framework/behaviours/button.h"
#include "framework/bodies/asset_manager.h"
#include "framework/composed/composed_page.h"
#include "framework/localization/localization.h"
#include "framework/store/store_data.h"
#include "framework/store/store_item_offer_page.h"

namespace Kovalt::inline Store {

void StoreGoodButton::Describe(FieldTable<StoreGoodButton>& table) {
    table.Field("icon", &StoreGoodButton::icon);
    table.Field("title", &StoreGoodButton::title);
    table.Field("details", &StoreGoodButton::details);
    table.Field("cost", &StoreGoodButton::cost);
    table.Field("buy", &StoreGoodButton::buy);
    table.Field("noAction", &StoreGoodButton::noAction);
    table.Field("savings", &StoreGoodButton::savings);
    table.Field("costIcon", &StoreGoodButton::costIcon);
    table.Field("noActionIcon", &StoreGoodButton::noActionIcon);
}

// Neither SetupBody nor SetAction resets the savings mark or onBuy, so without this they would
// carry over to the next good shown in the same view.
void StoreGoodButton::Rollout() {
    VirtualizedScrollItemBody::Rollout();
    if (savings)
        savings->SetActive(false);
    onBuy = {};
}

void StoreGood::SetAction(StoreGoodButton& body, const std::string& label,
                          std::function<void()> action) {
    // Both icons are hidden in either case, so a caller that wants one must show it after this
    // call.
    for (const Handle<SceneObject>& icon : {body.costIcon, body.noActionIcon})
        if (icon)
            icon->SetActive(false);
    // An empty function means that the good has nothing to press.
    if (action) {
        if (body.buy) {
            body.buy->Object().SetActive(true);
            // The closure holds a handle to the view, so it can tell when the view is gone; the
            // action runs regardless. onBuy is looked up at the press, so it may be set after this
            // call.
            body.buy->SetAction([view = Handle<StoreGoodButton>(&body), action] {
                if (view && view->onBuy)
                    view->onBuy();
                action();
            });
        }
        if (body.noAction)
            body.noAction->Object().SetActive(false);
        if (body.cost)
            body.cost->SetText(label);
        return;
    }
    if (body.buy)
        body.buy->NoAction();
    if (body.noAction) {
        if (body.buy)
            body.buy->Object().SetActive(false);
        body.noAction->Object().SetActive(true);
        body.noAction->SetText(label);
    } else if (body.cost) {
        // Reached only without a noAction part: the buy button keeps its visibility, and the label
        // takes the place of the price.
        body.cost->SetText(label);
    }
}

bool StoreGood::HasAccess() const {
    // With alwaysAccess set the player data is not consulted.
    return alwaysAccess || StoreData::Get()->HasAccess(ID());
}

std::string StoreGood::LocalizatedNameKey() const {
    // The ID "hat" gives "Store/hat/title", so changing an ID also changes the keys its
    // translations are found by.
    return "Store/" + ID() + "/title";
}

std::string StoreGood::LocalizatedDetailsKey() const {
    return "Store/" + ID() + "/details";
}

std::string StoreGood::LocalizatedName() const {
    return Localization::Translate(LocalizatedNameKey());
}

std::string StoreGood::LocalizatedDetails() const {
    return Localization::Translate(LocalizatedDetailsKey());
}

std::vector<std::string> StoreGood::GetLocalizationKeys() const {
    // The first key is the lock label, shared by all goods; the other two are the good's own.
    return {std::string(lockedKey), LocalizatedNameKey(), LocalizatedDetailsKey()};
}

void StoreGood::SetupLockButton(StoreGoodButton& body) {
    // Copied so that the closure does not depend on this object, which may be gone by the time of
    // the press.
    const std::string unlockKey = ID();
    SetAction(body, Localization::Translate(std::string(lockedKey)), [unlockKey] {
        // The popup is looked up at the press, and without one the press does nothing.
        if (const auto popup = ComposedPages::ComposedPage::ByID("Popup"))
            popup->Show(std::make_shared<UnlockPackOfferPage>(unlockKey, "StoreItemComposed"));
    });
}

void StoreGood::SetupBody(VirtualizedScrollItemBody& body) {
    // A body of another kind is left untouched.
    auto* const view = dynamic_cast<StoreGoodButton*>(&body);
    if (!view)
        return;
    if (view->title)
        view->title->SetText(LocalizatedName());
    if (view->details)
        view->details->SetText(GetDetails());
    if (view->icon) {
        // Without an icon name the sprite is set to null and the view disabled, so the picture of
        // an earlier good does not linger.
        const auto sprite = iconName.empty() ? nullptr : AssetManager::GetAsset<Sprite>(iconName);
        view->icon->SetSprite(sprite);
        view->icon->SetEnabled(!iconName.empty());
    }
}

void StoreGood::Serialize(Writer& writer) const {
    StoreItem::Serialize(writer);
    writer.Write("group", group);
    writer.Write("bodyName", bodyName);
    // The stored key is "icon" although the field is iconName; Deserialize must use the same word.
    writer.Write("icon", iconName);
    writer.Write("order", order);
    writer.Write("alwaysAccess", alwaysAccess);
}

void StoreGood::Deserialize(const Reader& reader) {
    StoreItem::Deserialize(reader);
    reader.Read("group", group);
    reader.Read("bodyName", bodyName);
    reader.Read("icon", iconName);
    reader.Read("order", order);
    reader.Read("alwaysAccess", alwaysAccess);
}

} // namespace Kovalt::inline Store
