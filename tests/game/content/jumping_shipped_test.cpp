#include "base/serialization/serializator.h"
#include "engine/image/image.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/content/bomb.h"
#include "game/content/jumping_bomb.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/presentation/effect.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

namespace KMatchThree {
namespace {

// The shipped jumping bombs, their flights and their recipes, on a board drawn as a phone shows it.
class ShippedJumps : public BoardGame {
protected:
    ShippedJumps() : BoardGame({}, {}, {.width = 720, .height = 1280, .draw = true}) {}

    // Builds the rows without refills, lets them settle, and puts the catalogue item in each cell,
    // in the colour when one is given.
    void BuildWith(const std::vector<std::string>& rows,
                   const std::vector<std::tuple<std::string, int2, int>>& pieces) {
        Build(rows, {.generators = false});
        ASSERT_TRUE(Settle());
        for (const auto& [id, cell, colour] : pieces) {
            const auto slot = At(cell);
            slot->GetCurrentContent()->Kill();
            auto item = Clone(LevelContent::GetItem<SlotContent>(id));
            if (colour >= 0) {
                auto variable = std::make_shared<ColoredVariable>();
                variable->info = ItemColorInfo::ByID(colour);
                item->SetupVariable(variable);
            }
            item->SetPosition(slot->Position());
            field->AddContent(item);
            slot->AddContent(item);
        }
        watch = field->Events()->onHit.Subscribe([this](HitContext& hit) {
            if (hit.reason == HitReason::BombExplosion)
                (hit.Slots().size() == 1 ? landings : blasts)++;
        });
        Frame(30);
    }

    int Flights(const std::string& body) const {
        return field->GetContext()->Count<Effect>(
            [&body](const Effect& effect) { return effect.BodyName() == body; });
    }

    // Screen points count from the bottom, the picture's rows from the top.
    static Color32 Pixel(const Image& picture, Vector2 point) {
        return picture.At(static_cast<int>(point.x),
                          picture.Height() - 1 - static_cast<int>(point.y));
    }

    int landings = 0;
    int blasts = 0;
    Subscription watch;
};

// Lemons, a red and a blue jumping bomb, the jar, and an area bomb among plain fruit; the swap of
// (2, 0) and (2, 1) lines up the red one with two strawberries.
const std::vector<std::string> orchard = {
    "P O C W N A", //
    "N A P O C W", //
    "C W N A P O", //
    "O P C W N A", //
    "G Y R O P B", //
    "R R C P O C", //
};

TEST_F(ShippedJumps, ShowTheirWingsAndArcOverTheBoardToTheirTarget) {
    BuildWith(orchard, {{"Jump", {1, 0}, 0}, {"Jump", {4, 3}, 1}, {"JumpJar", {1, 3}, -1}});
    const Image rest = platform->Capture();
    KeepPicture(rest, "jumping_rest");
    // Wings show past the fruit's shoulders, where a plain fruit leaves the tile bare.
    const Vector2 shoulder(.42f, .18f);
    EXPECT_NE(Pixel(rest, ScreenPoint(Vector2(4, 3) + shoulder)),
              Pixel(rest, ScreenPoint(Vector2(3, 1) + shoulder)));

    Swipe({2, 0}, {2, 1});
    ASSERT_TRUE(FrameUntil([&] { return Flights("JumpFlight") > 0; }, 120)) << Report();
    Frame(20);
    KeepPicture(platform->Capture(), "jumping_flight");
    ASSERT_TRUE(FrameUntil([&] { return landings > 0; }, 240)) << Report();
    Frame(4);
    KeepPicture(platform->Capture(), "jumping_landing");
    ASSERT_TRUE(Settle());
    EXPECT_GE(landings, 1);
}

TEST_F(ShippedJumps, TwoOfThemSwappedSendASwarm) {
    BuildWith(orchard, {{"Jump", {4, 2}, 1}, {"JumpJar", {4, 3}, -1}});
    Swipe({4, 2}, {4, 3});
    int peak = 0;
    const auto count = [&] {
        peak = std::max(peak, Flights("SwarmFlight"));
        return peak == 3;
    };
    ASSERT_TRUE(FrameUntil(count, 120)) << Report();
    ASSERT_FALSE(FrameUntil([&] { return !count(); }, 15));
    KeepPicture(platform->Capture(), "jumping_swarm");
    ASSERT_TRUE(FrameUntil([&] { return count() && IsSettled(); }, settleBudget));
    EXPECT_EQ(peak, 3) << "the mix itself shows no flight";
    EXPECT_GE(landings, 3);
    EXPECT_EQ(gameplay->Turns(), 1);
}

TEST_F(ShippedJumps, OneSwappedWithAnAreaBombCarriesItsBlastToTheTarget) {
    BuildWith(orchard, {{"Jump", {5, 0}, 1}, {"Bomb", {5, 1}, 2}});
    Swipe({5, 0}, {5, 1});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(landings, 2) << "the chip where it landed, then the copy of the bomb";
    EXPECT_GE(blasts, 1);
    EXPECT_EQ(gameplay->Turns(), 1);
}

} // namespace
} // namespace KMatchThree
