/*
 * Drives pages through a scene and page data written as text. The outcome is read from the letters
 * that the OnShow subscription gathers in shown, from the names that Panels() finds active, and
 * from panel positions during an animation. The fixture supplies the data before a test launches
 * the scene, because the launch itself already opens page A. Visit asks for a page and lets 20
 * frames pass, enough for a panel's animation to end. The history container is tested by itself,
 * without the fixture.
 */
#include "base/serialization/serializator.h"
#include "engine/scene/method_call.h"
#include "framework/behaviours/button.h"
#include "framework/framework_module.h"
#include "framework/pages/history.h"
#include "framework/pages/page.h"
#include "framework/pages/page_extensions.h"
#include "framework/pages/ui_panel.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/sound/sound_controller.h"
#include "framework/spaces/space.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Animated comes in from -10 and leaves towards 10 with two clips, while Sampled has a single clip
// for both ways. The last keys lie at 0.25, which falls between 12 and 20 frames of these tests.
constexpr auto scene = R"(
Plain: {active: false, UIPanel: {link: 1, registerOnLaunch: true}}
Animated:
  active: false
  UIPanel: {link: 2, registerOnLaunch: true}
  ContentAnimator:
    clips:
      Show: {wrap: loop, tracks: {.: {position.x: {0: -10, 0.25: 0}}}}
      Hide: {tracks: {.: {position.x: {0: 0, 0.25: 10}}}}
  ContentSound: {clips: {Show: Swish}}
Sampled:
  active: false
  UIPanel: {link: 3, registerOnLaunch: true}
  AnimationSampler: {clip: {tracks: {.: {position.x: {0: -10, 0.25: 0}}}}}
Next: {Button: , ShowPageButton: {page: B}}
Previous: {Button: , ShowPageButton: {type: previous}}
Home: {Button: , ShowPageButton: {type: default}}
Manager: {UIManager: }
)";

// As the tests show, mode 0 hides a panel, 1 shows it and 2 leaves it as it is; a panel listed
// without a mode is shown. defaultMode applies to the panels that a page does not list. Link 99
// belongs to no panel in the scene.
constexpr auto pages = R"({items: {
    {type: Page, ID: B, panels: {{linkID: 2}, {linkID: 99}},
     extensions: {{type: PageTag, tag: Übersicht}, {type: MusicPageExtension, clip: Tune, volume: 0.5}}},
    {type: Page, ID: A, storageElementFlags: 2, panels: {{linkID: 1}}},
    {type: Page, ID: C, defaultMode: 2, panels: {{linkID: 3}}},
    {type: Page, ID: D, defaultMode: 1, panels: {{linkID: 1, mode: 0}, {linkID: 2, mode: 2}}},
    {type: Page, ID: Pause, extensions: {{type: SpacePausePageExtension, spaceType: Yard, pause: 1}}},
    {type: Page, ID: Play, extensions: {{type: SpacePausePageExtension, spaceType: Yard, pause: 0}}},
}})";

class Pages : public FrameworkTest {
protected:
    Pages() {
        AddData("Pages", pages);
        AddData("Sounds", "{items: {{type: Music, ID: Tune, path: Tune}, "
                          "{type: Sound, ID: Swish, path: Swish}}}");
        AddFile("Sounds/Tune.ogg", "OggS");
        AddFile("Sounds/Swish.ogg", "OggS");
        watch = Page::OnShow().Subscribe([this](const Page& page) { shown += page.ID(); });
    }

    void Visit(std::string_view id) {
        Page::Get(id)->Show();
        RunFrames(20);
    }

    static std::string Panels() {
        std::string active;
        for (const char* name : {"Plain", "Animated", "Sampled"})
            if (ObjectAt(name).IsActiveSelf())
                active += name;
        return active;
    }

    std::string shown;
    // Declared after shown and so destroyed before it, since the callback appends to that string.
    Subscription watch;
};

