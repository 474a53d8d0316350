/*
 * These tests drive one booster through redeeming, its list item and its animation, on a small
 * board with real assets declared from text. The fixture hands the same `scriptEvents` and `charm`
 * to the board and to the tests, so what the booster does shows up in `redemptions`, `refreshes`
 * and `clicks`. `Animate` plays a named body on the board's coroutine core and returns the event
 * names it was told. The inventory starts without the booster's item, and each test earns what it
 * needs.
 */
#include "../board/board_fixture.h"
#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_library.h"
#include "engine/drawing/sprite.h"
#include "engine/scene/object_template.h"
#include "engine/text/label.h"
#include "engine/ui/image_view.h"
#include "framework/animation/content_animator.h"
#include "framework/behaviours/button.h"
#include "framework/bodies/asset_manager.h"
#include "framework/labels/ui_refresh.h"
#include "framework/store/inventory.h"
#include "game/board/level_events.h"
#include "game/content/booster.h"
#include "game/game_module.h"

namespace KMatchThree {
namespace {

using namespace BoardTesting;
using testing::ElementsAre;
using testing::Optional;

constexpr auto clips = R"(
Twice: {tracks: {Glow: {position.x: {0: 0, 0.5: 1}}}, events: {0.1: {call: Callback, text: Drop}, 0.3: {call: Callback, text: Burst}}}
Quiet: {tracks: {Glow: {position.x: {0: 0, 0.5: 1}}}})";

// `Chosen` names its own children in its `BoosterButton` fields, so renaming a child means
// changing both. `Bare` is a list item without a `BoosterButton`. The last three cover an
// animation with events, one without events, and a body with no `ContentAnimator` at all.
constexpr auto bodies = R"(
Chosen:
  RectTransform: {}
  BoosterButton: {icon: Icon, count: Count, empty: Empty}
  Button: {}
  children:
    Icon: {RectTransform: {}, ImageView: {}}
    Count: {RectTransform: {}, Label: {}}
    Empty: {RectTransform: {}}
Bare: {RectTransform: {}, VirtualizedScrollItemBody: {}}
Storm: {BoosterAnimationBody: {}, ContentAnimator: {clips: {Hit: Twice}}, children: {Glow: {}}}
Calm: {BoosterAnimationBody: {}, ContentAnimator: {clips: {Hit: Quiet}}, children: {Glow: {}}}
Still: {BoosterAnimationBody: {}})";

// A booster that counts its presses.
struct Charm : Booster {
    void OnClick() override { ++clicks; }

    int clicks = 0;
};

// A board of 3 by 3 gems in a level run, with the bodies of a booster and a sprite "Star".
class BoosterTest : public BoardFixture {
protected:
    BoosterTest() {
        GameModule().AddClass<Charm, Booster>("Test.Charm");
        // The files have to be added before `ReadDocument` is asked for them by the same paths
        // below.
        AddFile("clips/boosters.yaml", clips);
        AddFile("bodies/boosters.yaml", bodies);
        AssetLibrary& library = AssetLibrary::Instance();
        library.DeclareEntries<AnimationClip>(AssetLibrary::ReadDocument("clips/boosters.yaml"));
        library.DeclareEntries<ObjectTemplate>(AssetLibrary::ReadDocument("bodies/boosters.yaml"));
        // The sprite is made by a function instead of read from a picture; its name is all that
        // the tests compare.
        library.DeclareFile<Sprite>("sprites/Star.png", [] {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = "Star";
            return sprite;
        });
        space->GetContext()->SetArgument(scriptEvents);
        Build({"...", "...", "..."});
        charm->SetID("charm");
        charm->buttonName = "Chosen";
        charm->iconName = "Star";
        // `Animate` compares the shown body's local position with these same numbers, so the two
        // must change together.
        charm->SetPosition({1.05f, 0.35f});
        field->AddContent(charm);
        redeemed = scriptEvents->onRedeemBooseter.Subscribe(
            [this](Booster& booster) { redemptions.push_back(booster.ID()); });
        UIRefresh::Add(std::make_shared<UIRefreshAction>([this] { ++refreshes; }));
    }

    static Inventory& Held() { return *Inventory::Get(); }

    // Runs the booster's animation on the board's core until it ends. Each call notes where the
    // body stands.
    std::vector<std::optional<std::string>> Animate(std::string body) {
        // The callback writes into the local `calls` by reference, so the routine is run to its
        // end here, before the list is returned.
        charm->animationName = std::move(body);
        std::vector<std::optional<std::string>> calls;
        const auto running = field->coroutine.Run(
            charm->PlayAnimation([this, &calls](std::optional<std::string> name) {
                calls.push_back(std::move(name));
                if (charm->animator) {
                    const SceneObject& shown = charm->animator->Object();
                    // Each call overwrites the flag, so it tells of the last call that had an
                    // animator. Read it before the next `Animate`.
                    onBoard = shown.Parent() == field->Root().Get() &&
                              shown.LocalPosition() == Vector3(1.05f, 0.35f, 0);
                }
            }));
        // The limit of 120 rounds turns an animation that never ends into a failed expectation
        // instead of a hang.
        for (int frame = 0; frame < 120 && running.IsRunning(); ++frame)
            RunFrames();
        // An `ASSERT` can't be used here, because it returns without a value and this method has
        // one to return.
        EXPECT_FALSE(running.IsRunning());
        return calls;
    }

