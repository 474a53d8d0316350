#include "game/content/jelly.h"
#include "game/presentation/level_content_animator.h"
#include "obstacle_board.h"

namespace KMatchThree::ObstacleTesting {
namespace {

using testing::ElementsAre;

class Jellies : public BoardGame {};

// Each swap lines up three fruit along the bottom row over the jelly, and the next row falls into
// place for the next swap.
TEST_F(Jellies, LoseALayerToEachMatchAndGoWithTheLast) {
    Build({"O Y C W", //
           "Y B Y P", //
           "B R B O", //
           "R G R P"},
          {.generators = false,
           .adjust = [](Level& level) { Place(level, {{{1, 0}, "Jelly", 3}}); }});
    ASSERT_TRUE(Settle());
    const auto jelly = field->GetContext()->Get<Jelly>();
    ASSERT_TRUE(jelly);
    ASSERT_EQ(jelly->Layer(), 3);

    // The clips that it plays, each once however long it shows; its idle wobble aside.
    std::vector<std::string> clips;
    std::shared_ptr<LevelContentAnimator::IAnimationLayer> last = jelly->Animator()->CurrentLayer();
    const auto watch = [&] {
        const auto& animator = jelly->Animator();
        const auto current = animator ? animator->CurrentLayer() : nullptr;
        if (current && current != last)
            if (const auto shot =
                    std::dynamic_pointer_cast<LevelContentAnimator::OneShotLayer>(current);
                shot && shot->Clip() != "Blink")
                clips.push_back(shot->Clip());
        last = current;
        return IsSettled();
    };
    std::vector<int> layers;
    std::vector<int> points;
    for (int move = 0; move < 3; ++move) {
        const int before = score->Value();
        Swipe({1, 0}, {1, 1});
        ASSERT_TRUE(FrameUntil(watch, 600)) << Report();
        layers.push_back(jelly->IsAlive() ? jelly->Layer() : 0);
        points.push_back(score->Value() - before - 3 * 20);
    }
    EXPECT_THAT(layers, ElementsAre(2, 1, 0));
    EXPECT_THAT(points, ElementsAre(10, 10, 20));
    EXPECT_THAT(clips, ElementsAre("LayerDown", "LayerDown", "Destroying"));
    EXPECT_EQ(gameplay->Turns(), 3);
}

} // namespace
} // namespace KMatchThree::ObstacleTesting
