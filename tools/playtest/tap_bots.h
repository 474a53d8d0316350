#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/k_random.h"
#include "tools/playtest/command_line.h"

#include <memory>
#include <optional>
#include <vector>

namespace KMatchThree::inline Core {
class MatchClickGameplay;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Playtest {

// Chooses the next tap on a settled board of the tap mode: a cell of one of the groups that the
// gameplay finds, or a bomb beside a chip that it mixes with.
class TapBot {
public:
    // The cells of one group, or the bomb of a mix alone.
    using Group = std::vector<int2>;

    static std::unique_ptr<TapBot> Make(BotKind kind, std::int64_t seed);

    explicit TapBot(std::int64_t seed) : random(seed) {}
    virtual ~TapBot() = default;

    // None when the board has no group and no mix.
    std::optional<int2> Choose(MatchClickGameplay& gameplay);

protected:
    // From a list that is never empty; the mixes come first.
    virtual const Group& Pick(const std::vector<Group>& groups, std::size_t mixes) = 0;
    const Group& Any(const std::vector<Group>& groups, std::size_t from, std::size_t to);

    // The bot's own, so that its draws leave the game's alone.
    KRandom random;
};

// Any group or mix, all alike.
class RandomTapBot final : public TapBot {
public:
    using TapBot::TapBot;

protected:
    const Group& Pick(const std::vector<Group>& groups, std::size_t mixes) override;
};

// A mix when there is one, else one of the largest groups.
class GreedyTapBot final : public TapBot {
public:
    using TapBot::TapBot;

protected:
    const Group& Pick(const std::vector<Group>& groups, std::size_t mixes) override;
};

} // namespace KMatchThree::Playtest
