/*
 * Checks the lives bar on the map and the two life pop-ups, first by their values and texts, then
 * as pictures in two languages and widths. The fixture launches the game, opens the map and takes
 * hold of the life system and the bar. Tests put lives into a state with Set, which also runs the
 * frames the bar needs to follow, and bring up a pop-up with Open. The expected times rest on a
 * recovery period of 20 minutes for one life.
 */
#include "engine/drawing/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/image_view.h"
#include "framework/animation/animation_sampler.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/control_elements.h"
#include "framework/composed/display_elements.h"
#include "framework/features/life_popups.h"
#include "framework/features/life_system.h"
#include "framework/features/life_system_bar.h"
#include "framework/features/refuel_lives_store_pack_item.h"
#include "framework/labels/label_format.h"
#include "framework/store/inventory.h"
#include "game/meta/level_map_space.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

using namespace ComposedPages;
using testing::ElementsAre;
using testing::FloatNear;

// Takes fractions too: 1.5 gives 90 seconds. What is left below one tick is cut off.
constexpr TimeSpan Minutes(double minutes) {
    return TimeSpan(static_cast<std::int64_t>(minutes * 60 * TimeSpan::ticksPerSecond));
}

// The shipped map with its bar, and the life pop-ups in the shipped host.
class LivesScreens : public GameTest {
protected:
    explicit LivesScreens(HeadlessOptions options = {}) : GameTest(std::move(options)) {
        LaunchGame();
        Meta::LevelMapShowButton::Show("Orchard");
        // Gives up quietly after 600 frames. A constructor can't use ASSERT, so the first test
        // checks the bar and the life system itself.
        for (int frame = 0; frame < 600 && !IsMapOpen(); ++frame)
            RunFrames();
        RunFrames(30);
        lifeSystem = Integration::Get<LifeSystem>();
        bar = Behaviour::Get<LifeSystemBar>();
    }

    // The space alone is not enough: it must have finished its work and hold its map.
    static bool IsMapOpen() {
        const auto map = Space::Find<Meta::LevelMapSpace>();
        return map && !map->IsBusy() && map->levelMap;
    }

    // A reference to the live data, so a write through it goes around the methods of LifeSystem.
    LifeSystemData& Lives() const { return *lifeSystem->data; }

    // Lives as they would stand `sinceBurn` into a recovery period, and the bar a second later.
    void Set(int count, std::optional<TimeSpan> sinceBurn) {
        Lives().count = count;
        // Recovery is counted from lastBurn, so moving it 12 minutes back stands for 12 minutes of
        // waiting. Without a value it is reset to the default date.
        Lives().lastBurn = sinceBurn ? Clock::Current().UtcNow() - *sinceBurn : DateTime();
        RunFrames(62);
    }

    // One number per heart: 1 is full, 0 is empty, a value between is the share recovered, and -1
    // marks a hidden heart.
    std::vector<float> HeartTimes() const {
        std::vector<float> times;
        for (const auto& icon : bar->Icons())
            times.push_back(icon->IsActive() ? icon->Time() : -1);
        return times;
    }

    // The text of a label, if it shows.
    static std::string Shown(const Handle<LabelFormat>& label) {
        // A missing label and a hidden one both give an empty text, so comparing with "" proves
        // just that nothing is shown.
        if (!label || !label->Object().IsActiveInHierarchy())
            return "";
        return label->Object().GetComponent<Label>()->Text();
    }

    void Open(std::shared_ptr<ComposedPages::Page> page) {
        host = ComposedPage::ByID("Popup");
        host->Show(std::move(page));
        RunFrames(24, .04f);
    }

    // Searches the pop-up's host, which is set by Open, so call that first. The results come in
    // the order of the hierarchy, and the tests pick them by index.
    template <class T>
    std::vector<Handle<T>> Shown() const {
        return host->Object().GetComponentsInChildren<T>();
    }

    std::shared_ptr<LifeSystem> lifeSystem;
    Handle<LifeSystemBar> bar;
    Handle<ComposedPage> host;
};

