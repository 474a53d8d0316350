#include "tools/playtest/game_session.h"
#include "tools/playtest/play_command.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace KMatchThree::Playtest {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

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

std::string ShippedLevel(int id) {
    std::ifstream file(GameSession::PackagedFolder() + "/LevelScriptOrdered/level_" +
                           std::to_string(id) + ".ks",
                       std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

class PlayCommandTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() /
                          (testing::UnitTest::GetInstance()->current_test_info()->name() + name);
        std::ofstream(path, std::ios::binary) << text;
        written.push_back(path);
        return path.string();
    }

    ~PlayCommandTest() override {
        for (const auto& path : written)
            std::filesystem::remove(path);
    }

    std::vector<std::filesystem::path> written;
};

TEST_F(PlayCommandTest, PlaysALevelFromItsFileToItsEndAndPrintsItsRow) {
    const std::string level = ShippedLevel(1);
    ASSERT_FALSE(level.empty());
    const Printed printed =
        Play({.levelFile = Write("-level.ks", level), .games = 2, .seed = 3, .jobs = 2});
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_THAT(printed.out, HasSubstr("moves left"));
    EXPECT_THAT(printed.out, MatchesRegex(".*-level\\.ks +[0-2]/2 .*"));
}

TEST_F(PlayCommandTest, FailsNamingTheLevelAndTheSeedOfAGameThatHangsOrCannotStart) {
    // Cut short, the level has no board to build: the game never leaves its loading screen.
    const std::string cut = Write("-cut.ks", ShippedLevel(1).substr(0, 2000));
    const Printed hung = Play({.levelFile = cut, .seed = 12, .jobs = 1});
    EXPECT_EQ(hung.status, 1);
    EXPECT_THAT(hung.err, HasSubstr("-cut.ks, seed 12: after move 0: the next turn or the "
                                    "level's end did not happen within"));

    const Printed missing = Play({.levelFile = cut + ".gone", .jobs = 1});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr(".gone: cannot be read"));
}

} // namespace
} // namespace KMatchThree::Playtest
