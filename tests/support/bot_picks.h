#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace KMatchThree {

// How many moves a bot test plays at each rate. A release build plays 2,000 at each rate in some
// seconds; the sanitizers slow a frame down some twentyfold, so under them a bot plays a tenth.
#if defined(__has_feature) && __has_feature(address_sanitizer)
inline constexpr int botMoves = 200;
#else
inline constexpr int botMoves = 2000;
#endif

// A bot test's picks of its own, so that its choices never touch a generator of the game.
class Picks {
public:
    explicit Picks(std::uint32_t seed) : state(seed) {}
    // Below the bound, which must be positive.
    int Below(int bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(bound));
    }

private:
    std::uint32_t state;
};

// Plays so many moves, each by `move`, and checks the board after each by `atRest`, which is given
// the move's number. It stops at the first fatal failure, and records the seconds that the moves
// took.
template <class Move, class AtRest>
void PlayMoves(int moves, Move move, AtRest atRest) {
    const auto began = std::chrono::steady_clock::now();
    for (int turn = 1; turn <= moves; ++turn) {
        move();
        if (testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "in move " << turn;
            return;
        }
        atRest(turn);
        if (testing::Test::HasFatalFailure())
            return;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - began;
    testing::Test::RecordProperty("seconds", std::to_string(seconds.count()));
}

} // namespace KMatchThree