// D gives two results because it leaves Animated alone: "Sampled" when coming from C,
// "AnimatedSampled" when coming from B. Asking for D a second time shows nothing new, so its
// letter appears once for the two visits.
TEST_F(Pages, TheDataDecidesWhichPanelsShow) {
    Launch(scene);
    EXPECT_EQ(Panels(), "Plain");
    for (const auto& [id, panels] : {std::pair{"C", "PlainSampled"},
                                     {"D", "Sampled"},
                                     {"B", "Animated"},
                                     {"D", "AnimatedSampled"},
                                     {"D", "AnimatedSampled"},
                                     {"A", "Plain"}}) {
        Visit(id);
        EXPECT_EQ(Panels(), panels) << id;
    }
    EXPECT_EQ(shown, "ACDBDA");
    EXPECT_EQ(Page::Get("b"), nullptr);
    EXPECT_EQ(Page::GetPanel("Sampled")->linkID, 3);

    Restart();
    AddData("Pages", "{items: {{type: Page, ID: A, storageElementFlags: 2, defaultMode: 1, "
                     "panels: {{linkID: 2, mode: 0}}}}}");
    Launch(scene);
    EXPECT_EQ(Panels(), "PlainSampled") << "The same scene and code, with other data";
}

// B is asked for before the launch, A by the launch, then C and A by the test. After five frames
// B's animation still holds the others back.
TEST_F(Pages, RequestsDuringAnAnimationAreServedInOrderAndBackIsDropped) {
    Page::Get("B")->Show();
    EXPECT_EQ(shown, "") << "It waits for the launch";
    Launch(scene);
    Page::Get("C")->Show();
    Page::Back();
    Page::Get("A")->Show();
    RunFrames(5);
    EXPECT_EQ(shown, "B");
    RunFrames(80);
    EXPECT_EQ(shown, "BACA") << "The launch's own request came second";
    EXPECT_FALSE(Page::IsAnimating());
}

TEST_F(Pages, PanelsStartAtTheirFirstPoseAndHideOnlyAtTheirLast) {
    Launch(scene);
    for (const auto& [id, name] : {std::pair{"B", "Animated"}, {"C", "Sampled"}}) {
        const SceneObject& panel = ObjectAt(name);
        // The qualifier is needed, because plain Run inside a fixture finds the private member of
        // testing::Test first.
        const RunningRoutine showing = Kovalt::Run(Page::Get(id)->ShowAndWait());
        // No frame has run yet, so the panel must not be seen at its resting place before it moves
        // in.
        EXPECT_EQ(panel.LocalPosition().x, -10) << name;
        RunFrames(12);
        EXPECT_TRUE(showing.IsRunning());
        RunFrames(8);
        EXPECT_FALSE(showing.IsRunning());
        EXPECT_NEAR(panel.LocalPosition().x, 0, .01f);

        Page::Get("A")->Show();
        RunFrames(12);
        EXPECT_TRUE(panel.IsActiveSelf());
        RunFrames(8);
        // The absolute value covers both panels: Animated ends at 10, Sampled back at -10.
        EXPECT_NEAR(std::abs(panel.LocalPosition().x), 10, .01f);
        EXPECT_FALSE(panel.IsActiveSelf());

        Page::Get(id)->Show(true);
        EXPECT_FALSE(Page::IsAnimating());
        EXPECT_NEAR(panel.LocalPosition().x, 0, .01f);
        Visit("A");
    }
    // Only Animated has a sound, and it plays for the animated show as well as for the immediate
    // one.
    EXPECT_THAT(platform->Speakers().effects, ElementsAre("Swish", "Swish"));
}

TEST_F(Pages, NothingThatIsCutShortFreezesThem) {
    Launch(scene);
    // The token lives in the coroutine's frame and holds the pages back until Stop destroys that
    // frame. The lambda captures nothing, since the closure is gone at the end of this statement
    // while the routine goes on.
    const RunningRoutine holder = Kovalt::Run([]() -> Routine {
        const auto pagesWait = Page::NewActiveAnimation();
        while (true)
            co_yield NextStep;
    }());
    Visit("B");
    EXPECT_EQ(shown, "A");
    Stop(holder);
    RunFrames(2);
    EXPECT_EQ(shown, "AB");

    ObjectAt("Animated").Destroy();
    RunFrames(3);
    EXPECT_FALSE(Page::IsAnimating());
    Visit("C");
    EXPECT_EQ(Page::GetCurrent()->ID(), "C");
}

