#include "game/content/jumping_mix.h"
#include "game/gameplay/score.h"
#include "game/scripts/collection_goal.h"
#include "jumping_board.h"

#include <algorithm>

namespace KMatchThree::JumpTesting {
namespace {

using testing::Contains;
using testing::Not;

// The two jumping bombs at (1, 0) and (1, 1) are swapped; the lemon at (2, 2) is the goal's only
// one. The cherries at the top leave a move, so that the board is not shuffled.
const std::vector<std::string> pair = {
    "C C W C", //
    "O P Y W", //
    "G P R O", //
    "R N A P", //
};

class JumpMixes : public JumpBoard {
protected:
    // Builds the pair of jumping bombs and mixes them by a swap into the mix of that ID.
    void Mix(const std::string& mix, const std::vector<std::string>& rows = pair,
             int2 first = {1, 0}, int2 second = {1, 1}) {
        BuildWith(rows, 3);
        Recipe("Hopper", "HopJar", mix);
        jumpers = {Place<JumpingColoredBomb>("Hopper", first, 0), Place("HopJar", second)};
        Swipe(first, second);
        ASSERT_TRUE(SettleCounting());
    }

    // The slots that the flights hit, each once.
    std::vector<std::shared_ptr<Slot>> Distinct() const {
        std::vector<std::shared_ptr<Slot>> distinct;
        for (const auto& slot : targets)
            if (std::ranges::find(distinct, slot) == distinct.end())
                distinct.push_back(slot);
        return distinct;
    }

    std::vector<std::shared_ptr<JumpingBomb>> jumpers;
};

TEST_F(JumpMixes, SendOneFlightToTheBestSlotAndTheRestToTheNextBest) {
    Mix("Hops");
    // The mix shows no flight of its own that goes nowhere.
    EXPECT_EQ(peakFlights, 3);
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(Distinct().size(), 3u);
    EXPECT_THAT(Cells(targets), Contains(int2{2, 2}));
    EXPECT_EQ(std::ranges::count(targetColours, 3), 1);
    // The emptied slots of the pair are worth least.
    EXPECT_THAT(Cells(targets), Not(Contains(int2{1, 0})));
    EXPECT_THAT(Cells(targets), Not(Contains(int2{1, 1})));
    EXPECT_FALSE(jumpers[0]->IsAlive() || jumpers[1]->IsAlive());
    EXPECT_TRUE(Rating()->busySlots.empty());
    // Both were jumping bombs, so the coloured one gives the flights its colour.
    EXPECT_EQ(field->GetContext()->Get<ColorCollectionGoal>()->collected, 1);
}

TEST_F(JumpMixes, PayForBothBombsAndWhatTheFlightsDestroy) {
    BuildWith(pair, 3);
    Recipe("Hopper", "HopJar", "Hops");
    jumpers = {Place<JumpingColoredBomb>("Hopper", {1, 0}, 0), Place("HopJar", {1, 1})};
    int worth = 0;
    for (const auto& jumper : jumpers)
        worth += jumper->ScoreReward();
    ASSERT_GT(worth, 0);
    const Subscription going =
        field->Events()->onStartDestroying.Subscribe([&](SlotContent& content, HitContext*) {
            if (const auto* const destroyable = dynamic_cast<const IDestroyable*>(&content))
                worth += destroyable->ScoreReward();
        });
    const int before = score->Value();
    Swipe({1, 0}, {1, 1});
    ASSERT_TRUE(SettleCounting());
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(score->Value() - before, worth);
}

TEST_F(JumpMixes, StartOnlyAsManyFlightsAsThereAreFreeSlots) {
    Mix("ManyHops", {"C W", "C P", "R C"}, {0, 0}, {1, 0});
    EXPECT_EQ(peakFlights, 6);
    EXPECT_EQ(targets.size(), 6u);
    EXPECT_EQ(Distinct().size(), 6u) << "the emptied slots of the pair too";
    EXPECT_TRUE(Rating()->busySlots.empty());
}

TEST_F(JumpMixes, WithoutAFlightBodyHitNothingAndGiveEveryClaimBack) {
    for (const std::string mix : {"BlankHops", "LostHops"}) {
        if (field)
            field->Kill();
        targets.clear();
        Mix(mix);
        EXPECT_EQ(peakFlights, 0) << mix;
        EXPECT_TRUE(targets.empty()) << mix;
        EXPECT_TRUE(blasts.empty()) << mix;
        EXPECT_TRUE(Rating()->busySlots.empty()) << mix;
        EXPECT_FALSE(jumpers[0]->IsAlive() || jumpers[1]->IsAlive()) << mix;
    }
}

} // namespace
} // namespace KMatchThree::JumpTesting
