#include "engine/platform/headless_platform.h"
#include "engine/platform/sdl_platform.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL_events.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

namespace Kovalt {
namespace {

using namespace std::string_literals;

int StencilBits() {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    return bits;
}

// Current throws until a platform is installed, so that check has to come before Install. The
// returned pointer is kept for the whole test, and both Current calls must lead back to that same
// object.
TEST(Platform, UsingOneBringsItsClock) {
    EXPECT_THROW(Platform::Current(), InvalidOperationError);
    const auto platform = HeadlessPlatform::Install();
    EXPECT_EQ(&Platform::Current(), platform.get());
    EXPECT_EQ(&Clock::Current(), &platform->Clocks());
}

TEST(Platform, PackagedPathsStayInTheirFolder) {
    const TemporaryFolder folder;
    // The packaged folder lies one level below the temporary one, so "/secret" is a real file just
    // outside it. A path that got out would therefore find something to read.
    HeadlessPlatform platform({.packagedFolder = folder.Path() + "/Content"});
    for (const char* name : {"/Content/a..b", "/Content/Data/shadowed", "/secret"})
        platform.Files().Write(folder.Path() + name, "disk");
    // The same name now exists on disk and in memory, and the entry in memory wins.
    platform.AddPackaged("Data/shadowed", "memory");

    // Two dots inside a name are no step upwards, so a plain search for ".." would refuse this
    // file wrongly.
    EXPECT_EQ(platform.ReadPackaged("a..b"), "disk");
    EXPECT_EQ(platform.ReadPackaged("./Data/shadowed"), "memory");
    EXPECT_EQ(platform.ReadPackaged("none"), std::nullopt);
    // Three ways out: straight up, down and then up twice, and an absolute path. They throw,
    // whereas a name that is merely absent gives nullopt.
    for (const std::string& path : {"../secret"s, "Data/../../secret"s, folder.Path() + "/secret"})
        EXPECT_THROW(platform.ReadPackaged(path), ArgumentError) << path;
}

TEST(Platform, OpensOnlyWebAndMailAddresses) {
    // Capitals in the scheme and shell characters such as $(b) belong to valid addresses and must
    // come through unchanged.
    const std::vector<std::string> safe{"http://example.com", "HTTPS://example.com/?a=$(b)",
                                        "mailto:help@example.com?subject=A%20B"};
    HeadlessPlatform platform;
    for (const std::string& address : safe)
        EXPECT_TRUE(platform.OpenAddress(address)) << address;
    // Refused are a missing or cut scheme, a local file, something that reads like a command line
    // option, a leading space, a scheme that merely begins with "http", and a line break.
    for (const char* address :
         {"", "http", "file:///bin/sh", "--help", " http://a", "httpx://a", "http://a\nb"})
        EXPECT_FALSE(platform.OpenAddress(address)) << address;
    EXPECT_EQ(platform.openedAddresses, safe);
}

TEST(HeadlessPlatform, TakesItsOwnUserFolderWithIt) {
    // Declared outside the block, so that the path can still be looked up once the platform is
    // gone.
    std::string folder;
    {
        HeadlessPlatform platform;
        folder = platform.UserFolder();
        platform.Prefs().SetInt("key", 1);
        EXPECT_TRUE(std::filesystem::exists(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(HeadlessPlatform, DrawsOffscreenThroughAResizeAndAfterReplacingAnother) {
    EXPECT_FALSE(HeadlessPlatform().CanDraw());
    // The first drawing platform is not kept. The second has to get a working context after it.
    HeadlessPlatform::Install({.draw = true});
    const auto platform = HeadlessPlatform::Install({.width = 2, .height = 2, .draw = true});
    platform->Resize(5, 3);
    ASSERT_TRUE(platform->CanDraw());
    EXPECT_EQ(platform->Screen().orientation, ScreenOrientation::Landscape);
    EXPECT_EQ(StencilBits(), 8);

    // Alpha is cleared to 0 here and below, yet the expected image has 255: a capture comes out
    // opaque.
    glClearColor(0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The scissor box limits the second clear to one pixel. The first clear ran before the test
    // was enabled and so filled the whole surface.
    glScissor(4, 0, 1, 1);
    glClearColor(0.2f, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    Image expected(5, 3, {0, 0, 255, 255});
    // OpenGL counts rows from the bottom and the image from the top, so row 0 of 3 becomes row 2.
    // The red value is 0.2 * 255 = 51.
    expected.At(4, 2) = {51, 0, 0, 255};
    EXPECT_EQ(platform->Capture(), expected);
}

TEST(SdlEventTranslator, GivesDrawablePixelsFromTheBottomLeft) {
    SdlEventTranslator translator;
    // The drawable has twice the window's size in each direction, so both the scale and the flip
    // of y show in the results.
    translator.SetWindowSize({64, 128}, {128, 256});
    // The y left out is 0, the top row. The middle of the clicked point counts: x is (10 + 0.5) *
    // 2 = 21, and y is 256 - 0.5 * 2 = 255.
    SDL_Event click{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10}};
    EXPECT_EQ(std::get<MouseButtonEvent>(translator.Translate(click).value()).position,
              Vector2(21, 255));
    click.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(translator.Translate(click));

    // SDL gives fingers as fractions of the window from the top left: 0.5 * 128 = 64 and (1 -
    // 0.75) * 256 = 64.
    const SDL_Event touch{.tfinger = {.type = SDL_FINGERDOWN, .x = 0.5f, .y = 0.75f}};
    EXPECT_EQ(std::get<TouchEvent>(translator.Translate(touch).value()).position, Vector2(64, 64));
}

TEST(SdlEventTranslator, AFingerKeepsTheLowestFreeIdentityUntilItIsLifted) {
    SdlEventTranslator translator;
    const auto idOf = [&](Uint32 type, SDL_FingerID finger) {
        // The shift leaves the low 32 bits at zero, so identities cut down to 32 bits would make
        // these fingers all the same.
        const SDL_Event event{.tfinger = {.type = type, .fingerId = finger << 32}};
        return std::get<TouchEvent>(translator.Translate(event).value()).fingerId;
    };
    EXPECT_EQ(idOf(SDL_FINGERDOWN, 7), 0);
    EXPECT_EQ(idOf(SDL_FINGERDOWN, 8), 1);
    // The lifting event still carries the identity, which becomes free afterwards. Finger 9 then
    // gets 0, while finger 8 keeps 1.
    EXPECT_EQ(idOf(SDL_FINGERUP, 7), 0);
    EXPECT_EQ(idOf(SDL_FINGERMOTION, 8), 1);
    EXPECT_EQ(idOf(SDL_FINGERDOWN, 9), 0);
}

// Runs SDL on a machine without a display, in a home of its own.
class SdlPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            SetVariable(name, nullptr);
        SetVariable("XDG_DATA_HOME", home.Path().c_str());
        SetVariable("XDG_RUNTIME_DIR", home.Path().c_str());
        SetVariable("SDL_AUDIODRIVER", "dummy");
    }

    // The environment belongs to the whole process, so later tests would otherwise inherit these
    // values.
    void TearDown() override {
        for (const auto& [name, value] : usual)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

    void SetVariable(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // try_emplace keeps the first value it is given. When a test sets the same variable again,
        // the value from before the test is still the one remembered. It is copied before setenv,
        // which may invalidate the pointer from getenv.
        usual.try_emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
        // Null removes the variable, which is not the same as setting it to an empty text.
        value ? setenv(name, value, 1) : unsetenv(name);
    }

    const TemporaryFolder home;
    const ApplicationInfo product{.productName = "Game", .companyName = "Maker"};
    std::map<std::string, std::optional<std::string>> usual;
};

TEST_F(SdlPlatformTest, TellsThePlayerWhatTheMachineLacks) {
    const auto failsWith = [](const char* text) {
        return testing::ThrowsMessage<PlatformError>(testing::HasSubstr(text));
    };
    // Building the platform inside a callable lets the matcher catch what the constructor throws.
    const auto start = [this] { const SdlPlatform platform(product); };
    // The dummy driver starts without a display but offers no OpenGL, so start-up gets as far as
    // the context. The x11 driver fails earlier, since SetUp removed DISPLAY.
    SetVariable("SDL_VIDEODRIVER", "dummy");
    EXPECT_THAT(start, failsWith("Game needs OpenGL ES 3"));
    SetVariable("SDL_VIDEODRIVER", "x11");
    EXPECT_THAT(start, failsWith("Game found no display"));

    if (std::filesystem::exists("/dev/dri"))
        GTEST_SKIP() << "SDL could take over this machine's screen without a desktop";
    SetVariable("SDL_VIDEODRIVER", nullptr);
    EXPECT_THAT(start, failsWith("Game found no display"));
}

TEST_F(SdlPlatformTest, RunsUnseenWhenAskedTo) {
    SetVariable("SDL_VIDEODRIVER", "offscreen");
    SetVariable("LANG", "de_AT.UTF-8");
    SdlPlatform platform(product);

    // Width to height is 9 to 16, an upright screen.
    EXPECT_EQ(platform.Screen().width * 16, platform.Screen().height * 9);
    EXPECT_EQ(StencilBits(), 8);
    EXPECT_EQ(platform.DeviceLanguage(), SystemLanguage::German);
    EXPECT_EQ(platform.UserFolder(), home.Path() + "/Maker/Game/");
    // The packaged folder is looked for beside the running program, not in the working directory.
    EXPECT_EQ(platform.PackagedFolder(),
              std::filesystem::canonical("/proc/self/exe").replace_filename("Content"));

    SDL_Event quit{.type = SDL_QUIT};
    SDL_PushEvent(&quit);
    // Starting up may queue events of its own, so the quit event need only be among those
    // returned.
    EXPECT_THAT(platform.PollEvents(),
                testing::Contains(testing::VariantWith<QuitEvent>(testing::_)));
}

} // namespace
} // namespace Kovalt
