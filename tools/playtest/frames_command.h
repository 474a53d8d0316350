#pragma once

#include "base/utilities/int2.h"
#include "engine/image/image.h"
#include "tools/playtest/command_line.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace KMatchThree::Playtest {

// What a strip of frames begins with.
enum class FramesAction {
    // One move: the swap of `from` and `to` when given, otherwise the greedy bot's.
    Move,
    // The level's last move, which wins it whatever the goals say.
    Win,
    // The tap on the level's button of the map, which opens its card.
    Card,
};

struct FramesCommand {
    // The PNG to write.
    std::string file;
    // A level of the world by its order, or a level's file.
    int level = 0;
    std::string levelFile;
    ScreenSize size;
    std::string language = "English";
    FramesAction action = FramesAction::Move;
    // Cells of the board, from its lower left, as the board counts them.
    std::optional<int2> from;
    std::optional<int2> to;
    // The strip waits for this page before its first picture; empty: it begins with the action.
    std::string fromPage;
    // Every that many frames of 1/60 s, `count` pictures, each shrunk by `shrink`, in rows of
    // `columns`.
    int every = 3;
    int count = 12;
    int shrink = 4;
    int columns = 6;
    int timeout = 600;
};

extern const std::string_view framesUsage;

// The arguments after "frames". Raises a UsageError.
FramesCommand ParseFrames(std::span<const std::string_view> arguments);

// The pictures side by side, in rows of `columns` from the top left, each shrunk by the whole
// factor, the mean of its pixels making each pixel, with a thin dark gap between them. All have
// the size of the first.
Image StripOf(std::span<const Image> pictures, int shrink, int columns);

// Plays the level to the action in a process of its own, as a player on that screen sees it, and
// writes the strip. Faults go to `err`. The exit status: 0 when the strip was written.
int RunFrames(const FramesCommand& command, std::FILE* err);

} // namespace KMatchThree::Playtest
