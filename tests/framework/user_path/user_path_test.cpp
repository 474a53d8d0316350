/*
 * Runs user path graphs that are written as text and compares the story they leave in the console.
 * LaunchWith puts the graph into the package and starts the app, the test moves frames, focus,
 * pages or adverts along, and TakeStory joins the lines that start with '#' and clears the
 * history. Tests that restart the app within a loop check what is kept from one launch to the
 * next.
 */
#include "base/serialization/serializator.h"
#include "engine/core/console.h"
#include "framework/adverts/ad_integration.h"
#include "framework/app/app.h"
#include "framework/framework_module.h"
#include "framework/pages/page.h"
#include "framework/storage/storage.h"
#include "framework/user_path/save_state_node.h"
#include "framework/user_path/user_path.h"
#include "tests/support/framework_test.h"

#include <fmt/core.h>

namespace Kovalt::Core {
namespace {

// Shared by the gates of a graph. A gate lets its step end once this number has reached the gate's
// ID, so at 0 the gates with positive IDs are shut.
struct Gates {
    int openUpTo = 0;
};

// A step that lasts until its gate is open.
struct GateNode : SaveStateNode {
    Routine Logic() override {
        // Logged at every start of the step, a resumed one included, so the story shows which
        // steps were taken up again.
        Console::Log(fmt::format("#gate{}", id));
        while (id > Global<Gates>().openUpTo)
            co_yield NextStep;
    }
};

struct HalfSecondNode : UserPathValueProvider {
    std::any TryGetValue() override { return .5f; }
};

struct Supplier : AdIntegration, IAdIntegrationPreloadable {
    std::string GetName() const override { return "Supplier"; }
    bool IsReady(AdType) const override { return isReady; }
    // Keeps the callback and does not call it, so the test decides when the advert ends.
    void Show(AdType, Adverts::Reward, Adverts::Progress callback) override { report = callback; }
    bool IsReadyToPreload(AdType type) const override { return type == AdType::Interstitial; }
    void Preload(AdType) override { ++loads; }
    bool IsLoading(AdType) const override { return false; }

    bool isReady = false;
    int loads = 0;
    Adverts::Progress report;
};

class UserPathTest : public FrameworkTest {
protected:
    // The graph gets node 0, a source for `events`, and nodes 7 to 9, which log their IDs.
    void LaunchWith(int events, const std::string& nodes, const std::string& connections) {
        // A connection such as "(0, 1)-(7, 0)" leads from output 1 of node 0 to input 0 of node 7.
        // The classes must be registered and the text stored before the launch, which reads them.
        FrameworkModule().AddClass<GateNode, SaveStateNode>("Gate");
        FrameworkModule().AddClass<HalfSecondNode, UserPathValueProvider>("HalfSecond");
        std::string all =
            "{type: Kovalt.Core.UserPath+AppEvent, ID: 0, events: " + std::to_string(events) +
            "}, " + nodes;
        for (const int id : {7, 8, 9})
            all += fmt::format(", {{type: Kovalt.Nodes.LogNode, ID: {0}, message: #{0}}}", id);
        AddData("UserPath", "{items: {{type: Kovalt.Core.UserPath, ID: Tour, nodes: {" + all +
                                "}, connections: {" + connections + "}}}}");
        Launch();
    }

    static std::string TakeStory() {
        std::string story;
        for (const Console::Entry& entry : Console::History())
            if (entry.text.starts_with('#'))
                story += entry.text;
        // Without this, the next story would begin with the lines of this one.
        Console::ClearHistory();
        return story;
    }

    std::string StoryAfter(int frames, float delta = 1.f / 60) {
        RunFrames(frames, delta);
        return TakeStory();
    }

