#pragma once

#include "base/utilities/k_random.h"
#include "game/gameplay/match_three_gameplay.h"
#include "tools/playtest/command_line.h"

#include <memory>
#include <optional>

namespace KMatchThree::Playtest {

// Chooses the next swap on a settled board, among the moves that the gameplay finds.
class Bot {
public:
    using Move = MatchThreeGameplay::Move;

    static std::unique_ptr<Bot> Make(BotKind kind, std::int64_t seed);

    explicit Bot(std::int64_t seed) : random(seed) {}
    virtual ~Bot() = default;

    // None when the board has no move.
    std::optional<Move> Choose(MatchThreeGameplay& gameplay);

protected:
    // From a list that is never empty.
    virtual Move Pick(const std::vector<Move>& moves) = 0;
    Move Any(const std::vector<Move>& moves);

    // The bot's own, so that its draws leave the game's alone.
    KRandom random;
};

// Any move, all alike.
class RandomBot final : public Bot {
public:
    using Bot::Bot;

protected:
    Move Pick(const std::vector<Move>& moves) override;
};

// A move that matches the most chips, or makes a mix; one of the best at random.
class GreedyBot final : public Bot {
public:
    using Bot::Bot;

protected:
    Move Pick(const std::vector<Move>& moves) override;
};

} // namespace KMatchThree::Playtest
