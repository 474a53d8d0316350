#include "engine/core/console.h"
#include "framework/framework_module.h"
#include "framework/integrations/analytic_integration.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;

struct Recorder : AnalyticIntegration {
    std::string GetName() const override { return "Recorder"; }
    bool HasAllNecessarySDK() const override { return hasSdk; }
    void Initialize() override {
        isInitialized = true;
        AnalyticIntegration::Initialize();
    }
    void Event(const std::string& eventName) override { events.push_back(eventName); }
    void Deserialize(const Reader& reader) override {
        AnalyticIntegration::Deserialize(reader);
        reader.Read("sdk", hasSdk);
    }

    bool hasSdk = true;
    bool isInitialized = false;
    std::vector<std::string> events;
};

class IntegrationTest : public FrameworkTest {
protected:
    std::vector<std::shared_ptr<Recorder>> LaunchWith(const std::string& items) {
        FrameworkModule().AddClass<Recorder, AnalyticIntegration>("Recorder");
        AddData("Integrations", "{items: {" + items + "}}");
        Launch();
        return Integration::GetStorage().Items<Recorder>();
    }
};

TEST_F(IntegrationTest, OnlyThoseThatAreActiveAndHaveTheirLibraryAreStartedAndFound) {
    const auto recorders =
        LaunchWith("{type: Recorder, active: 0}, {type: Recorder, sdk: 0}, {type: Recorder}");
    ASSERT_EQ(recorders.size(), 3u);
    EXPECT_FALSE(recorders[0]->isInitialized || recorders[1]->isInitialized);
    EXPECT_TRUE(recorders[2]->isInitialized);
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

    Analytic::SetLogging(false);
    Analytic::Event("Unlogged");
    Analytic::SetLogging(true);
    recorders.at(0)->active = false;
    Analytic::Event("Unheard");
    EXPECT_THAT(recorders.at(0)->events, ElementsAre("Start", "Buy"));
    EXPECT_THAT(recorders.at(1)->events, ElementsAre());
}

} // namespace
} // namespace Kovalt
