/*
 * Picks the command from the arguments, runs it and turns its outcome into the exit status.
 * "frames" is recognised by its first word and has its own parser; everything else is parsed into
 * one variant that Run dispatches on.
 */
#include "tools/playtest/campaign_command.h"
#include "tools/playtest/command_line.h"
#include "tools/playtest/frames_command.h"
#include "tools/playtest/play_command.h"
#include "tools/playtest/shots_command.h"
#include "tools/playtest/table_command.h"

#include <fmt/format.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace KMatchThree::Playtest;

int Run(const Command& command) {
    if (const auto* play = std::get_if<PlayCommand>(&command))
        return RunPlay(*play, stdout, stderr);
    if (const auto* campaign = std::get_if<CampaignCommand>(&command))
        return RunCampaign(*campaign, stdout, stderr);
    if (const auto* table = std::get_if<TableCommand>(&command))
        return RunTable(*table, stdout, stderr);
    // The last alternative is taken without a test: a new kind of command without a branch above
    // would make std::get throw.
    return RunShots(std::get<ShotsCommand>(command), stderr);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // hardware_concurrency may return 0 when the number is unknown, so at least one core is passed
    // on.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    try {
        if (!arguments.empty() && arguments.front() == "frames")
            return RunFrames(ParseFrames(std::span(arguments).subspan(1)), stderr);
        return Run(ParseCommandLine(arguments, cores));
    } catch (const UsageError& error) {
        // A wrong command line exits with 2 and shows both usages; an exception while running
        // exits with 1.
        fmt::print(stderr, "playtest: {}\n{}\n{}\n", error.what(), usage, framesUsage);
        return 2;
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return 1;
    }
}