TEST_F(Pages, ATokenOfAnEarlierRunCountsForNothing) {
    // An optional lets the old token end at a chosen moment, after the restart. If it still
    // counted, it would cancel out the fresh one.
    std::optional token = Page::NewActiveAnimation();
    Restart();
    const auto fresh = Page::NewActiveAnimation();
    token.reset();
    EXPECT_TRUE(Page::HasActiveAnimations());
}

// Next, C and Previous give B, C, B after the launch's A. D then takes the place of C in the
// history, and three steps back give B, A and nothing more. Next and Home add the final B and A.
TEST_F(Pages, ButtonsAndCallsLeadForthAndBack) {
    Launch(scene);
    const auto press = [&](const char* name) {
        ComponentAt<Button>(name).onClick.Raise();
        RunFrames(20);
    };
    press("Next");
    Visit("C");
    press("Previous");
    MethodCall{.method = "ShowPage", .text = "D"}.SendTo(ObjectAt("Manager"));
    RunFrames(20);
    for (int times = 0; times < 3; ++times)
        press("Previous");
    press("Next");
    press("Home");
    EXPECT_EQ(shown, "ABCBDBABA");

    MethodCall{.method = "ShowPage", .text = "Nowhere"}.SendTo(ObjectAt("Manager"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Nowhere")));
}

TEST_F(Pages, TwoPanelsWithOneLinkAreAnError) {
    Launch("First: {UIPanel: {link: 1}}\nSecond: {UIPanel: {link: 1}}");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'First' and 'Second'")));
}

class Yard final : public Space {
    Routine Complete() override { co_return; }
};

TEST_F(Pages, ExtensionsTagPlayMusicAndPause) {
    FrameworkModule().AddClass<Yard, Space>("Tests.Yard");
    Launch(scene);
    EXPECT_EQ(Page::GetWithTag("üBERSICHT"), Page::Get("B"));
    EXPECT_EQ(Page::GetWithTag(""), nullptr);
    Visit("B");
    EXPECT_EQ(SoundController::MusicVolumeFactor(), .5f);
    EXPECT_THAT(platform->Speakers().tracks, ElementsAre("Tune"));

    Visit("Play");
    Space::Show<Yard>();
    RunFrames(5);
    for (const auto& [id, scale] : {std::pair{"Pause", 0.f}, {"Play", 1.f}}) {
        Visit(id);
        RunFrames(5);
        EXPECT_EQ(Space::Find<Yard>()->time->Scale(), scale);
    }
}

TEST_F(Pages, ARecordKeepsOnlyThePanelsThatDifferFromItsDefault) {
    Page& original = *Page::Get("B");
    // The entry now says the same as the page's default, so the copy leaves it out.
    original.panels[1].mode = original.defaultMode;
    const auto copy = Clone(original);
    ASSERT_EQ(copy->panels.size(), 1u);
    EXPECT_EQ(copy->panels[0].linkID, 2);
    EXPECT_TRUE(PageTag::HasTag(*copy, "Übersicht"));
    EXPECT_EQ(dynamic_cast<MusicPageExtension&>(*copy->extensions.at(1)).volume, .5f);

    Serializator::FromTextData(*copy, "{ID: E, defaultMode: 1}");
    EXPECT_EQ(copy->panels.size(), 1u) << "A list that is not written stays";
    EXPECT_EQ(copy->extensions.size(), 2u);
    Serializator::FromTextData(*copy, "{panels: , extensions: }");
    EXPECT_TRUE(copy->panels.empty() && copy->extensions.empty());
    EXPECT_EQ(copy->ID(), "E");
}

// The repeated 3 is not stored again, and 4 pushes out 1, leaving 2, 3, 4. Going back gives 3, 2
// and then 0 at the end, without moving, so Forward gives 3. From there 5 replaces 4. Braces fix
// the order of the calls from left to right, which function arguments would not.
TEST(History, ForgetsTheOldestAndWhatLayAhead) {
    History<int> history(3);
    for (const int entry : {1, 2, 3, 3, 4})
        history.Next(entry);
    EXPECT_THAT((std::array{history.Back(), history.Back(), history.Back(), history.Forward()}),
                ElementsAre(3, 2, 0, 3));
    history.Next(5);
    EXPECT_EQ(history.Forward(), 0);
    EXPECT_EQ(history.Back(), 3);
}

} // namespace
} // namespace Kovalt
