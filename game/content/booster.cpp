/*
 * Spends boosters from the inventory, shows them as list items and plays their animations on the
 * board. The inventory's count for the booster's ID is the one measure of what the player holds:
 * CanBeRedeemed, Redeem and the counter in SetupBody go by it. A press travels from the button of
 * a BoosterButton to the booster that SetupBody attached, whose own OnClick decides what follows.
 * PlayAnimation goes the other way: the events of the emitted body reach the caller through the
 * callback set on it.
 */
#include "game/content/booster.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/scene_extensions.h"
#include "engine/scene/field_table.h"
#include "engine/text/label.h"
#include "engine/ui/image_view.h"
#include "framework/animation/content_animator.h"
#include "framework/behaviours/button.h"
#include "framework/bodies/asset_manager.h"
#include "framework/labels/ui_refresh.h"
#include "framework/pages/page.h"
#include "framework/store/inventory.h"
#include "framework/store/store_item.h"
#include "framework/store/store_list.h"
#include "framework/store/store_pack.h"
#include "framework/store/store_pack_item.h"
#include "game/board/field.h"
#include "game/board/level_events.h"

#include <algorithm>

namespace KMatchThree::inline Core {

const Type& Booster::GetContentBaseType() const {
    return TypeOf<Booster>();
}

bool Booster::CanBeRedeemed() const {
    return Inventory::Get()->GetItemCount(ID()) > 0;
}

// The item is spent before the event is raised, so listeners run after the spending, and the
// interface is refreshed last. With 1 held, the first call returns true and leaves 0; a second
// returns false and raises nothing.
bool Booster::Redeem() {
    if (!CanBeRedeemed())
        return false;
    Inventory::Get()->SpendItems(ID(), 1);
    if (const auto& hub = ScriptEvents())
        hub->onRedeemBooseter.Raise(*this);
    UIRefresh::Invoke();
    return true;
}

// The body may have shown another booster before, so each part is set both ways: 3 held hides
// `empty` and shows "3", 0 held does the reverse.
void Booster::SetupBody(VirtualizedScrollItemBody& body) {
    auto* const button = dynamic_cast<BoosterButton*>(&body);
    if (!button)
        return;
    button->booster = std::static_pointer_cast<Booster>(shared_from_this());
    if (button->icon) {
        auto sprite = AssetManager::GetAsset<Sprite>(iconName);
        // The colour is chosen before the sprite is moved away; a missing sprite turns the image
        // clear.
        button->icon->color = sprite ? Color::white : Color::clear;
        button->icon->SetSprite(std::move(sprite));
    }
    const int held = Inventory::Get()->GetItemCount(ID());
    if (button->empty)
        button->empty->SetActive(held <= 0);
    if (button->count) {
        button->count->Object().SetActive(held > 0);
        button->count->SetText(std::to_string(held));
    }
}

Routine Booster::ShowInStore() {
    if (const auto page = Page::Get("Store"))
        co_yield page->ShowAndWait();
    else
        co_yield NextStep;

    // Looked up after the wait, so that a list that appears with the page is found.
    const auto lists = Behaviour::GetAll<StoreList>();
    if (lists.empty())
        co_return;
    const std::string id = ID();
    const auto pack = StoreItem::GetStorage().GetItem<StorePack>([&id](const StorePack& each) {
        // A pack fits when one of its items is a count of this booster's ID; items of other kinds
        // are passed over.
        return std::ranges::any_of(each.items, [&id](const auto& item) {
            const auto* const count = dynamic_cast<const StorePackItemCount*>(item.get());
            return count && count->itemID == id;
        });
    });
    if (!pack)
        co_return;
    const std::string packID = pack->ID();
    lists.front()->CenterTo<StorePack>(
        [&packID](const StorePack& each) { return each.ID() == packID; }, 1);
}

// `onCallback` is called unchecked, so it must hold a function.
Routine Booster::PlayAnimation(std::function<void(std::optional<std::string>)> onCallback) {
    const Lease<BoosterAnimationBody> body =
        AssetManager::Emit<BoosterAnimationBody>(animationName, Context());
    if (!body) {
        onCallback(std::nullopt);
        co_return;
    }
    SceneObject& object = body->Object();
    // The local position set below is relative to the parent, so the body goes under the board's
    // root first.
    if (const auto board = GetField(); board && board->Root())
        object.SetParent(board->Root().Get());
    Reset(object);
    object.SetLocalPosition({Position().x, Position().y, 0});

    // The body may call back during any step, so the flag lives in the frame.
    auto calledBack = std::make_shared<bool>(false);
    body->callback = [calledBack, onCallback](std::string name) {
        *calledBack = true;
        onCallback(std::move(name));
    };
    animator = object.GetComponent<ContentAnimator>();
    if (animator)
        co_yield animator->PlayAndWait("Hit");

    if (!*calledBack)
        onCallback(std::nullopt);
    // The body may be gone by the time its clip ends, hence the check of the handle.
    if (const Handle<BoosterAnimationBody> own = body.ToHandle())
        own->Kill();
}

void Booster::Serialize(Writer& writer) const {
    LevelContent::Serialize(writer);
    writer.Write("iconName", iconName);
    writer.Write("animationName", animationName);
    writer.Write("buttonName", buttonName);
}

void Booster::Deserialize(const Reader& reader) {
    LevelContent::Deserialize(reader);
    reader.Read("iconName", iconName);
    reader.Read("animationName", animationName);
    reader.Read("buttonName", buttonName);
}

void BoosterButton::Describe(FieldTable<BoosterButton>& table) {
    table.Field("icon", &BoosterButton::icon);
    table.Field("count", &BoosterButton::count);
    table.Field("empty", &BoosterButton::empty);
    table.Field("selected", &BoosterButton::selected);
    table.Field("title", &BoosterButton::title);
    table.Field("description", &BoosterButton::description);
}

void BoosterButton::Initialize() {
    VirtualizedScrollItemBody::Initialize();
    if (const Handle<Button> button = Object().GetComponent<Button>())
        button->SetAction([this] { OnClick(); });
}

// The local copy keeps the booster alive through its own OnClick, even if that rolls this body out
// and clears the field.
void BoosterButton::OnClick() {
    // The list may have let go of the booster while the press played.
    if (const auto shown = booster)
        shown->OnClick();
}

void BoosterAnimationBody::Describe(FieldTable<BoosterAnimationBody>& table) {
    table.Method<std::string>("Callback", &BoosterAnimationBody::Callback);
}

void BoosterAnimationBody::Callback(std::string callbackName) {
    if (callback)
        callback(std::move(callbackName));
}

} // namespace KMatchThree::inline Core
