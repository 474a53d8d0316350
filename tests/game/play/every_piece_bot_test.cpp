#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/level_content.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/content/extended_chip_generator.h"
#include "game/gameplay/match_chain_gameplay.h"
#include "game/gameplay/match_click_gameplay.h"
#include "game/gameplay/match_three_gameplay.h"
#include "tests/support/board_game.h"
#include "tests/support/bot_picks.h"
#include "tools/play/board_rules.h"
#include "tools/play/chain_paths.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace KMatchThree {
namespace {

std::shared_ptr<ContentInfo> Design(const std::string& id) {
    return std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
}

// A board of every piece. Column 0 below its hole is fed by two teleports that share its top
// cell: one above the hole and one at the foot of column 2. Acorns come down into the baskets of
// the bottom row, one of them through the teleports; a hamper fills the lower right corner.
const std::vector<std::string> rows{"? ? ? ? ? ? ? ?", //
                                    "? ? ? ? ? ? L ?", //
                                    "? ? ? ? ? ? ? ?", //
                                    "? 2 ? ? ? ? 1 ?", //
                                    ". ? ? V ? ? ? ?", //
                                    "? ? ? ? ? ? ? ?", //
                                    "? ? ? ? ? ? # #", //
                                    "? ? ? ? ? ? H #"};

// What lies on the board beside the grid's pieces: a chip in place of the cell's fruit, the
// others beside it, with so many layers when they have them.
struct Placed {
    int2 cell;
    std::string id;
    int layers = 0;
};

const Placed placed[] = {
    {{1, 6}, "LineDown"},  {{4, 6}, "LineAcross"}, {{6, 5}, "JumpJar"},  {{5, 3}, "Jump"},
    {{2, 2}, "Chocolate"}, {{3, 2}, "Bomb"},       {{4, 1}, "Coconut"},  //
    {{3, 5}, "Honey", 2},  {{7, 3}, "Honey", 1},   {{1, 1}, "Honey", 1}, //
    {{0, 4}, "Jelly", 2},  {{2, 3}, "Jelly", 1},   {{4, 3}, "Jelly", 2}, {{5, 2}, "Jelly", 1},
    {{6, 2}, "Jelly", 2},  {{0, 1}, "Jelly", 1},   {{2, 1}, "Jelly", 2}, {{1, 0}, "Jelly", 1},
    {{3, 0}, "Jelly", 2},  {{4, 0}, "Jelly", 1}, //
    {{2, 6}, "Acorn"},     {{5, 5}, "Acorn"},    //
    {{0, 0}, "Basket"},    {{3, 0}, "Basket"},     {{4, 0}, "Basket"},   {{5, 0}, "Basket"}};

// What the generators drop: mostly fruit, now and then any of the bombs, an acorn or a ladybird,
// and the limits that keep the board from filling up with them.
ExtendedChipGenerator::Cases Cases() {
    ExtendedChipGenerator::Cases cases;
    for (const auto& [id, weight] : {std::pair{"Fruit", 60.f},
                                     {"LineAcross", 1.f},
                                     {"LineDown", 1.f},
                                     {"Bomb", 1.f},
                                     {"Jump", 1.f},
                                     {"JumpJar", 1.f},
                                     {"Chocolate", 1.f},
                                     {"Coconut", 1.f},
                                     {"Acorn", 2.f},
                                     {"Ladybird", 1.f}}) {
        cases.push_back(std::make_shared<ExtendedChipGenerator::ECGCase>());
        cases.back()->info = Design(id);
        cases.back()->weight = weight;
    }
    return cases;
}

void EveryPiece(Level& level) {
    for (const auto& slot : level.slots) {
        for (const Placed& piece : placed)
            if (piece.cell == slot->coordinate) {
                auto design = Design(piece.id);
                if (piece.layers > 0)
                    design->GetVariable<LayeredVariable>()->count = piece.layers;
                slot->AddContent(design);
            }
        if (slot->coordinate == int2(0, 4) || slot->coordinate == int2(2, 0)) {
            auto teleport = Design("Teleport");
            teleport->GetVariable<CoordinateVariable>()->value = int2(0, 2);
            slot->AddContent(teleport);
        }
        if (slot->coordinate.Y() < level.size.Y() - 1)
            continue;
        auto generator = Design("MixedGenerator");
        generator->GetVariable<ECGCasesVariable>()->value = Cases();
        slot->AddContent(generator);
        // The generator over column 4 first plays out a charge that no limit holds back.
        if (slot->coordinate.X() == 4) {
            auto charge = Design("Charge");
            for (const char* id : {"LineDown", "Coconut", "Jump", "Acorn", "Chocolate",
                                   "LineAcross", "JumpJar", "Bomb", "Acorn"})
                charge->GetVariable<ChipGeneratorChargeVariable>()->chips.push_back(Design(id));
            slot->AddContent(charge);
        }
    }
    for (const auto& [id, cap] : {std::pair{"Acorn", 2},
                                  {"Ladybird", 1},
                                  {"LineAcross", 2},
                                  {"LineDown", 2},
                                  {"Bomb", 2},
                                  {"Jump", 2},
                                  {"JumpJar", 1},
                                  {"Chocolate", 1},
                                  {"Coconut", 1}}) {
        auto limiter = Design("Limiter");
        limiter->GetVariable<ContentIDVariable>()->id = id;
        limiter->GetVariable<CountVariable>()->value = cap;
        level.extensions.push_back(limiter);
    }
}

// A random player of a mode on the board of every piece, with no goal and no limit of moves: it
// mostly makes one of the moves that the mode offers, and now and then touches the board anywhere,
// which may be no move at all.
class EveryPieceBot : public BoardGame, public testing::WithParamInterface<std::string> {
protected:
    void Start() {
        Build(rows,
              {.gameplay = GetParam(), .generators = false, .colours = 5, .adjust = EveryPiece});
        ASSERT_TRUE(Settle());
        broken = field->Events()->onStartDestroying.Subscribe(
            [this](SlotContent& content, HitContext*) { met.insert(content.ID()); });
        mixed = field->GetContext()->onAdd.Subscribe([this](const auto& item) {
            if (const auto mix = std::dynamic_pointer_cast<ChipMix>(item))
                met.insert(mix->ID());
        });
    }

