#include "tools/playtest/tap_bots.h"

#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/gameplay/match_click_gameplay.h"

#include <algorithm>

namespace KMatchThree::Playtest {
namespace {

// The bombs that a tap mixes with a neighbour, each as a group of its own cell.
std::vector<TapBot::Group> Mixes(const MatchClickGameplay& gameplay) {
    std::vector<TapBot::Group> mixes;
    for (const auto& [cell, slot] : gameplay.GetSlots()->all)
        if (gameplay.CanMix(*slot))
            mixes.push_back({cell});
    return mixes;
}

} // namespace

std::unique_ptr<TapBot> TapBot::Make(BotKind kind, std::int64_t seed) {
    if (kind == BotKind::Random)
        return std::make_unique<RandomTapBot>(seed);
    return std::make_unique<GreedyTapBot>(seed);
}

std::optional<int2> TapBot::Choose(MatchClickGameplay& gameplay) {
    std::vector<Group> groups = Mixes(gameplay);
    const std::size_t mixes = groups.size();
    for (const auto& slots : gameplay.FindMoves()) {
        Group& group = groups.emplace_back();
        for (const auto& slot : slots)
            group.push_back(slot->coordinate);
    }
    if (groups.empty())
        return std::nullopt;
    const Group& group = Pick(groups, mixes);
    // Any cell of the group: the bomb that it leaves stands there.
    return group[static_cast<std::size_t>(random.Range(0, static_cast<int>(group.size()) - 1))];
}

const TapBot::Group& TapBot::Any(const std::vector<Group>& groups, std::size_t from,
                                 std::size_t to) {
    return groups[from +
                  static_cast<std::size_t>(random.Range(0, static_cast<int>(to - from) - 1))];
}

const TapBot::Group& RandomTapBot::Pick(const std::vector<Group>& groups, std::size_t /*mixes*/) {
    return Any(groups, 0, groups.size());
}

const TapBot::Group& GreedyTapBot::Pick(const std::vector<Group>& groups, std::size_t mixes) {
    if (mixes > 0)
        return Any(groups, 0, mixes);
    const std::size_t largest = std::ranges::max(groups, {}, &Group::size).size();
    // The largest groups, in the order found: each one is drawn alike.
    std::vector<std::size_t> best;
    for (std::size_t index = 0; index < groups.size(); ++index)
        if (groups[index].size() == largest)
            best.push_back(index);
    return groups[best[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(best.size()) - 1))]];
}

} // namespace KMatchThree::Playtest