    void Refocus() {
        platform->SetFocus(false);
        platform->SetFocus(true);
        RunFrames();
    }
};

TEST_F(UserPathTest, AChainForTheFirstLaunchActsOnTheFirstStartOnly) {
    for (const char* expected : {"#7#8#8", "#8"}) {
        // Node 1 listens to one event more than node 0. On the first start it fires twice, once
        // for each event, and on the second start once, for the event that is not limited to the
        // first.
        LaunchWith(1, "{type: Kovalt.Core.UserPath+AppEvent, ID: 1, events: 3}",
                   R"x("(0, 1)-(7, 0)", "(1, 1)-(8, 0)")x");
        EXPECT_EQ(TakeStory(), expected);
        Restart();
    }
}

TEST_F(UserPathTest, ChainsFollowTheFocusAlsoInACopyOfTheGraph) {
    LaunchWith(4, "{type: Kovalt.Core.UserPath+AppEvent, ID: 1, events: 8}",
               R"x("(0, 1)-(7, 0)", "(1, 1)-(8, 0)")x");
    EXPECT_EQ(TakeStory(), "#7");

    // The copy is launched twice but must react once, so the original and the copy give two lines
    // for losing the focus and two for getting it back. Once destroyed, the copy must no longer
    // listen.
    auto copy = Clone(UserPath::GetStorage().GetItemByID("Tour"));
    copy->Launch();
    copy->Launch();
    Refocus();
    EXPECT_EQ(TakeStory(), "#8#8#7#7");
    copy.reset();
    Refocus();
    EXPECT_EQ(TakeStory(), "#8#7");
}

TEST_F(UserPathTest, AWaitLastsAsLongAsItIsToldOrElseItsOwnSeconds) {
    LaunchWith(2,
               "{type: Kovalt.Core.WaitNode, ID: 1, seconds: 9}, {type: HalfSecond, ID: 2},"
               "{type: Kovalt.Core.WaitNode, ID: 3, seconds: 2},"
               "{type: Kovalt.Core.WaitNode, ID: 4}",
               R"x("(0, 1)-(1, 0)", "(2, 1)-(1, 2)", "(1, 1)-(7, 0)",
                   "(0, 1)-(3, 0)", "(3, 1)-(8, 0)", "(0, 1)-(4, 0)", "(4, 1)-(9, 0)")x");
    // At a tenth of a second a frame, node 1 ends between 0.4 and 0.6 seconds: the connected half
    // second overrides its own 9. Node 3 has no such connection and ends between 1.9 and 2.1
    // seconds. Node 4 names no time and ends between 4.9 and 5.1, which pins the default at 5.
    EXPECT_EQ(StoryAfter(4, .1f), "");
    EXPECT_EQ(StoryAfter(2, .1f), "#7");
    EXPECT_EQ(StoryAfter(13, .1f), "");
    EXPECT_EQ(StoryAfter(2, .1f), "#8");
    EXPECT_EQ(StoryAfter(28, .1f), "");
    EXPECT_EQ(StoryAfter(2, .1f), "#9");
}

TEST_F(UserPathTest, AWaitForAPageEndsOnceItIsShownAnewAndAtRest) {
    AddData("Pages",
            "{items: {{type: Kovalt.UI.Page, ID: Map}, {type: Kovalt.UI.Page, ID: Shop}}}");
    LaunchWith(2, "{type: Kovalt.UI.WaitPageNode, ID: 1, pages: {Field, Map}}",
               R"x("(0, 1)-(1, 0)", "(1, 1)-(7, 0)")x");
    Page::Get("Shop")->Show();
    EXPECT_EQ(StoryAfter(5), "");
    Page::Get("Map")->Show();
    {
        // As long as this object lives, the pages count as moving. The wait has to outlast it
        // although Map is already shown.
        const auto animation = Page::NewActiveAnimation();
        EXPECT_EQ(StoryAfter(5), "");
    }
    EXPECT_EQ(StoryAfter(2), "#7");
}

TEST_F(UserPathTest, AnAdvertStepSucceedsOnlyWhenOneWasShown) {
    LaunchWith(4, "{type: Kovalt.Core.AdShowNode, ID: 1}",
               R"x("(0, 1)-(1, 0)", "(1, 1)-(7, 0)", "(1, 2)-(8, 0)", "(1, 3)-(9, 0)")x");
    // Output 1 follows in either case, after output 2 for success or output 3 for failure. With no
    // supplier yet, the step fails at once.
    EXPECT_EQ(TakeStory(), "#9#7");

    const auto supplier = std::make_shared<Supplier>();
    supplier->isReady = true;
    supplier->Initialize();
    Refocus();
    EXPECT_EQ(StoryAfter(5), "");
    supplier->report(Adverts::Callback::Complete);
    EXPECT_EQ(StoryAfter(1), "#8#7");

    {
        // The advert is gone by the time the pages let it start.
        const auto animation = Page::NewActiveAnimation();
        Refocus();
        // The step has begun while an advert was ready and is held up by the animation. It must
        // ask again when the animation ends, and take the failure output.
        supplier->isReady = false;
    }
    EXPECT_EQ(StoryAfter(2), "#9#7");
}

TEST_F(UserPathTest, APreloadStepAsksOnceASecondUntilAnAdvertIsReady) {
    const auto supplier = std::make_shared<Supplier>();
    supplier->Initialize();
    LaunchWith(2, "{type: Kovalt.Core.AdPreloadNode, ID: 1}",
               R"x("(0, 1)-(1, 0)", "(1, 1)-(7, 0)")x");
    // 25 frames make 2.5 seconds, with requests at about 0, 1 and 2 seconds. Once an advert is
    // ready, the step notices within another second and sends no fourth request.
    EXPECT_EQ(StoryAfter(25, .1f), "");
    EXPECT_EQ(supplier->loads, 3);
    supplier->isReady = true;
    EXPECT_EQ(StoryAfter(10, .1f), "#7");
    EXPECT_EQ(supplier->loads, 3);
}

TEST_F(UserPathTest, ASavedStepResumesOnceAtEachLaunchUntilItHasEnded) {
    // Each pair is one launch: how far the gates are open, and the story. Gate 1 resumes until it
    // may end, then gate 2 takes its place as the saved step. After gate 2 has ended nothing is
    // left to resume, and the source does not fire again.
    const std::pair<int, const char*> launches[]{
        {0, "#gate1"}, {0, "#gate1"}, {1, "#gate1#gate2"}, {1, "#gate2"}, {2, "#gate2#7"}, {2, ""},
    };
    for (const auto& [openUpTo, expected] : launches) {
        Global<Gates>().openUpTo = openUpTo;
        // The gate with ID -1 is connected to nothing. It would show up in the story if having no
        // saved state were mistaken for a step with a negative ID.
        LaunchWith(1, "{type: Gate, ID: 1}, {type: Gate, ID: 2}, {type: Gate, ID: -1}",
                   R"x("(0, 1)-(1, 0)", "(1, 1)-(2, 0)", "(2, 1)-(7, 0)")x");
        EXPECT_EQ(StoryAfter(2), expected);
        Restart();
    }
}

TEST_F(UserPathTest, ASavedStepThatEndsLeavesTheStateOfALaterOneAlone) {
    for (const char* expected : {"#gate1#gate2#7", "#gate2"}) {
        LaunchWith(1, "{type: Gate, ID: 1}, {type: Gate, ID: 2}",
                   R"x("(0, 1)-(1, 0)", "(0, 1)-(2, 0)", "(1, 1)-(7, 0)")x");
        // Opened after the launch, so both gates have started and gate 2, the later one, holds the
        // saved state. When gate 1 ends, it must not clear that state, or the second launch would
        // have nothing to resume.
        Global<Gates>().openUpTo = 1;
        EXPECT_EQ(StoryAfter(2), expected);
        Restart();
    }
}

TEST_F(UserPathTest, AnyNegativeStateRemovesTheEntry) {
    UserPathData data;
    // 0 is a valid node ID, so it has to be kept and survive cloning.
    data.SetState("Tour", 0);
    EXPECT_EQ(Clone(data)->GetState("Tour"), 0);
    data.SetState("Tour", -5);
    EXPECT_EQ(Serializator::ToTextData(data), Serializator::ToTextData(UserPathData()));
}

} // namespace
} // namespace Kovalt::Core
