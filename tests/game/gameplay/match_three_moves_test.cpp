#include "game/board/slot_layers.h"
#include "game/presentation/level_content_animator.h"
#include "match_three_fixture.h"

namespace KMatchThree::SwapTesting {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

// Lets the player touch every cell but one.
struct AllBut : SlotLayerBase {
    bool Contains(const Level& /*level*/, const SlotInfo& /*slot*/) const override { return true; }
    bool Contains(const Level& /*level*/, int2 coordinate) const override {
        return coordinate != left;
    }

    int2 left;
};

class SwapMoves : public SwapBoard {
protected:
    // The contents that the chips at the cells are.
    std::vector<std::shared_ptr<SlotContent>> ChipsAt(const std::vector<int2>& cells) const {
        std::vector<std::shared_ptr<SlotContent>> chips;
        for (const int2 cell : cells)
            chips.push_back(ChipAt(cell.X(), cell.Y()));
        return chips;
    }
};

TEST_F(SwapMoves, FindsEachExchangeOfNeighboursThatMakesAMatchOrAMix) {
    struct Found {
        int2 a;
        int2 b;
        int potencial;
        int best;
        bool operator==(const Found&) const = default;
    };
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Found> moves;
        bool blockOne = false;
    };
    const Case cases[] = {
        {"one line of three", {"0010"}, {{{2, 0}, {3, 0}, 3, 3}}},
        {"neighbours of one colour", {"00", "11"}, {}},
        // The rightward pair comes first; the upward one makes four below and three above.
        {"three at one slot and four at the other",
         {"1102", "0010"},
         {{{2, 0}, {3, 0}, 3, 3}, {{2, 0}, {2, 1}, 7, 4}}},
        {"a block in the way", {"00#0"}, {}},
        {"a cell out of the player's reach", {"0010"}, {}, true},
        {"a pair that mixes", {"2XD3"}, {{{1, 0}, {2, 0}, 1000, 2}}},
        {"a bomb that only fires when swapped", {"1S02"}, {}},
        // It matches every colour, and still makes a line only where it is moved to.
        {"a universal chip beside a pair", {"001u", "2323"}, {{{2, 1}, {3, 1}, 3, 3}}},
        {"two universal chips", {"uu"}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Build(test.rows);
        auto recipe = std::make_shared<ChipMixRecipe>();
        recipe->firstChip = "pop";
        recipe->secondChip = "dud";
        recipe->mix = "blend";
        mode->mixes = {recipe};
        if (test.blockOne) {
            auto layer = std::make_shared<AllBut>();
            layer->left = {3, 0};
            field->interactionLayer = layer;
        }
        const auto before = Rows();
        std::vector<Found> found;
        for (const auto& move : mode->FindMoves()) {
            found.push_back({move.A, move.B, move.potencial, move.solution->Count()});
            EXPECT_EQ(Rows(), before) << "the board is as it was between two moves";
        }
        EXPECT_EQ(found, test.moves);
        EXPECT_EQ(mode->IsThereAnyPotentialTurns(), !test.moves.empty());
    }

    // The mix's solution holds the two chips.
    Build({"2XD3"});
    auto recipe = std::make_shared<ChipMixRecipe>();
    recipe->firstChip = "dud";
    recipe->secondChip = "pop";
    recipe->mix = "blend";
    mode->mixes = {recipe};
    const auto moves = mode->FindMoves().ToList();
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0].solution->contents, ChipsAt({{1, 0}, {2, 0}}));

    // The swap exchanges a pair whose mix the catalogue lacks, so it is no move unless it matches.
    recipe->mix = "missing";
    EXPECT_FALSE(mode->IsThereAnyPotentialTurns());
}

TEST_F(SwapMoves, ExchangesTheChipsOfAMoveWithoutAnimationAndBackAgain) {
    Build({"0010"});
    const auto left = ChipAt(2, 0);
    const auto right = ChipAt(3, 0);
    const MatchThreeGameplay::Move move{{2, 0}, {3, 0}, nullptr, 0};
    mode->TemporarySwap(move);
    EXPECT_EQ(ChipAt(2, 0), right);
    EXPECT_EQ(ChipAt(3, 0), left);
    EXPECT_EQ(left->Position(), At(2, 0)->Position()) << "only the slots change";
    mode->TemporarySwap(move);
    EXPECT_EQ(ChipAt(2, 0), left);
    EXPECT_EQ(ChipAt(3, 0), right);
}

TEST_F(SwapMoves, FlashesTheBetterOfTwoMovesThatShareChipsAndStopsOnHide) {
    plainChip = "lit";
    // Moving (2, 1) up makes four in the top row; moving (3, 2) left makes three of the same.
    Build({"1101", "0213", "1033"});
    Start();
    const auto flashing = [this] {
        std::vector<std::shared_ptr<SlotContent>> lit;
        for (const auto& [coordinate, slot] : mode->GetSlots()->all)
            if (const auto content = slot->GetCurrentContent(); content->Animator()->IsPlaying())
                lit.push_back(content);
        return lit;
    };
    ASSERT_TRUE(flashing().empty());
    mode->ShowHint();
    Frame();
    EXPECT_THAT(flashing(), UnorderedElementsAreArray(ChipsAt({{0, 2}, {1, 2}, {2, 1}, {3, 2}})));
    mode->HideHint();
    Frame(30);
    EXPECT_TRUE(flashing().empty());
}

} // namespace
} // namespace KMatchThree::SwapTesting
