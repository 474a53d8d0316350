#pragma once

#include "engine/scene/handle.h"
#include "framework/labels/ui_refresh.h"
#include "framework/localization/localized_text.h"
#include "game/board/level_extension.h"

#include <memory>
#include <string>
#include <vector>

namespace Kovalt::inline Engine {
struct Sprite;
} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

class LevelGoalCounter;

// Whatever can tell the player why the level was lost.
class IFailReason {
public:
    virtual ~IFailReason() = default;

    // Empty when it has nothing to say.
    virtual std::string GetFailReason() = 0;
};

// An aim of the level, which lives on the board. The turn loop asks it after every settled move
// whether it is reached or can no longer be, and it shows one counter in every goal container of
// the interface while it is in a space.
class LevelGoal : public LevelExtension, public IUIRefresh, public IFailReason, public ILocalized {
public:
    const Type& GetContentBaseType() const override;

    // A goal may change its state when asked, as a collection goal stops listening once complete.
    virtual bool IsComplete() = 0;
    virtual bool IsFailed() const = 0;
    // What the counters show while the goal is not complete.
    virtual std::string GetCounterValue() = 0;
    virtual std::shared_ptr<const Sprite> GetIcon() const = 0;
    virtual void OnCounterCreated(LevelGoalCounter& /*counter*/) {}

    // The fail text while the goal is failed or not complete; empty once it is complete.
    std::string GetFailReason() override;
    std::vector<std::string> GetLocalizationKeys() const override;

    // Rewrites the counters, until a refresh finds the goal complete and gives them their
    // complete look for good.
    void Refresh() override;
    bool IsVisible() const override { return IsEnabled(); }

    // Asks every goal container for a counter and shows the goal in it.
    void EmitCounters();

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // "failReason" after the entries of a content.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The scene owns them; the goal only shows itself in them.
    std::vector<Handle<LevelGoalCounter>> counterBodies;
    bool isCounterComplete = false;
    LocalizedText failReason;
};

// A goal whose counters show a named sprite.
class LevelGoalWithIcon : public LevelGoal {
public:
    std::shared_ptr<const Sprite> GetIcon() const override { return icon; }

    // Finds the icon before the counters are made.
    void OnAddToSpace(Space& space) override;

    // "icon" after the entries of a goal.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string iconName;
    std::shared_ptr<const Sprite> icon;
};

} // namespace KMatchThree::inline Core
