#include "framework/app/app.h"
#include "framework/debug/debug_panel.h"
#include "framework/storage/crypt_key.h"
#include "framework/storage/text_keys.h"
#include "tests/support/framework_test.h"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace Kovalt::Core {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AppTest : public FrameworkTest {
protected:
    AppTest() : FrameworkTest({.isMobile = true}) {}

    void LaunchAndListen() {
        const std::pair<Event<>&, const char*> named[] = {
            {App::OnFirstLaunch(), "first"}, {App::OnLaunch(), "launch"},
            {App::OnFocus(), "focus"},       {App::OnUnfocus(), "unfocus"},
            {App::OnQuit(), "quit"},         {App::OnScreenResize(), "resize"}};
        for (const auto& [event, name] : named)
            watches.push_back(event.Subscribe([this, name] { events.emplace_back(name); }));
        Launch();
    }

    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

private:
    std::vector<std::string> events;
    std::vector<Subscription> watches;
};

TEST_F(AppTest, RaisesTheEventsOfItsLifeAndKnowsAFirstLaunch) {
    EXPECT_THROW(App::GetData(), NullReferenceError);
    LaunchAndListen();
    EXPECT_THAT(TakeEvents(), ElementsAre("first", "launch", "focus", "resize"));

    platform->SetFocus(false);
    platform->SetFocus(true);
    RunFrames(2);
    Restart();
    EXPECT_THAT(TakeEvents(), ElementsAre("unfocus", "focus", "quit"));

    LaunchAndListen();
    EXPECT_THAT(TakeEvents(), ElementsAre("launch", "focus", "resize"));
}

TEST_F(AppTest, TheOpensslCommandReadsALaunchCountOfTwoAfterASecondStart) {
    Launch();
    Restart();
    Launch();
    RunFrames();

    const CryptKey& key = CryptKey::Get(TextKeys::player);
    const std::string command = fmt::format(
        "openssl enc -d -aes-256-cbc -a -A -K {0:02x} -iv {1:02x} -in '{2}/Data/Player.ks' "
        "-out '{2}/plain'",
        fmt::join(key.key, ""), fmt::join(key.iv, ""), platform->UserFolder());
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_THAT(*platform->Files().Read(platform->UserFolder() + "/plain"),
                HasSubstr(R"("launchCount":"2")"));
}

TEST_F(AppTest, WatchesTheScreenPastAFailingHandler) {
    platform->SetDpi(220);
    LaunchAndListen();
    EXPECT_FALSE(App::IsTablet());
    {
        const Subscription failing =
            App::OnScreenResize().Subscribe([] { throw Error("failing"); });
        platform->Resize(540, 900);
        RunFrames();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("failing")));
    }
    TakeEvents();

    platform->Resize(1600, 900);
    platform->SetSafeArea({10, 20, 1560, 840});
    RunFrames(3);
    EXPECT_THAT(TakeEvents(), ElementsAre("resize"));
    EXPECT_EQ(App::SafeOffset(),
              (App::ScreenOffsets{.left = 10, .right = 30, .bottom = 20, .top = 40}));
    EXPECT_EQ(DebugPanel::GetEntry("Resolution", "UI")->message->Text(), "1600x900");

    Restart();
    Launch();
    EXPECT_TRUE(App::IsTablet());
}

TEST_F(AppTest, HelpOpensAMailOnAPhoneAndAWebMailInAnAuthoringTool) {
    Launch();
    App::OpenHelpPopup();
    EXPECT_THAT(platform->openedAddresses, testing::IsEmpty());

    const std::string mail =
        "?subject=Product%20Support&body=Bundle%20ID%3A%20com.company.product%0AVersion%3A%201.0"
        "%0APlatform%3A%20";
    struct Case {
        PlatformKind kind;
        bool isEditor;
        const char* platformName;
        std::string opened;
    };
    const Case cases[]{
        {PlatformKind::Android, false, "Android", "mailto:help@example.com" + mail + "Android"},
        {PlatformKind::IOS, false, "iOS", "mailto:help@example.com" + mail + "iOS"},
        {PlatformKind::Desktop, false, "Linux", ""},
        {PlatformKind::Desktop, true, "Linux",
         "https://mail.google.com/mail/?view=cm&fs=1&to=help%40example.com&su=Product%20Support"
         "&body=Bundle%20ID%3A%20com.company.product%0AVersion%3A%201.0%0APlatform%3A%20Linux"},
    };
    // The fixture's machine must outlive the application that runs on it.
    const auto first = platform;
    for (const auto& [kind, isEditor, platformName, opened] : cases) {
        HeadlessOptions options;
        options.info.platform = kind;
        options.isMobile = kind != PlatformKind::Desktop;
        options.info.isEditor = isEditor;
        options.info.platformName = platformName;
        platform = HeadlessPlatform::Install(options);
        Restart();
        AddData("ProjectSettings", "{supportEmail: help@example.com}");
        Launch();
        App::OpenHelpPopup();
        EXPECT_EQ(fmt::format("{}", fmt::join(platform->openedAddresses, " ")), opened)
            << platformName << (isEditor ? " editor" : "");
    }
}

} // namespace
} // namespace Kovalt::Core
