#pragma once

#include "framework/localization/localized_text.h"
#include "framework/scroll/scroll_item.h"
#include "framework/spaces/space_object.h"
#include "game/board/level_content.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kovalt {
class ContentAnimator;
} // namespace Kovalt

namespace Kovalt::inline Engine {
class ImageView;
class Label;
} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

// An aid that the player spends from the inventory, whose item of the same ID counts how many the
// player holds: chosen before a level, or used on the board. It shows itself as an item of a
// scrolling list, opens the store when none is held, and plays its animation on the board.
class Booster : public LevelContent, public ILocalized, public IVirtualizedScrollItem {
public:
    const Type& GetContentBaseType() const override;

    // More than 0 held.
    bool CanBeRedeemed() const;
    // Spends one, raises onRedeemBooseter and refreshes the interface. False, and nothing
    // changes, when none is held.
    bool Redeem();

    std::string GetBodyTemplateName() const override { return buttonName; }
    // Fills a BoosterButton; any other body is left alone.
    void SetupBody(VirtualizedScrollItemBody& body) override;
    // What a press on its list item does.
    virtual void OnClick() = 0;
    // None in the base.
    std::vector<std::string> GetLocalizationKeys() const override { return {}; }

    // Shows the page "Store" and centres its list on the first pack that holds this booster.
    // Runs on the global core.
    Routine ShowInStore();
    // Plays the animation body on the board at the booster's position, and tells `onCallback` the
    // names of its events; once with none when the body calls nothing or cannot be shown.
    Routine PlayAnimation(std::function<void(std::optional<std::string>)> onCallback);

    // After the entries of a level content: "iconName", "animationName", "buttonName".
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string buttonName;
    std::string iconName;
    std::string animationName;
    // Of the last animation body.
    Handle<ContentAnimator> animator;
};

// The list item that shows a booster.
class BoosterButton : public VirtualizedScrollItemBody {
public:
    static void Describe(FieldTable<BoosterButton>& table);

    // Makes the body's button press the booster.
    void Initialize() override;
    void OnClick();
    // A pooled body lets its booster go.
    void Rollout() override { booster = nullptr; }

    std::shared_ptr<Booster> booster;
    Handle<ImageView> icon;
    Handle<Label> count;
    Handle<SceneObject> empty;
    Handle<SceneObject> selected;
    Handle<Label> title;
    Handle<Label> description;
};

// The body of a booster's animation on the board. Its clips' events call Callback.
class BoosterAnimationBody : public SpaceObject, public IReserved {
public:
    static void Describe(FieldTable<BoosterAnimationBody>& table);

    void Callback(std::string callbackName);
    void Rollout() override { callback = nullptr; }

    std::function<void(std::string)> callback;
};

} // namespace KMatchThree::inline Core
