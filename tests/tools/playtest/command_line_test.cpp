/*
 * Checks how the words of a command line become one of the commands play, shots, campaign or
 * table, and how a wrong line is refused. A line is split at its spaces and parsed as if the
 * machine had six cores. The tests then take the expected command out of the result, or look for a
 * part of the message in the UsageError.
 */
#include "tools/playtest/command_line.h"

#include <gmock/gmock.h>

#include <sstream>

namespace KMatchThree::Playtest {
namespace {

using testing::HasSubstr;

// The views returned point into the strings in kept, so the caller owns the words and must keep
// them unchanged while it uses the views. They are made after the last word is stored, because a
// growing vector may move its strings.
std::vector<std::string_view> Words(const std::string& line, std::vector<std::string>& kept) {
    std::istringstream words(line);
    kept.clear();
    for (std::string word; words >> word;)
        kept.push_back(word);
    return {kept.begin(), kept.end()};
}

// The words are gone when this returns, so a command has to hold copies of its texts and no views
// of them.
Command Parse(const std::string& line) {
    std::vector<std::string> kept;
    return ParseCommandLine(Words(line, kept), 6);
}

TEST(CommandLine, TakesThePlayCommandWithItsDefaults) {
    struct Case {
        const char* line;
        LevelRange levels;
        int games;
        std::int64_t seed;
        BotKind bot;
        int jobs;
        const char* levelFile;
    };
    // The short lines show the defaults: one game, seed 1, the greedy bot and as many jobs as
    // cores. A single number is a range of one level, so 4 gives 4 to 4, and a level file comes
    // with the range 1 to 1.
    const Case cases[] = {
        {"play --levels 1-10 --games 2 --seed 1", {1, 10}, 2, 1, BotKind::Greedy, 6, ""},
        {"play --levels 4", {4, 4}, 1, 1, BotKind::Greedy, 6, ""},
        {"play --bot random --levels 2-3 --jobs 4 --seed -9",
         {2, 3},
         1,
         -9,
         BotKind::Random,
         4,
         ""},
        {"play --level-file my.ks --games 3", {1, 1}, 3, 1, BotKind::Greedy, 6, "my.ks"},
        // No more jobs than cores.
        {"play --levels 1 --jobs 40", {1, 1}, 1, 1, BotKind::Greedy, 6, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        // Throws if the line was taken for another command, which fails the test.
        const auto play = std::get<PlayCommand>(Parse(test.line));
        EXPECT_EQ(play.levels.first, test.levels.first);
        EXPECT_EQ(play.levels.last, test.levels.last);
        EXPECT_EQ(play.games, test.games);
        EXPECT_EQ(play.seed, test.seed);
        EXPECT_EQ(play.bot, test.bot);
        EXPECT_EQ(play.jobs, test.jobs);
        EXPECT_EQ(play.levelFile, test.levelFile);
    }
}

TEST(CommandLine, TakesTheShotsCommandWithEverySizeAndLanguage) {
    const auto shots = std::get<ShotsCommand>(
        Parse("shots out --size 1440x1920 --language German --size 900x2100 --levels 2-3"));
    EXPECT_EQ(shots.folder, "out");
    // Both sizes are kept in the order given, and they replace the default size instead of joining
    // it.
    ASSERT_EQ(shots.sizes.size(), 2u);
    EXPECT_EQ(shots.sizes[1].width, 900);
    EXPECT_EQ(shots.sizes[1].height, 2100);
    EXPECT_EQ(shots.languages, std::vector<std::string>{"German"});
    // The levels are optional here, so their presence is asserted before they are read; the plain
    // command below leaves them empty.
    ASSERT_TRUE(shots.levels);
    EXPECT_EQ(shots.levels->last, 3);

    const auto plain = std::get<ShotsCommand>(Parse("shots pictures"));
    ASSERT_EQ(plain.sizes.size(), 1u);
    EXPECT_EQ(plain.sizes[0].width, 1080);
    EXPECT_EQ(plain.sizes[0].height, 1920);
    EXPECT_EQ(plain.languages, std::vector<std::string>{"English"});
    EXPECT_FALSE(plain.levels);
}

TEST(CommandLine, TakesTheCampaignAndTableCommands) {
    const auto campaign =
        std::get<CampaignCommand>(Parse("campaign --bot random --tries 5 --seed 3"));
    EXPECT_EQ(campaign.bot, BotKind::Random);
    EXPECT_EQ(campaign.tries, 5);
    EXPECT_EQ(campaign.seed, 3);
    const auto plainCampaign = std::get<CampaignCommand>(Parse("campaign"));
    EXPECT_EQ(plainCampaign.bot, BotKind::Greedy);
    EXPECT_EQ(plainCampaign.tries, 20);

    const auto table = std::get<TableCommand>(Parse("table --games 8 --out here --levels 3-4"));
    EXPECT_EQ(table.games, 8);
    EXPECT_EQ(table.folder, "here");
    ASSERT_TRUE(table.levels);
    EXPECT_EQ(table.levels->first, 3);
    // The 40 games are the default and have nothing to do with the 40 jobs, which are cut down to
    // the six cores.
    const auto plainTable = std::get<TableCommand>(Parse("table --jobs 40"));
    EXPECT_EQ(plainTable.games, 40);
    EXPECT_EQ(plainTable.folder, "docs");
    EXPECT_EQ(plainTable.jobs, 6);
    EXPECT_FALSE(plainTable.levels);
}

TEST(CommandLine, RefusesWhatItCannotTakeAndSaysWhy) {
    // Pairs of a line and a part of its refusal. A play command needs exactly one source of
    // levels, so naming none and naming both give the same message. An option that one command
    // knows is still refused by another, as --levels is by campaign.
    const std::pair<const char*, const char*> cases[] = {
        {"", "a command is missing"},
        {"fly", "no command \"fly\""},
        {"play", "either --levels or --level-file"},
        {"play --levels 1 --level-file a.ks", "either --levels or --level-file"},
        {"play --levels 5-2", "ends before it begins"},
        {"play --levels 0-2", "at least 1"},
        {"play --levels 1 --games", "--games needs a value"},
        {"play --levels 1 --games 2x", "not \"2x\""},
        {"play --levels 1 --bot clever", "greedy or random"},
        {"play --levels 1 --size 10x10", "play takes no \"--size\""},
        {"shots", "the folder"},
        {"shots --size 10x10", "the folder"},
        {"shots out --size 1080", "WIDTHxHEIGHT"},
        {"shots out --language Klingon", "no language \"Klingon\""},
        {"campaign --tries 0", "at least 1"},
        {"campaign --levels 1", "campaign takes no \"--levels\""},
        {"table --games", "--games needs a value"},
        {"table --bot random", "table takes no \"--bot\""},
    };
    for (const auto& [line, said] : cases) {
        SCOPED_TRACE(line);
        try {
            Parse(line);
            // Reached only when the line was accepted without an exception.
            ADD_FAILURE() << "taken";
        } catch (const UsageError& error) {
            EXPECT_THAT(error.what(), HasSubstr(said));
        }
    }
}

} // namespace
} // namespace KMatchThree::Playtest
