/*
 * Turns the arguments after the program's name into one of four command structs. ParseCommandLine
 * picks a parser by the first word, and that parser walks the rest through its own Arguments,
 * writing each option over the struct's default. The helpers for values convert a whole text or
 * throw, so a bad value leaves as a UsageError and no half-read command is returned. A repeated
 * option keeps its last value, except --size and --language of shots, which add up.
 */
#include "tools/playtest/command_line.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace KMatchThree::Playtest {
namespace {

// The languages that the game ships.
constexpr std::string_view languages[] = {"English", "German"};

// Accepts a text only when from_chars reads it to its end: "12" gives 12, while "", "12x", "+3"
// and a number too large for T all raise the error. A minus is read for signed types, so "-5"
// parses and then fails on `least`.
template <class T>
T NumberOf(std::string_view text, std::string_view option, T least) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least)
        throw UsageError(
            fmt::format("{} takes a whole number of at least {}, not \"{}\"", option, least, text));
    return value;
}

// "3-7" gives {3, 7}. Without a dash, substr up to npos is the whole text, so "5" gives {5, 5}.
// "-3" and "3-" leave one half empty, and NumberOf refuses it.
LevelRange RangeOf(std::string_view text) {
    const std::size_t dash = text.find('-');
    const int first = NumberOf<int>(text.substr(0, dash), "--levels", 1);
    const int last = dash == std::string_view::npos
                         ? first
                         : NumberOf<int>(text.substr(dash + 1), "--levels", 1);
    // Equal ends pass, as "4-4" is the one level 4.
    if (last < first)
        throw UsageError(fmt::format("--levels {} ends before it begins", text));
    return {first, last};
}

// Splits at the first lower-case 'x': "1080x1920" gives {1080, 1920}, and "1080x" fails on its
// empty second half.
ScreenSize SizeOf(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        throw UsageError(fmt::format("--size takes WIDTHxHEIGHT, not \"{}\"", text));
    return {NumberOf<int>(text.substr(0, x), "--size", 1),
            NumberOf<int>(text.substr(x + 1), "--size", 1)};
}

// Walks the arguments of one command.
class Arguments {
public:
    explicit Arguments(std::span<const std::string_view> arguments) : arguments(arguments) {}

    bool Done() const { return next == arguments.size(); }
    // Does not test for the end: call it only while Done() is false, or go through ValueOf.
    std::string_view Take() { return arguments[next++]; }
    // Takes the next argument as it stands, even one that begins with dashes; after "--games
    // --seed" it is NumberOf that refuses "--seed".
    std::string_view ValueOf(std::string_view option) {
        if (Done())
            throw UsageError(fmt::format("{} needs a value", option));
        return Take();
    }

private:
    std::span<const std::string_view> arguments;
    std::size_t next = 0;
};

// Options that both commands take. False when the option is none of them.
template <class C>
bool TakeShared(C& command, std::string_view option, Arguments& arguments, int cores) {
    // The number of cores is a ceiling as well as the default: on 8 cores, "--jobs 20" gives 8 and
    // "--jobs 2" gives 2.
    if (option == "--jobs")
        command.jobs = std::min(NumberOf<int>(arguments.ValueOf(option), option, 1), cores);
    else if (option == "--timeout")
        command.timeout = NumberOf<int>(arguments.ValueOf(option), option, 1);
    else if (option == "--level-file")
        command.levelFile = arguments.ValueOf(option);
    else
        return false;
    return true;
}

// The check comes first, so that the last line may take whatever is not "greedy" as random.
BotKind BotOf(std::string_view bot) {
    if (bot != "greedy" && bot != "random")
        throw UsageError(fmt::format("--bot is greedy or random, not \"{}\"", bot));
    return bot == "greedy" ? BotKind::Greedy : BotKind::Random;
}

// The type's own minimum as the floor lets every 64-bit number pass, negative ones included.
std::int64_t SeedOf(std::string_view text) {
    return NumberOf<std::int64_t>(text, "--seed", std::numeric_limits<std::int64_t>::min());
}

PlayCommand PlayOf(Arguments arguments, int cores) {
    PlayCommand command;
    // Set before the options are read, so that --jobs can still lower it.
    command.jobs = cores;
    bool hasLevels = false;
    while (!arguments.Done()) {
        const std::string_view option = arguments.Take();
        if (option == "--levels") {
            command.levels = RangeOf(arguments.ValueOf(option));
            hasLevels = true;
        } else if (option == "--games") {
            command.games = NumberOf<int>(arguments.ValueOf(option), option, 1);
        } else if (option == "--seed") {
            command.seed = SeedOf(arguments.ValueOf(option));
        } else if (option == "--bot") {
            command.bot = BotOf(arguments.ValueOf(option));
        } else if (!TakeShared(command, option, arguments, cores)) {
            throw UsageError(fmt::format("play takes no \"{}\"", option));
        }
    }
    // Equal means that both were given or neither was; exactly one of them must say what to play.
    // An empty file name counts as not given.
    if (hasLevels == !command.levelFile.empty())
        throw UsageError("play takes either --levels or --level-file");
    return command;
}

