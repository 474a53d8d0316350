#include "base/utilities/scene_extensions.h"
#include "engine/drawing/sprite.h"
#include "engine/drawing/sprite_mask.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/image/image.h"
#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/content/chip_mix.h"
#include "game/content/lined_bomb.h"
#include "game/gameplay/level_gameplay.h"
#include "game/presentation/effect.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// The shipped line bombs and mixes on a board as a phone shows it, drawn.
class LineBombPictures : public BoardGame {
protected:
    LineBombPictures() : BoardGame({}, {}, {.width = 720, .height = 1280, .draw = true}) {}

    // The rows with the catalogue's bombs of the colours put into the cells.
    void Build(const std::vector<std::string>& rows,
               std::vector<std::tuple<int2, std::string, int>> bombs) {
        BoardGame::Build(rows, {.adjust = [bombs](Level& level) {
                             for (const auto& [cell, id, colour] : bombs)
                                 for (const auto& slot : level.slots)
                                     if (slot->coordinate == cell) {
                                         auto design = std::make_shared<ContentInfo>(
                                             LevelContent::GetItem<LevelContent>(id));
                                         design->GetVariable<ColoredVariable>()->info =
                                             ItemColorInfo::ByID(colour);
                                         slot->AddContent(design);
                                     }
                         }});
        ASSERT_TRUE(Settle());
    }

    // Pictures of every third frame from now on, for as long as the condition holds.
    void Film(const std::string& name, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Frame();
            if (frame % 3 == 0)
                KeepPicture(platform->Capture(), name + "_" + std::to_string(frame));
        }
    }
};

const std::vector<std::string> orchard{
    "P O C W N A", //
    "N A P O C W", //
    "C W N A P O", //
    "P O C W N A", //
    "N A P O C W", //
    "C W N A P O", //
};

TEST_F(LineBombPictures, ShowTheFruitOfTheirColourUnderStripesThatGoOffAlongTheirLines) {
    // A lemon that fires its row and a strawberry that fires its column, which a swipe down lines
    // up with two strawberries.
    auto rows = orchard;
    rows[5] = "R R B A P O";
    Build(rows, {{{2, 1}, "LineDown", 0}, {{4, 3}, "LineAcross", 3}});
    const auto down = std::dynamic_pointer_cast<LinedBomb>(ChipAt({2, 1}));
    const auto across = std::dynamic_pointer_cast<LinedBomb>(ChipAt({4, 3}));
    ASSERT_TRUE(down && across);
    for (const auto& [bomb, fruit, stripes] : {std::tuple(across, "Lemon", "LineAcrossStripes"),
                                               std::tuple(down, "Strawberry", "LineDownStripes")}) {
        const auto body = bomb->Body().ToHandle();
        ASSERT_TRUE(body);
        const auto icon = GetChildByName(body->Object(), "Icon");
        ASSERT_TRUE(icon);
        const auto face = GetChildByName(*icon, "Fruit");
        ASSERT_TRUE(face);
        EXPECT_EQ(face->GetComponent<SpriteRenderer>()->sprite->name, fruit);
        EXPECT_EQ(face->GetComponent<SpriteMask>()->sprite->name, fruit)
            << "the stripes keep to the fruit's own outline";
        EXPECT_EQ(GetChildByName(*icon, "Stripes")->GetComponent<SpriteRenderer>()->sprite->name,
                  stripes);
    }
    KeepPicture(platform->Capture(), "line_bombs_rest");

    int blasts = 0;
    const Subscription watch = field->Events()->onHit.Subscribe(
        [&blasts](HitContext& hit) { blasts += hit.reason == HitReason::BombExplosion ? 1 : 0; });
    Swipe({2, 1}, {2, 0});
    ASSERT_TRUE(FrameUntil([&blasts] { return blasts > 0; }, 120)) << Report();
    Film("line_bomb_blast", 24);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(gameplay->Turns(), 1);
    EXPECT_FALSE(down->IsAlive());
}

TEST_F(LineBombPictures, ShowTheMixesOfTwoBombs) {
    for (const auto& [name, first, second] : {std::tuple("cross_lines", "LineAcross", "LineDown"),
                                              std::tuple("wide_cross", "Bomb", "LineAcross"),
                                              std::tuple("big_blast", "Bomb", "Bomb")}) {
        SCOPED_TRACE(name);
        Build(orchard, {{{2, 2}, first, 4}, {{2, 3}, second, 1}});
        Swipe({2, 2}, {2, 3});
        ASSERT_TRUE(FrameUntil(
            [this] { return !field->GetContext()->GetAll<ChipMix>().ToList().empty(); }, 120))
            << Report();
        Film(name, 30);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(gameplay->Turns(), 1);
        NewSpace();
    }
}

} // namespace
} // namespace KMatchThree
