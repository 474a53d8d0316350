#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KMatchThree::Playtest {

// How one game of a level went, as a worker hands it back.
struct GameResult {
    // Written in one line: numbers, then the mode.
    std::string Encode() const;
    // Empty for a text that Encode did not write.
    static std::optional<GameResult> Decode(std::string_view text);

    bool won = false;
    int stars = 0;
    // When the goals were reached; none after a loss.
    int movesLeft = 0;
    int moves = 0;
    int score = 0;
    // The catalogue ID of the board's gameplay, as "Swap"; empty when there was no board.
    std::string mode;
};

} // namespace KMatchThree::Playtest
