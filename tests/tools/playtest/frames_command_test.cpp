/*
 * Checks the command that films a level as a strip of pictures, in three stages: reading its
 * words, laying the pictures out, and a whole run on a level file. The run writes a small level to
 * a temporary folder, films a swap in it and decodes the strip again to compare its first and last
 * pictures.
 */
#include "tools/playtest/frames_command.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace KMatchThree::Playtest {
namespace {

using testing::HasSubstr;

// The views point into kept, so they are made once it is complete and used before it goes out of
// scope.
FramesCommand Parse(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> kept;
    for (std::string word; words >> word;)
        kept.push_back(word);
    const std::vector<std::string_view> arguments(kept.begin(), kept.end());
    return ParseFrames(arguments);
}

TEST(FramesCommandLine, TakesAMoveAWinOrACardAndRefusesWhatCannotBeFilmed) {
    const FramesCommand swap = Parse("s.png --level 3 --swap 2,0-2,1 --every 1 --count 5");
    EXPECT_EQ(swap.file, "s.png");
    EXPECT_EQ(swap.level, 3);
    EXPECT_EQ(swap.action, FramesAction::Move);
    EXPECT_EQ(*swap.from, int2(2, 0));
    EXPECT_EQ(*swap.to, int2(2, 1));
    EXPECT_EQ(swap.every, 1);
    EXPECT_EQ(swap.count, 5);
    // The line does not give a shrink, so this is its default. The film of a whole level below
    // relies on it for its sizes.
    EXPECT_EQ(swap.shrink, 4);

    const FramesCommand win =
        Parse("w.png --level-file a.yaml --win --from-page LevelComplete --size 720x1680");
    EXPECT_EQ(win.action, FramesAction::Win);
    EXPECT_EQ(win.fromPage, "LevelComplete");
    EXPECT_EQ(win.size.width, 720);
    EXPECT_EQ(win.size.height, 1680);

    struct Case {
        const char* line;
        const char* why;
    };
    // A film needs one source for its level and something that can happen there. A card opens from
    // the map, so it takes a numbered level and neither a file nor a swap.
    const Case cases[] = {
        {"--level 1", "needs the picture"},
        {"a.png", "either --level or --level-file"},
        {"a.png --level 1 --level-file b.yaml", "either --level or --level-file"},
        {"a.png --level-file b.yaml --card", "--card needs --level"},
        {"a.png --level 1 --card --swap 0,0-1,0", "no tap on the map"},
        {"a.png --level 1 --swap 0,0", "X,Y-X,Y"},
        {"a.png --level 1 --every 0", "at least 1"},
        {"a.png --level 1 --language Klingon", "no language"},
        {"a.png --level 1 --count", "needs a value"},
        {"a.png --level 1 --slow", "no \"--slow\""},
    };
    for (const Case& test : cases) {
        try {
            Parse(test.line);
            ADD_FAILURE() << test.line;
        } catch (const UsageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(test.why)) << test.line;
        }
    }
}

TEST(FramesStrip, LaysThePicturesInRowsEachShrunkToTheMeanOfItsPixels) {
    // A black and white checker shrinks to grey; a plain picture keeps its colour.
    Image checker(4, 2);
    // Half of the pixels in each block of two by two are white, so the mean is 510 / 4 = 127.5,
    // which is cut to 127.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            checker.At(x, y) = (x + y) % 2 ? Color32(255, 255, 255) : Color32(0, 0, 0);
    const Image plain(4, 2, Color32(10, 200, 30));
    const Color32 grey(127, 127, 127);
    const Image pictures[] = {checker, plain, plain};
    const Image strip = StripOf(pictures, 2, 2);
    // Each picture of 4 by 2 shrinks to 2 by 1, and the gap is 4 both ways: 8 wide and 6 high. In
    // a row the first picture takes x 0 and 1, the gap 2 to 5 and the second picture 6 and 7. The
    // second row is at y = 5.
    ASSERT_EQ(strip.Width(), 2 + 4 + 2);
    ASSERT_EQ(strip.Height(), 1 + 4 + 1);
    EXPECT_EQ(strip.At(0, 0), grey);
    EXPECT_EQ(strip.At(1, 0), grey);
    EXPECT_NE(strip.At(2, 0), grey) << "the gap";
    EXPECT_EQ(strip.At(6, 0), plain.At(0, 0));
    EXPECT_EQ(strip.At(7, 0), plain.At(0, 0));
    // The third begins the second row, under the first.
    EXPECT_EQ(strip.At(0, 5), plain.At(0, 0));
    EXPECT_NE(strip.At(7, 5), plain.At(0, 0)) << "an empty place";
}

class FramesCommandTest : public testing::Test {
protected:
    // Runs after a failed assertion too, so the folder goes away however the test ends.
    ~FramesCommandTest() override { std::filesystem::remove_all(folder); }

    // The test's name is part of the folder's, so two tests of this fixture in one run do not
    // share files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("frames-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
         testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(FramesCommandTest, FilmsASwapOfALevelFileFromTheFrameBeforeTheTouch) {
    // The strawberry over the bottom row's gap, swapped down, makes a line of three.
    std::filesystem::create_directories(folder);
    const std::string level = (folder / "swap.yaml").string();
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the command reads it.
    std::ofstream(level) << R"(world: Orchard
order: 1
stars: [100, 200, 300]
moves: 10
colours: 4
goals:
  - {goal: MatchGoal, count: 5}
board: |
  B G Y Y G
  G Y R B Y
  R R G B R
)";
    const std::string strip = (folder / "swap.png").string();
    FramesCommand command = Parse(strip + " --level-file " + level +
                                  " --size 216x384 --swap 2,1-2,0 --every 4 --count 6 --columns 6");
    std::FILE* const err = std::tmpfile();
    EXPECT_EQ(RunFrames(command, err), 0);
    std::fclose(err);
    std::ifstream file(strip, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const Image picture = Image::Decode(bytes);
    // With the default shrink of 4 the screen of 216 by 384 becomes 54 by 96. Six pictures in one
    // row have five gaps of 4 between them.
    ASSERT_EQ(picture.Width(), 6 * 54 + 5 * 4);
    ASSERT_EQ(picture.Height(), 96);
    // The board before the swap and after its match are not the same picture.
    int changed = 0;
    // Compares the first picture with the sixth, pixel by pixel. One picture and its gap take 54 +
    // 4 = 58, so the sixth starts at x = 290.
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 54; ++x)
            changed += picture.At(x, y) != picture.At(5 * 58 + x, y);
    EXPECT_GT(changed, 100);

    // A level that cannot be read fails with its file's name.
    command.levelFile = (folder / "missing.yaml").string();
    std::FILE* const missing = std::tmpfile();
    EXPECT_EQ(RunFrames(command, missing), 1);
    // The message was written to this same stream, so it has to be wound back to the start before
    // it can be read.
    std::rewind(missing);
    // The zeros and the byte left free at the end keep the text terminated, whatever the length of
    // the message.
    char text[512] = {};
    std::fread(text, 1, sizeof text - 1, missing);
    std::fclose(missing);
    EXPECT_THAT(text, HasSubstr("missing.yaml"));
}

} // namespace
} // namespace KMatchThree::Playtest
