#pragma once

#include "engine/core/errors.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace KMatchThree::Playtest {

using namespace Kovalt;

// A command line that the tool cannot take. The message says why; the usage follows it.
struct UsageError : ArgumentError {
    using ArgumentError::ArgumentError;
};

enum class BotKind { Greedy, Random };

// Levels by their order in the game's world, both ends included.
struct LevelRange {
    int first = 1;
    int last = 1;
};

struct PlayCommand {
    LevelRange levels;
    // A level's source or compiled document, played in place of the shipped levels.
    std::string levelFile;
    int games = 1;
    // Game i of every level is played with seed + i.
    std::int64_t seed = 1;
    BotKind bot = BotKind::Greedy;
    int jobs = 1;
    // Seconds of the machine's time that one game may take before it counts as hung.
    int timeout = 600;
};

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

struct ShotsCommand {
    std::string folder;
    std::vector<ScreenSize> sizes;
    // As the game's language files name them.
    std::vector<std::string> languages;
    // None: every level of the world.
    std::optional<LevelRange> levels;
    std::string levelFile;
    int jobs = 1;
    int timeout = 600;
};

// The whole world as one new player plays it, each level until it is won.
struct CampaignCommand {
    std::int64_t seed = 1;
    BotKind bot = BotKind::Greedy;
    // Games of one level before it counts as one that cannot be won.
    int tries = 20;
    // Seconds of the machine's time for the whole world.
    int timeout = 3600;
};

// Every level played by both bots, written as a table and a chart into a folder.
struct TableCommand {
    // None: every level of the world.
    std::optional<LevelRange> levels;
    int games = 40;
    std::int64_t seed = 1;
    std::string folder = "docs";
    int jobs = 1;
    int timeout = 600;
};

using Command = std::variant<PlayCommand, ShotsCommand, CampaignCommand, TableCommand>;

extern const std::string_view usage;

// The arguments after the program's name. `cores` is the default number of jobs. Raises a
// UsageError.
Command ParseCommandLine(std::span<const std::string_view> arguments, int cores);

} // namespace KMatchThree::Playtest
