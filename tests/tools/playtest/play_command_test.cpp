#include "tools/playtest/play_command.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace KMatchThree::Playtest {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

// A small level that any bot wins in a few moves.
constexpr auto easyLevel = R"(world: Orchard
order: 1
stars: [100, 200, 300]
moves: 10
colours: 4
goals:
  - {goal: MatchGoal, count: 2}
board: |
  ? ? ? ? ?
  ? ? ? ? ?
  ? ? ? ? ?
  ? ? ? ? ?
  ? ? ? ? ?
)";

// What the command printed and ended with.
struct Printed {
    int status = 0;
    std::string out;
    std::string err;
};

std::string TextOf(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

Printed Play(const PlayCommand& command) {
    std::FILE* const out = std::tmpfile();
    std::FILE* const err = std::tmpfile();
    const int status = RunPlay(command, out, err);
    return {status, TextOf(out), TextOf(err)};
}

class PlayCommandTest : public testing::Test {
protected:
    ~PlayCommandTest() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder);
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("playtest-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
         testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(PlayCommandTest, PlaysALevelSourceToItsEndAndPrintsItsRow) {
    const Printed printed =
        Play({.levelFile = Write("easy.yaml", easyLevel), .games = 2, .seed = 3, .jobs = 2});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_THAT(printed.out, HasSubstr("moves left"));
    EXPECT_THAT(
        printed.out,
        MatchesRegex(".*easy\\.yaml +2/2 +[0-3]\\.[0-9]+ +[0-9]+/[0-9]+ +[0-9]+\\.[0-9]+\n"));
}

TEST_F(PlayCommandTest, PlaysAChainLevelByDrawingPathsWithEitherBot) {
    std::string level = easyLevel;
    level.replace(level.find("  - {goal: MatchGoal"),
                  std::string_view("  - {goal: MatchGoal, count: 2}").size(),
                  "  - {goal: FruitGoal, colour: R, count: 6}");
    level.insert(level.find("goals:"), "gameplay: Chain\n");
    const std::string path = Write("chained.yaml", level);
    for (const BotKind bot : {BotKind::Greedy, BotKind::Random}) {
        const Printed printed = Play({.levelFile = path, .games = 2, .seed = 5, .bot = bot});
        EXPECT_EQ(printed.status, 0) << printed.err;
        EXPECT_THAT(printed.out, MatchesRegex(".*chained\\.yaml +[0-2]/2 +[0-3]\\.[0-9]+ .*\n"));
    }
}

TEST_F(PlayCommandTest, PlaysATapLevelByTappingGroupsWithEitherBot) {
    // The goal counts the taps' strawberries: the tap mode makes none of the swap's lines.
    std::string level = easyLevel;
    level.replace(level.find("  - {goal: MatchGoal"),
                  std::string_view("  - {goal: MatchGoal, count: 2}").size(),
                  "  - {goal: FruitGoal, colour: R, count: 4}");
    level.insert(level.find("goals:"), "gameplay: Tap\n");
    const std::string path = Write("tapped.yaml", level);
    for (const BotKind bot : {BotKind::Greedy, BotKind::Random}) {
        const Printed printed =
            Play({.levelFile = path, .games = 2, .seed = 5, .bot = bot, .jobs = 2});
        EXPECT_EQ(printed.status, 0) << printed.err;
        EXPECT_THAT(
            printed.out,
            MatchesRegex(".*tapped\\.yaml +2/2 +[0-3]\\.[0-9]+ +[0-9]+/[0-9]+ +[0-9]+\\.[0-9]+\n"));
    }
}

TEST_F(PlayCommandTest, PlaysBothBoardsOfALevelOfTwoEachInItsOwnMode) {
    // Only the second board ends the level, so a win is a game through both; the tap board takes
    // its moves from the tap bot, the swap board from the swap bot.
    const std::string level = std::string(easyLevel) + R"(next:
  gameplay: Tap
  moves: 12
  goals:
    - {goal: FruitGoal, colour: B, count: 6}
  board: |
    ? ? ? ? ? ?
    ? ? ? ? ? ?
    ? ? ? ? ? ?
    ? ? ? ? ? ?
)";
    const std::string path = Write("terraces.yaml", level);
    for (const BotKind bot : {BotKind::Greedy, BotKind::Random}) {
        const Printed printed =
            Play({.levelFile = path, .games = 2, .seed = 4, .bot = bot, .jobs = 2});
        EXPECT_EQ(printed.status, 0) << printed.err;
        EXPECT_THAT(printed.out, MatchesRegex(".*terraces\\.yaml +2/2 +[1-3]\\.[0-9]+ .*\n"));
    }
}

TEST_F(PlayCommandTest, PlaysTheFirstLevelThroughItsDialogueAndItsSwapLesson) {
    // A swipe while a line waits lands on the dialogue's button, and one beside the taught swap
    // lands on cells that take no touch: either leaves a turn without a move, and fails the game.
    const Printed printed = Play({.levels = {1, 1}, .seed = 1});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_THAT(printed.out, MatchesRegex(".* 1 +[01]/1 +[-0-9./ ]+\n"));
}

TEST_F(PlayCommandTest, FailsNamingTheLevelAndTheSeedOfAGameThatHangsOrCannotStart) {
    struct Case {
        const char* file;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        // Without nodes, nothing ever builds a board: the game stays on its loading screen.
        {"empty.ks",
         R"({"type":"KMatchThree.Core.LevelScriptOrdered","order":"1","world":"Orchard"})",
         "after move 0: the next turn or the level's end did not happen within"},
        // The compiler's fault, with the file and the line.
        {"broken.yaml", "world: Orchard\norder: 1\ngoals:\n  - {goal: Nope, count: 3}\n",
         "broken.yaml:"},
        {"missing.ks", nullptr, "missing.ks: cannot be read"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const std::string path =
            test.text ? Write(test.file, test.text) : (folder / test.file).string();
        const Printed printed = Play({.levelFile = path, .seed = 12, .jobs = 1});
        EXPECT_EQ(printed.status, 1);
        EXPECT_THAT(printed.err, HasSubstr(fmt::format("level {}, seed 12: ", test.file)));
        EXPECT_THAT(printed.err, HasSubstr(test.why));
        EXPECT_THAT(printed.err, HasSubstr("1 of 1 games failed"));
    }
}

} // namespace
} // namespace KMatchThree::Playtest
