/*
 * Checks which integrations are started, how analytic events reach them and what the debug
 * analytics keep. A recording service is registered as a type of its own, and the data given
 * before the launch decides how many there are and how each is set up. The later tests read the
 * file of the debug analytics and restart the app to see what was saved.
 */
#include "engine/core/console.h"
#include "framework/framework_module.h"
#include "framework/integrations/debug_analytics_integration.h"
#include "framework/pages/page.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct Recorder : AnalyticIntegration {
    std::string GetName() const override { return "Recorder"; }
    bool HasAllNecessarySDK() const override { return hasSdk; }
    void Initialize() override {
        isInitialized = true;
        AnalyticIntegration::Initialize();
    }
    // Throws before it notes the name, so a faulty recorder leaves no trace of the event in its
    // list.
    void Event(const std::string& eventName) override {
        if (isFaulty)
            throw Error("Faulty service");
        events.push_back(eventName);
    }
    void Deserialize(const Reader& reader) override {
        AnalyticIntegration::Deserialize(reader);
        // A record without this key has to leave the default of true, as the plain {type:
        // Recorder} items count on it.
        reader.Read("sdk", hasSdk);
    }

    bool hasSdk = true;
    bool isFaulty = false;
    bool isInitialized = false;
    std::vector<std::string> events;
};

class IntegrationTest : public FrameworkTest {
protected:
    std::vector<std::shared_ptr<Recorder>> LaunchWith(const std::string& items) {
        // The type must be known before the launch reads the data that names it.
        FrameworkModule().AddClass<Recorder, AnalyticIntegration>("Recorder");
        AddData("Integrations", "{items: {" + items + "}}");
        Launch();
        // Also holds those that were not started, in the order of the data, so a test can address
        // them by index.
        return Integration::GetStorage().Items<Recorder>();
    }
};

TEST_F(IntegrationTest, OnlyThoseThatAreActiveAndHaveTheirLibraryAreStartedAndFound) {
    const auto recorders =
        LaunchWith("{type: Recorder, active: 0}, {type: Recorder, sdk: 0}, {type: Recorder}");
    ASSERT_EQ(recorders.size(), 3u);
    EXPECT_FALSE(recorders[0]->isInitialized || recorders[1]->isInitialized);
    EXPECT_TRUE(recorders[2]->isInitialized);
    // The search passes over the inactive recorder and the one without its library, and so finds
    // the third.
    EXPECT_EQ(Integration::Get<AnalyticIntegration>(), recorders[2]);
    EXPECT_EQ(Integration::Get<AnalyticsLog>(), nullptr);
}

TEST_F(IntegrationTest, EventsReachTheActiveIntegrationsThatTrackAll) {
    const auto recorders = LaunchWith(
        "{type: Recorder}, {type: Recorder, trackAll: 0}, {type: Kovalt.Analytics.AnalyticsLog}");
    Analytic::Event("Start");
    EXPECT_EQ(Console::History().back().text, "event: Start");
    Analytic::Event("Buy", {Segment::New("item", "jar"), Segment::New("count", 2)});
    EXPECT_EQ(Console::History().back().text, "event: Buy\nitem: jar\ncount: 2");

    // With logging off the event goes to nobody: the first recorder, still active here, does not
    // list it below.
    Analytic::SetLogging(false);
    Analytic::Event("Unlogged");
    Analytic::SetLogging(true);
    // Takes effect at the next event, without a restart.
    recorders.at(0)->active = false;
    Analytic::Event("Unheard");
    EXPECT_THAT(recorders.at(0)->events, ElementsAre("Start", "Buy"));
    // This one is active as well, but trackAll is 0, so general events pass it by.
    EXPECT_THAT(recorders.at(1)->events, ElementsAre());
}

TEST_F(IntegrationTest, AFaultyServiceDisturbsNeitherTheReporterNorTheOthers) {
    const auto recorders = LaunchWith("{type: Recorder}, {type: Recorder}");
    recorders.at(0)->isFaulty = true;
    Analytic::Event("Buy");
    // The error is reported once and does not reach the caller of Event, and the second recorder
    // still gets its turn.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Faulty service")));
    EXPECT_THAT(recorders.at(1)->events, ElementsAre("Buy"));
}

TEST_F(IntegrationTest, EachPageThatIsShownAfterTheLaunchIsAnEvent) {
    AddData("Pages", "{items: {{type: Page, ID: Title}, {type: Page, ID: Map}}}");
    const auto recorders = LaunchWith("{type: Recorder}");
    Page::Get("Map")->Show();
    // Map is the sole entry: whatever page the launch itself brings up makes no event.
    EXPECT_THAT(recorders.at(0)->events, ElementsAre("PageView_Map"));
}

class DebugAnalyticsTest : public FrameworkTest {
protected:
    // The launch happens in the constructor, so a derived fixture has to choose the kind of
    // platform through this argument.
    explicit DebugAnalyticsTest(bool isEditor = false)
        : FrameworkTest({.info = {.isEditor = isEditor}}) {
        AddData("Integrations", "{items: {{type: Kovalt.Analytics.DebugAnalyticsIntegration}}}");
        Launch();
    }

    static std::string Saved() {
        return TextData::LoadText("DebugAnalytics.ks", TextCatalog::Persistent);
    }
};

TEST_F(DebugAnalyticsTest, RecordsNothingOnADevice) {
    Analytic::Event("Start");
    // The integration is present on a device; it merely collects nothing, and the restart leaves
    // no file either.
    EXPECT_THAT(Integration::GetStorage().Items<DebugAnalyticsIntegration>().at(0)->Events().events,
                ElementsAre());
    Restart();
    EXPECT_EQ(Saved(), "");
}

struct EditorAnalyticsTest : DebugAnalyticsTest {
    EditorAnalyticsTest() : DebugAnalyticsTest(true) {}
};

TEST_F(EditorAnalyticsTest, AreWrittenOnceASecondAndKeptAcrossRuns) {
    // The same key is given twice on purpose: the later value, lid, is the one that is kept.
    Analytic::Event("Buy", {Segment::New("item", "jar"), Segment::New("item", "lid")});
    RunFrames();
    Analytic::Event("Win");
    RunFrames(30);
    // Buy was written within the first frame. Win came right after that and waits for the second
    // to be over: 30 frames are too few, another 31 are enough.
    EXPECT_THAT(Saved(), AllOf(HasSubstr("Buy"), Not(HasSubstr("Win"))));
    RunFrames(31);
    EXPECT_THAT(Saved(), HasSubstr("Win"));
    // No frame follows before the restart, so this event survives only if closing the app writes
    // what is pending. It is the third one found below.
    Analytic::Event("Quit");

    Restart();
    Launch();
    const auto& events = Integration::Get<DebugAnalyticsIntegration>()->Events().events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_THAT(events[0]->dict, ElementsAre(testing::Pair("item", "lid"),
                                             testing::Pair("time", testing::StartsWith("1."))));
    EXPECT_EQ(events[2]->name, "Quit");
}

} // namespace
} // namespace Kovalt
