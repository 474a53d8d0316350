/*
 * Picks a bot's next swap in two stages: Choose narrows the gameplay's moves to those that a
 * finger can make, then the subclass's Pick draws from what is left through Any.
 */
#include "tools/playtest/bots.h"

#include "game/board/slot.h"
#include "game/board/slots.h"

#include <algorithm>
#include <iterator>

namespace KMatchThree::Playtest {
// Any kind other than Random gets the greedy bot.
std::unique_ptr<Bot> Bot::Make(BotKind kind, std::int64_t seed) {
    if (kind == BotKind::Random)
        return std::make_unique<RandomBot>(seed);
    return std::make_unique<GreedyBot>(seed);
}

namespace {

// Whether a finger may swap the two cells now: a lesson that shows a swap lets only its own cells
// take touches.
bool IsPlayable(const Slots& slots, const Bot::Move& move) {
    const auto takes = [&slots](const int2 cell) {
        const auto found = slots.all.find(cell);
        return found != slots.all.end() && found->second && found->second->IsInteractable();
    };
    return takes(move.A) && takes(move.B);
}

} // namespace

// Gives none both without slots and when every found move is blocked, which keeps Pick's list from
// being empty.
std::optional<Bot::Move> Bot::Choose(MatchThreeGameplay& gameplay) {
    std::vector<Move> moves;
    if (const auto slots = gameplay.GetSlots())
        std::ranges::copy_if(gameplay.FindMoves().ToList(), std::back_inserter(moves),
                             [&slots](const Move& move) { return IsPlayable(*slots, move); });
    if (moves.empty())
        return std::nullopt;
    return Pick(moves);
}

Bot::Move Bot::Any(const std::vector<Move>& moves) {
    // The bound is the last index, 2 for three moves.
    return moves[static_cast<std::size_t>(random.Range(0, static_cast<int>(moves.size()) - 1))];
}

Bot::Move RandomBot::Pick(const std::vector<Move>& moves) {
    return Any(moves);
}

Bot::Move GreedyBot::Pick(const std::vector<Move>& moves) {
    // With potentials 3, 5 and 5 the best is 5, and the draw is between the last two. An empty
    // list would have no maximum.
    const int best = std::ranges::max(moves, {}, &Move::potencial).potencial;
    std::vector<Move> bestOnes;
    std::ranges::copy_if(moves, std::back_inserter(bestOnes),
                         [best](const Move& move) { return move.potencial == best; });
    return Any(bestOnes);
}

} // namespace KMatchThree::Playtest
