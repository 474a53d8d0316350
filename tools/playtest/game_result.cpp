/*
 * Carries a game's result as one line of text: five numbers and a mode, parted by single spaces.
 * Encode and Decode must keep the same order.
 */
#include "tools/playtest/game_result.h"

#include <fmt/format.h>

#include <charconv>

namespace KMatchThree::Playtest {

// A win may read "1 3 5 17 4200 Swap". An empty mode leaves the line ending in a space, which
// Decode needs.
std::string GameResult::Encode() const {
    return fmt::format("{} {} {} {} {} {}", won ? 1 : 0, stars, movesLeft, moves, score, mode);
}

std::optional<GameResult> GameResult::Decode(std::string_view text) {
    int numbers[5] = {};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int& number : numbers) {
        while (at != end && *at == ' ')
            ++at;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc())
            return std::nullopt;
        at = next;
    }
    // The space must be there even when the mode is empty; a second one inside the mode means a
    // foreign text.
    if (at == end || *at != ' ')
        return std::nullopt;
    const std::string_view mode(at + 1, end);
    if (mode.find(' ') != std::string_view::npos)
        return std::nullopt;
    return GameResult{numbers[0] != 0, numbers[1], numbers[2],
                      numbers[3],      numbers[4], std::string(mode)};
}

} // namespace KMatchThree::Playtest