    void Move(Picks& picks) {
        const bool offered = picks.Below(4) > 0;
        if (GetParam() == "Swap")
            Swap(picks, offered);
        else if (GetParam() == "Tap")
            TapAny(picks, offered);
        else
            Chain(picks, offered);
        ASSERT_TRUE(Settle());
    }

    void Swap(Picks& picks, bool offered) {
        if (offered) {
            const auto moves =
                std::dynamic_pointer_cast<MatchThreeGameplay>(gameplay)->FindMoves().ToList();
            ASSERT_FALSE(moves.empty());
            const auto& move = moves[Below(picks, moves.size())];
            Swipe(move.A, move.B);
            return;
        }
        const int2 from = AnySlot(picks);
        const Vector2 sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        SwipeBy(from, sides[picks.Below(4)]);
    }

    void TapAny(Picks& picks, bool offered) {
        if (!offered) {
            Tap(AnySlot(picks));
            return;
        }
        auto groups = std::dynamic_pointer_cast<MatchClickGameplay>(gameplay)->FindMoves();
        // A bomb has no colour to group by; each is a move of its own when it mixes.
        for (const auto& [cell, slot] : field->GetSlots()->all)
            if (std::dynamic_pointer_cast<BombChipBase>(slot->GetCurrentContent()))
                groups.push_back({slot});
        ASSERT_FALSE(groups.empty());
        const auto& group = groups[Below(picks, groups.size())];
        Tap(group[Below(picks, group.size())]->coordinate);
    }

    void Chain(Picks& picks, bool offered) {
        if (offered) {
            const auto path =
                Play::RandomChainPath(*std::dynamic_pointer_cast<MatchChainGameplay>(gameplay),
                                      [&picks](int bound) { return picks.Below(bound); });
            ASSERT_GE(path.size(), 2u);
            Draw(path);
            return;
        }
        const int2 from = AnySlot(picks);
        const int2 to = from + (picks.Below(2) == 0 ? int2(1, 0) : int2(0, 1));
        Draw({from, At(to) ? to : from});
    }

    static std::size_t Below(Picks& picks, std::size_t bound) {
        return static_cast<std::size_t>(picks.Below(static_cast<int>(bound)));
    }

    int2 AnySlot(Picks& picks) const {
        const auto& all = field->GetSlots()->all;
        return std::next(all.begin(), picks.Below(static_cast<int>(all.size())))->first;
    }

    // The catalogue IDs of every content that began to be destroyed and of every mix made.
    std::set<std::string> met;
    Subscription broken;
    Subscription mixed;
};

TEST_P(EveryPieceBot, SettlesEveryTurnOfTwoThousand) {
    // Twenty frames a second, and a minute of play for each turn.
    delta = 1.f / 20;
    settleBudget = 1200;
    Start();
    Picks picks(29);
    ASSERT_NO_FATAL_FAILURE(PlayMoves(
        2000, [&] { Move(picks); },
        [&](int move) {
            ASSERT_FALSE(gameplay->IsLevelFailed()) << "after move " << move;
            ASSERT_FALSE(gameplay->IsLevelComplete()) << "after move " << move;
            ASSERT_THAT(Play::BrokenRules(*gameplay, *field, announcedPoints), testing::IsEmpty())
                << "after move " << move << testing::PrintToString(Grid());
        }));
    EXPECT_GT(gameplay->Turns(), 1000);
    // It met every piece on its way, and most of the mixes (a chain takes no bomb without a
    // colour, so it makes fewer).
    for (const char* id :
         {"LineAcross", "LineDown", "Bomb", "Jump", "JumpJar", "Chocolate", "Coconut", "Acorn",
          "Ladybird", "Mould", "Jelly", "Crate", "Honey", "Hamper"})
        EXPECT_TRUE(met.contains(id)) << id;
    EXPECT_GE(std::ranges::count_if(std::vector<std::string>{"BigBlast", "CrossLines", "WideCross",
                                                             "Swarm", "Mixable"},
                                    [this](const std::string& mix) { return met.contains(mix); }),
              3);
}

INSTANTIATE_TEST_SUITE_P(Play, EveryPieceBot, testing::Values("Swap", "Tap", "Chain"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

} // namespace
} // namespace KMatchThree
