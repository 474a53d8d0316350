#include "engine/math/vector.h"
#include "engine/platform/temporary_folder.h"
#include "tests/support/pictures.h"
#include "x_session.h"

#include <fmt/core.h>

#include <fstream>
#include <sstream>

namespace Kovalt {
namespace {

using testing::HasSubstr;
using testing::Not;

// The real executable, with a home of its own and without a sound device.
class Executable : public testing::Test {
protected:
    std::string Command(const std::string& display) const {
        return fmt::format("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "
                           "SDL_AUDIODRIVER=none XDG_DATA_HOME='{0}' DISPLAY={1} '{2}' 2>'{0}/log'",
                           home.Path(), display, JAMJAR_EXECUTABLE);
    }

    std::string Log() const {
        return (std::ostringstream() << std::ifstream(home.Path() + "/log").rdbuf()).str();
    }

    TemporaryFolder home;
};

// Where the title's blueberry sits in a window, counted from its top left.
glm::ivec2 BlueberryIn(const Image& window) {
    const float scale = std::min(window.Width() / 1080.f, window.Height() / 1920.f);
    return {window.Width() / 2.f + 231 * scale, window.Height() - 405 * scale};
}

bool ShowsBlueberry(const Image& window) {
    if (window.Width() < 100)
        return false;
    const glm::ivec2 place = BlueberryIn(window);
    int blue = 0;
    // A row of pixels, because a drifting petal may hide a few.
    for (int x = place.x - 12; x <= place.x + 12; ++x) {
        const Color32 pixel = window.At(x, place.y);
        blue += pixel.b > 120 && pixel.b > 2 * pixel.r ? 1 : 0;
    }
    return blue > 2;
}

TEST_F(Executable, OpensItsWindowTakesAClickFollowsAResizeAndCloses) {
    XSession screen(home.Path());
    ChildProcess game(Command(screen.Name()));
    ASSERT_TRUE(screen.FindWindow("Jamjar Trail")) << Log();
    const auto blueberryIsThere = [&] { return ShowsBlueberry(screen.Capture()); };
    ASSERT_TRUE(Eventually(blueberryIsThere)) << Log();
    const Image first = screen.Capture();
    KeepPicture(first, "window");
    EXPECT_NEAR(first.Width() * 16. / 9, first.Height(), 2);

    screen.Do("windowmove {0} 0 0 windowsize {0} 1000 800");
    ASSERT_TRUE(Eventually([&] { return screen.Capture().Width() == 1000 && blueberryIsThere(); }));
    KeepPicture(screen.Capture(), "window_resized");

    // It hops for a third of a second, which a busy machine may miss once.
    const glm::ivec2 place = BlueberryIn(screen.Capture());
    int looks = 0;
    EXPECT_TRUE(Eventually([&] {
        if (looks++ % 30 == 0)
            screen.Do(fmt::format("mousemove --window {{0}} {} {} click 1", place.x, place.y));
        return !blueberryIsThere();
    }));
    EXPECT_TRUE(Eventually(blueberryIsThere));

    screen.CloseWindow();
    EXPECT_EQ(game.Wait(), 0) << Log();
    EXPECT_THAT(Log(), testing::AllOf(Not(HasSubstr("error:")), Not(HasSubstr("exception:"))));
}

TEST_F(Executable, SaysSoAndFailsWithoutADisplay) {
    EXPECT_EQ(ChildProcess(Command("")).Wait(), 1);
    EXPECT_THAT(Log(), HasSubstr("display"));
}

} // namespace
} // namespace Kovalt
