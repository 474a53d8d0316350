/*
 * Checks the title screen as it is drawn: a tapped fruit's sound, splash and hop, and a background
 * that reaches the edges at several screen shapes.
 */
#include "engine/particles/particle_system.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

namespace KMatchThree {
namespace {

class Title : public GameTest {
protected:
    Title() : GameTest({.draw = true}) { LaunchGame(); }
};

TEST_F(Title, ATappedFruitSoundsSplashesAndComesBackToItsPlace) {
    SceneObject& lemon = ObjectAt("Screen/Title/Title/Lemon");
    const Vector3 rest = lemon.Find("Picture")->LocalPosition();

    Tap(lemon);
    EXPECT_THAT(platform->Speakers().effects, testing::ElementsAre("Pop3"));
    EXPECT_TRUE(lemon.GetComponentInChildren<ParticleSystem>()->IsAlive());
    // After 0.16 s the picture is still in the air, at least 50 units above its rest.
    RunFrames(2, .08f);
    EXPECT_GT(lemon.Find("Picture")->LocalPosition().y, rest.y + 50);
    KeepPicture(platform->Capture(), "title_hop");

    RunFrames(4, .25f);
    // A further second ends the hop. The comparison is exact, so repeated taps cannot make the
    // fruit drift.
    EXPECT_EQ(lemon.Find("Picture")->LocalPosition(), rest);
}

TEST_F(Title, FillsEveryShapeOfScreen) {
    for (const auto& [width, height] :
         {std::pair{540, 960}, {360, 840}, {768, 1024}, {1280, 720}}) {
        platform->Resize(width, height);
        // The new size needs a frame to be laid out and drawn before it is captured.
        RunFrames();
        const Image picture = platform->Capture();
        KeepPicture(picture, fmt::format("title_{}x{}", width, height));
        // The corner pixels of each side suffice: blue sky at the top and green grass at the
        // bottom, where a gap would show another colour.
        for (const int x : {0, width - 1}) {
            const Color32 sky = picture.At(x, 0);
            const Color32 grass = picture.At(x, height - 1);
            EXPECT_TRUE(sky.b > sky.g && sky.g > sky.r) << width << 'x' << height;
            EXPECT_TRUE(grass.g > grass.r && grass.g > grass.b) << width << 'x' << height;
        }
    }
}

} // namespace
} // namespace KMatchThree
