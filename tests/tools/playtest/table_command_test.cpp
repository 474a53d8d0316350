/*
 * Runs the table command once over three levels into a temporary folder, then reads back the
 * Markdown table and the SVG chart and checks both by pattern. One helper loads a file whole and
 * the other counts matches, so the test can tell three rows or two lines from more or fewer.
 */
#include "tools/playtest/table_command.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace KMatchThree::Playtest {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

std::string ReadFile(const std::filesystem::path& path) {
    // A file that is missing or empty gives an empty string, so the checks on its text fail and
    // not the read.
    return (std::ostringstream() << std::ifstream(path, std::ios::binary).rdbuf()).str();
}

int CountOf(const std::string& text, const std::string& pattern) {
    const std::regex expression(pattern);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), expression), {}));
}

// Two shipped levels of the modes that do not swap, across the border of two locations.
TEST(TableCommand, WritesARowALevelWithItsModeAndAChartOfBothBots) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("table-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()));
    std::FILE* const out = std::tmpfile();
    std::FILE* const err = std::tmpfile();
    const int status = RunTable(
        {.levels = LevelRange{10, 12}, .games = 2, .folder = folder.string(), .jobs = 3}, out, err);
    std::fclose(out);
    std::fclose(err);
    ASSERT_EQ(status, 0);

    const std::string table = ReadFile(folder / "tuning.md");
    EXPECT_THAT(table, HasSubstr("(pictures/tuning.svg)"));
    EXPECT_THAT(table, ContainsRegex("\n\\| 10 \\| Swap \\| [0-9]+% \\| [0-9]+% \\|"));
    EXPECT_THAT(table, ContainsRegex("\n\\| 11 \\| Tap \\| "));
    EXPECT_THAT(table, ContainsRegex("\n\\| 12 \\| Chain \\| "));
    // A match takes the newline before its row and stops at the second bar, so rows that follow
    // each other are each counted.
    EXPECT_EQ(CountOf(table, "\n\\| [0-9]+ \\|"), 3);

    const std::string chart = ReadFile(folder / "pictures" / "tuning.svg");
    // The closing quote must follow the third point, so only a line with exactly one point a level
    // counts.
    EXPECT_EQ(CountOf(chart, "<polyline points=\"([0-9.]+,[0-9.]+ ){3}\""), 2);
    EXPECT_THAT(chart, HasSubstr(">levels 1-10<"));
    EXPECT_THAT(chart, HasSubstr(">levels 11-20<"));
    EXPECT_THAT(chart, HasSubstr("</svg>"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace KMatchThree::Playtest
