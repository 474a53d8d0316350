#include "engine/image/image.h"
#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot_info.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_body.h"
#include "game/presentation/physic_particles.h"
#include "game/presentation/shard_particles.h"
#include "tests/support/board_game.h"
#include "tests/support/pictures.h"

#include <gmock/gmock.h>

namespace KMatchThree {
namespace {

// The game as a phone shows it, drawn.
class ShardPictures : public BoardGame {
protected:
    ShardPictures() : BoardGame({}, {}, {.width = 720, .height = 1280, .draw = true}) {}

    // Of the effects now running, the shards of the body that carries them, playing.
    template <class Shards>
    int PlayingBursts() const {
        int playing = 0;
        for (const auto& effect : field->GetContext()->GetAll<Effect>().ToList())
            if (const auto body = effect->GetEffectBody())
                if (const auto shards = body->Object().GetComponent<Shards>();
                    shards && shards->IsPlaying())
                    ++playing;
        return playing;
    }

    // How many pixels of the square around a cell's centre differ from the other picture.
    int Changed(const Image& a, const Image& b, Vector2 cell, int half = 60) const {
        const Vector2 centre = ScreenPoint(cell);
        int changed = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x) {
                const int px = static_cast<int>(centre.x) + x;
                const int py = a.Height() - 1 - static_cast<int>(centre.y) + y;
                if (a.At(px, py) != b.At(px, py))
                    ++changed;
            }
        return changed;
    }
};

// A match beside a crate of one layer, over a coat of honey: the crate splinters into bodies that
// the physics throws about, and the honey cracks into flakes that fly by themselves.
TEST_F(ShardPictures, ACrateSplintersAndHoneyFlakesAsTheyBreak) {
    Build({"P O C W", "N 1 R O", "R R B A", "C W P N"}, {.adjust = [](Level& level) {
              for (const auto& slot : level.slots)
                  if (slot->coordinate == int2(0, 1))
                      slot->AddContent(std::make_shared<ContentInfo>(
                          LevelContent::GetItem<LevelContent>("Honey")));
          }});
    ASSERT_TRUE(Settle());
    const Image before = platform->Capture();
    KeepPicture(before, "shards_before");
    SwipeBy({2, 1}, Vector2(0, 1));
    ASSERT_TRUE(FrameUntil(
        [this] {
            return PlayingBursts<PhysicParticles>() > 0 && PlayingBursts<ShardParticles>() > 0;
        },
        90))
        << Report();
    Frame(8);
    const Image flying = platform->Capture();
    KeepPicture(flying, "shards_flying");
    Frame(10);
    const Image falling = platform->Capture();
    KeepPicture(falling, "shards_falling");
    EXPECT_EQ(PlayingBursts<PhysicParticles>(), 1);
    EXPECT_EQ(PlayingBursts<ShardParticles>(), 1);

    // The cells above the crate and the honey, which nothing else touches, show their shards.
    EXPECT_GT(Changed(before, flying, {1, 3}), 200);
    EXPECT_GT(Changed(before, flying, {0, 2}) + Changed(before, falling, {0, 2}), 200);

    // Each burst ends, and takes its effect with it.
    ASSERT_TRUE(Settle());
    Frame(60);
    EXPECT_EQ(PlayingBursts<PhysicParticles>() + PlayingBursts<ShardParticles>(), 0);
    for (const auto& effect : field->GetContext()->GetAll<Effect>().ToList())
        if (const auto body = effect->GetEffectBody())
            EXPECT_FALSE(body->Object().GetComponent<IShardParticles>()) << "still running";
}

} // namespace
} // namespace KMatchThree
