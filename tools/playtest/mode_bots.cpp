/*
 * Finds the mode of the run's current board by casting its gameplay, asks that mode's bot for a
 * move and has the run perform it as a swipe, tap or drawn path.
 */
#include "tools/playtest/mode_bots.h"

#include "game/board/field.h"
#include "game/gameplay/match_chain_gameplay.h"
#include "game/gameplay/match_click_gameplay.h"
#include "tools/playtest/level_run.h"

namespace KMatchThree::Playtest {

ModeBots::ModeBots(BotKind kind, std::int64_t seed)
    : swap(Bot::Make(kind, seed)), tap(TapBot::Make(kind, seed)), chain(kind, seed) {}

// The board is looked up on every call, so a level may change mode between boards. True means that
// a move was chosen and its gesture made, not that the board accepted it.
bool ModeBots::Move(LevelRun& run, const Play::Finger& finger) {
    const auto board = run.Board();
    const auto gameplay = board ? board->Gameplay() : nullptr;
    if (const auto swaps = std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay)) {
        const auto move = swap->Choose(*swaps);
        if (move)
            run.Swipe(*move, finger);
        return move.has_value();
    }
    if (const auto taps = std::dynamic_pointer_cast<MatchClickGameplay>(gameplay)) {
        const auto cell = tap->Choose(*taps);
        if (cell)
            run.Tap(*cell, finger);
        return cell.has_value();
    }
    if (const auto chains = std::dynamic_pointer_cast<MatchChainGameplay>(gameplay)) {
        const auto path = chain.Choose(*chains);
        if (!path.empty())
            run.Draw(path, finger);
        return !path.empty();
    }
    return false;
}

} // namespace KMatchThree::Playtest