ShotsCommand ShotsOf(Arguments arguments, int cores) {
    ShotsCommand command;
    command.jobs = cores;
    // The folder has no option name, so it must come first. With no arguments it stays empty, and
    // with an option in its place it begins with dashes; the check below catches both.
    if (!arguments.Done())
        command.folder = arguments.Take();
    if (command.folder.empty() || command.folder.starts_with("--"))
        throw UsageError("shots needs the folder to write into");
    while (!arguments.Done()) {
        const std::string_view option = arguments.Take();
        if (option == "--size") {
            command.sizes.push_back(SizeOf(arguments.ValueOf(option)));
        } else if (option == "--language") {
            const std::string_view language = arguments.ValueOf(option);
            // The spelling must match exactly: "german" is refused.
            if (std::ranges::find(languages, language) == std::end(languages))
                throw UsageError(fmt::format("the game has no language \"{}\"", language));
            command.languages.emplace_back(language);
        } else if (option == "--levels") {
            command.levels = RangeOf(arguments.ValueOf(option));
        } else if (!TakeShared(command, option, arguments, cores)) {
            throw UsageError(fmt::format("shots takes no \"{}\"", option));
        }
    }
    // The defaults go in after the loop; put in before it, they would stay in the list beside the
    // sizes and languages asked for. The empty braces make a ScreenSize of 1080 by 1920.
    if (command.sizes.empty())
        command.sizes.push_back({});
    if (command.languages.empty())
        command.languages.emplace_back(languages[0]);
    return command;
}

// Takes no `cores`: --jobs is refused here like any other option that the command does not know.
CampaignCommand CampaignOf(Arguments arguments) {
    CampaignCommand command;
    while (!arguments.Done()) {
        const std::string_view option = arguments.Take();
        if (option == "--seed")
            command.seed = SeedOf(arguments.ValueOf(option));
        else if (option == "--bot")
            command.bot = BotOf(arguments.ValueOf(option));
        else if (option == "--tries")
            command.tries = NumberOf<int>(arguments.ValueOf(option), option, 1);
        else if (option == "--timeout")
            command.timeout = NumberOf<int>(arguments.ValueOf(option), option, 1);
        else
            throw UsageError(fmt::format("campaign takes no \"{}\"", option));
    }
    return command;
}

// Reads --jobs and --timeout itself, because TakeShared also assigns `levelFile`, a field that
// TableCommand does not have.
TableCommand TableOf(Arguments arguments, int cores) {
    TableCommand command;
    command.jobs = cores;
    while (!arguments.Done()) {
        const std::string_view option = arguments.Take();
        if (option == "--levels")
            command.levels = RangeOf(arguments.ValueOf(option));
        else if (option == "--games")
            command.games = NumberOf<int>(arguments.ValueOf(option), option, 1);
        else if (option == "--seed")
            command.seed = SeedOf(arguments.ValueOf(option));
        else if (option == "--out")
            command.folder = arguments.ValueOf(option);
        else if (option == "--jobs")
            command.jobs = std::min(NumberOf<int>(arguments.ValueOf(option), option, 1), cores);
        else if (option == "--timeout")
            command.timeout = NumberOf<int>(arguments.ValueOf(option), option, 1);
        else
            throw UsageError(fmt::format("table takes no \"{}\"", option));
    }
    return command;
}

} // namespace

const std::string_view usage = R"(Usage:
  playtest play (--levels A[-B] | --level-file FILE) [--games N] [--seed S]
                [--bot greedy|random] [--jobs J] [--timeout SECONDS]
  playtest shots FOLDER [--size WxH]... [--language English|German]...
                 [--levels A[-B]] [--level-file FILE] [--jobs J] [--timeout SECONDS]
  playtest campaign [--seed S] [--bot greedy|random] [--tries N] [--timeout SECONDS]
  playtest table [--levels A[-B]] [--games N] [--seed S] [--out FOLDER] [--jobs J]
                 [--timeout SECONDS]
play plays every level N times from the title on, a game to a process, and prints a row a level.
It fails, naming the level and the seed, on a hang, a logged error or a broken invariant.
shots writes a picture of every page and pop-up and of every level's start.
campaign plays every level in order as one new player, by touches, until each is won (at most N
games a level, 20 by default), and gets lives from the store or the clock when they run out.
table plays every level N times (40 by default) with each bot and writes tuning.md and
pictures/tuning.svg into the folder (docs by default).
Levels count from 1 in the order of the game's world. There are as many jobs as cores, or fewer.)";

// The parsers see views into the caller's text but copy what they keep into std::string, so the
// command may outlive the arguments. subspan(1) drops the command's name.
Command ParseCommandLine(std::span<const std::string_view> arguments, int cores) {
    if (arguments.empty())
        throw UsageError("a command is missing");
    const std::string_view name = arguments.front();
    if (name == "play")
        return PlayOf(Arguments(arguments.subspan(1)), cores);
    if (name == "shots")
        return ShotsOf(Arguments(arguments.subspan(1)), cores);
    if (name == "campaign")
        return CampaignOf(Arguments(arguments.subspan(1)));
    if (name == "table")
        return TableOf(Arguments(arguments.subspan(1)), cores);
    throw UsageError(fmt::format("there is no command \"{}\"", name));
}

} // namespace KMatchThree::Playtest