    std::shared_ptr<LevelScriptEvents> scriptEvents = std::make_shared<LevelScriptEvents>();
    std::shared_ptr<Charm> charm = std::make_shared<Charm>();
    std::vector<std::string> redemptions;
    int refreshes = 0;
    bool onBoard = false;

private:
    // Declared last, so it is destroyed first, before the `redemptions` list that its callback
    // writes to.
    Subscription redeemed;
};

TEST_F(BoosterTest, RedeemingSpendsOneOfItsItemAndTellsTheLevelOnlyWhenOneIsHeld) {
    // With none held, a refusal must leave no trace: the count stays at 0 instead of dropping to
    // -1, and neither the level nor the UI hears of it.
    EXPECT_FALSE(charm->CanBeRedeemed());
    EXPECT_FALSE(charm->Redeem());
    EXPECT_EQ(Held().GetItemCount("charm"), 0);
    EXPECT_TRUE(redemptions.empty());
    EXPECT_EQ(refreshes, 0);

    // Three are earned so that the 2 left afterwards tells spending one from using up the whole
    // stack; the second item shows that only the booster's own ID is charged.
    Held().EarnItems("charm", 3);
    Held().EarnItems("other", 1);
    EXPECT_TRUE(charm->CanBeRedeemed());
    EXPECT_TRUE(charm->Redeem());
    EXPECT_EQ(Held().GetItemCount("charm"), 2);
    EXPECT_EQ(Held().GetItemCount("other"), 1);
    EXPECT_THAT(redemptions, ElementsAre("charm"));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(BoosterTest, ItsListItemShowsItsIconAndHowManyAreHeldAndPressesIt) {
    EXPECT_EQ(charm->GetBodyTemplateName(), "Chosen");
    const Handle<BoosterButton> button = AssetManager::Emit<BoosterButton>("Chosen");
    ASSERT_TRUE(button);
    Held().EarnItems("charm", 12);
    charm->SetupBody(*button);
    EXPECT_EQ(button->booster, charm);
    EXPECT_EQ(button->icon->CurrentSprite()->name, "Star");
    EXPECT_EQ(button->icon->color, Color::white);
    EXPECT_TRUE(button->count->Object().IsActiveSelf());
    EXPECT_EQ(button->count->Text(), "12");
    EXPECT_FALSE(button->empty->IsActiveSelf());

    // The same body, reused for a booster without an icon, of which none are held.
    const auto bare = std::make_shared<Charm>();
    bare->SetID("bare");
    // No sprite is declared under this name, so the lookup comes back empty and the icon left by
    // the first booster must be cleared.
    bare->iconName = "Missing";
    bare->SetupBody(*button);
    EXPECT_EQ(button->booster, bare);
    EXPECT_FALSE(button->icon->CurrentSprite());
    EXPECT_EQ(button->icon->color, Color::clear);
    EXPECT_FALSE(button->count->Object().IsActiveSelf());
    EXPECT_TRUE(button->empty->IsActiveSelf());

    // Both boosters were set up on this button. One click counted by the second and none by the
    // first shows that the later setup replaced the earlier handler instead of adding to it.
    button->Object().GetComponent<Button>()->onClick.Raise();
    EXPECT_EQ(bare->clicks, 1);
    EXPECT_EQ(charm->clicks, 0);

    // Any other list item is left alone.
    const Handle<VirtualizedScrollItemBody> other =
        AssetManager::Emit<VirtualizedScrollItemBody>("Bare");
    charm->SetupBody(*other);
    EXPECT_EQ(Held().GetItemCount("charm"), 12);
}

TEST_F(BoosterTest, ItsAnimationTellsTheNamesOfItsEventsOrOnceNoneAndThenGoes) {
    // Exactly two entries are expected: a clip that has told its events must not add an empty call
    // at the end.
    EXPECT_THAT(Animate("Storm"),
                ElementsAre(Optional(std::string("Drop")), Optional(std::string("Burst"))));
    EXPECT_TRUE(onBoard);
    ASSERT_TRUE(charm->animator);
    // Back in the pool.
    EXPECT_TRUE(charm->animator->Object().GetComponent<BoosterAnimationBody>()->IsPooled());

    EXPECT_THAT(Animate("Calm"), ElementsAre(std::nullopt));
    EXPECT_THAT(Animate("Still"), ElementsAre(std::nullopt));
    EXPECT_THAT(Animate("Nowhere"), ElementsAre(std::nullopt));
    TakeErrors();
}

} // namespace
} // namespace KMatchThree