TEST_F(LivesScreens, TheBarFillsTheHeartThatComesNextAndShowsItsTime) {
    ASSERT_TRUE(bar && lifeSystem);
    EXPECT_THAT(HeartTimes(), ElementsAre(1, 1, 1, 1, 1));
    EXPECT_EQ(Shown(bar->fullLabel), "Full");
    EXPECT_EQ(Shown(bar->progressLabel), "");

    Set(3, Minutes(12));
    // 12 of 20 minutes have passed, so the fourth heart is at 12 / 20 = 0.6 and about 8 minutes
    // remain. The text may be a little lower, since Set runs frames after it stores the time.
    EXPECT_THAT(HeartTimes(), ElementsAre(1, 1, 1, FloatNear(.6f, .01f), 0));
    EXPECT_THAT(Shown(bar->progressLabel), testing::AnyOf("08:00", "07:59", "07:58"));
    EXPECT_EQ(Shown(bar->fullLabel), "");
    EXPECT_EQ(Shown(bar->iconExtra), "");

    Set(11, std::nullopt);
    EXPECT_THAT(HeartTimes(), ElementsAre(1, 1, 1, 1, 1));
    // 11 lives with 3 extra means a maxIconCount of 8, though the bar has 5 hearts.
    EXPECT_EQ(Shown(bar->iconExtra), "+3") << "Lives beyond maxIconCount, not beyond the hearts";
    const SceneObject& extra = bar->iconExtra->Object();
    EXPECT_EQ(extra.SiblingIndex(), extra.Parent()->ChildCount() - 1);
    EXPECT_EQ(Shown(bar->fullLabel), "Full");

    lifeSystem->AddInfiniteLife(Minutes(90));
    // Set comes after the infinite life, as its frames let the bar change over. They also take a
    // second or so from the 1:30:00, hence the range in the pattern below.
    Set(2, Minutes(1));
    EXPECT_THAT(HeartTimes(), ElementsAre(-1, -1, -1, -1, -1));
    EXPECT_TRUE(bar->infiniteLifeIcon->IsActiveInHierarchy());
    EXPECT_THAT(Shown(bar->infiniteLabel), testing::MatchesRegex("1:29:5[7-9]"));
    EXPECT_EQ(Shown(bar->progressLabel), "");
    EXPECT_EQ(Shown(bar->iconExtra), "");
}

TEST_F(LivesScreens, ARefuelFillsTheLivesAndTheBarAtOnceButTakesNone) {
    RefuelLivesStorePackItem refuel;
    EXPECT_TRUE(refuel.Has());
    Set(2, Minutes(3));
    EXPECT_FALSE(refuel.Has());
    refuel.Redeem();
    RunFrames();
    EXPECT_EQ(Lives().count, 5);
    EXPECT_FALSE(lifeSystem->IsRecovering());
    EXPECT_EQ(Shown(bar->fullLabel), "Full");
    EXPECT_EQ(Shown(bar->progressLabel), "");

    Set(7, std::nullopt);
    // A refuel raises the lives to 5 but doesn't cut 7 down to it.
    refuel.Redeem();
    EXPECT_EQ(Lives().count, 7);
    EXPECT_TRUE(refuel.Has());
}

TEST_F(LivesScreens, TheLoseLifePopupBurnsTheLifeOnlyWhenThePlayerGivesUp) {
    // The life is locked as during a level. Closing the pop-up with the first button must leave
    // both the lock and the count alone.
    lifeSystem->LockLife();
    int accepted = 0;
    const auto accept = [&] {
        ++accepted;
        lifeSystem->BurnLife();
    };
    Open(std::make_shared<LoseLifePopup>(accept));
    ASSERT_TRUE(host->IsShown());
    EXPECT_EQ(Shown<ComposedTitle>().at(0)->titleLabel->Text(), "Give up?");
    EXPECT_EQ(Shown<ComposedImage>().at(0)->image->CurrentSprite(),
              AssetManager::GetAsset<Sprite>("UI_BrokenHeart"));
    EXPECT_EQ(Shown<ComposedText>().at(0)->textLabel->Text(),
              "If you stop this level now, you lose a life.");
    const auto buttons = Shown<ComposedButton>();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->label->Text(), "Keep playing");
    EXPECT_EQ(buttons[1]->label->Text(), "Give up");

    Tap(buttons[0]->Object());
    RunFrames(24, .04f);
    EXPECT_FALSE(host->IsShown());
    EXPECT_TRUE(Lives().lifeLock);
    EXPECT_EQ(Lives().count, 5);

    Open(std::make_shared<LoseLifePopup>(accept));
    const SceneObject& giveUp = Shown<ComposedButton>().at(1)->Object();
    Tap(giveUp);
    // The second tap comes before any frame in which the pop-up could close, and must not burn
    // another life: accepted stays 1 and the count goes from 5 to 4.
    Tap(giveUp);
    RunFrames(24, .04f);
    EXPECT_FALSE(host->IsShown());
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(Lives().lifeLock);
    EXPECT_EQ(Lives().count, 4);
}

TEST_F(LivesScreens, TheNoLifeTimerShowsAtOnceAndTicksWhileThePopupIsOpen) {
    Set(0, Minutes(5));
    Open(std::make_shared<NoLifePopup>());
    const auto texts = Shown<ComposedText>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->textLabel->Text(), "Time for a little break! Your next life comes in");
    const std::string first = texts[1]->textLabel->Text();
    // 5 of 20 minutes have passed, which leaves 15:00, and the frames run by Set and Open bring it
    // just below.
    EXPECT_THAT(first, testing::MatchesRegex("<size=200%><mspace=0.7em>14:5[0-9]</mspace></size>"));
    EXPECT_EQ(Shown<ComposedButton>().at(0)->label->Text(), "Got it");

    // Moves the clock and not the frames: three frames are enough for the text to drop from 14:5x
    // to 14:2x, so the timer must read the clock instead of adding up frame times.
    platform->Clocks().SetNow(Clock::Current().Now() + TimeSpan::FromSeconds(30));
    RunFrames(3);
    EXPECT_NE(texts[1]->textLabel->Text(), first);
    EXPECT_THAT(texts[1]->textLabel->Text(), testing::HasSubstr(">14:2"));

    Tap(Shown<ComposedButton>().at(0)->Object());
    RunFrames(24, .04f);
    EXPECT_FALSE(host->IsShown());
}

// The map's bar and the pop-ups on phones and tablets, in both languages.
class DrawnLivesScreens : public LivesScreens,
                          public testing::WithParamInterface<std::tuple<SystemLanguage, int>> {
protected:
    DrawnLivesScreens()
        : LivesScreens({.width = std::get<1>(GetParam()),
                        .height = 1920,
                        .draw = true,
                        .language = std::get<0>(GetParam())}) {}

    // Saves the picture under a name such as lives_full_German_1080, then checks that no label
    // found under Screen is too long for its box.
    void Keep(std::string_view what) {
        KeepPicture(
            platform->Capture(),
            fmt::format("lives_{}_{}_{}", what,
                        std::get<0>(GetParam()) == SystemLanguage::German ? "German" : "English",
                        std::get<1>(GetParam())));
        for (const auto& label : ObjectAt("Screen").GetComponentsInChildren<Label>())
            EXPECT_FALSE(label->Overflows()) << what << ": " << label->Text();
    }
};

TEST_P(DrawnLivesScreens, FitEveryScreen) {
    Inventory::Get()->EarnItems("Coins", 1250);
    UIRefresh::Invoke();
    RunFrames(10);
    Keep("full");
    Set(3, Minutes(12));
    Keep("recovering");
    lifeSystem->AddInfiniteLife(Minutes(45));
    // The same lives as before; the call is repeated for its frames, in which the bar turns to the
    // infinite display.
    Set(3, Minutes(12));
    Keep("infinite");

    // Ends the infinite life, which would otherwise still be running while the lives are at 0.
    Lives().infiniteLifeEnd = {};
    Set(0, Minutes(5));
    Open(std::make_shared<NoLifePopup>());
    Keep("no_life");
    // Both pop-ups use the same host, so the first has to be gone before the next one opens.
    host->Close();
    RunFrames(24, .04f);
    Open(std::make_shared<LoseLifePopup>());
    Keep("lose_life");
}

// Two languages by two widths make four runs. Without a name function GoogleTest numbers them, so
// the picture names are what tells them apart.
INSTANTIATE_TEST_SUITE_P(, DrawnLivesScreens,
                         testing::Combine(testing::Values(SystemLanguage::English,
                                                          SystemLanguage::German),
                                          testing::Values(1080, 1440)));

} // namespace
} // namespace KMatchThree
