#include "engine/app/frame_time.h"
#include "engine/drawing/sprite_renderer.h"
#include "game/presentation/content_overlay.h"
#include "presentation_test.h"

#include <fmt/core.h>

namespace KMatchThree::PresentationTesting {
namespace {

// The overlay's opacity counts in eighths, and a frame of 1/8 s moves it by one.
class ContentOverlayTest : public PresentationTest {
protected:
    static constexpr float tick = .125f;

    void SetUp() override {
        Launch(R"(
Chip:
  children:
    Overlay: {SpriteRenderer: {}, ContentOverlay: {}}
    Marked: {active: false, SpriteRenderer: {}, ContentOverlay: {sprite: C, alpha: 0.25}})");
        // Fades go by unscaled time, whatever the board's speed.
        FrameTime::SetScale(.5f);
        overlay = &ComponentAt<ContentOverlay>("Chip/Overlay");
    }

    // The sprite and opacity of the overlay after each frame.
    std::string Trace(int frames, std::string_view path = "Chip/Overlay") {
        const auto& renderer = ComponentAt<SpriteRenderer>(path);
        std::string trace;
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1, tick);
            trace += fmt::format("{}{}{}", trace.empty() ? "" : " ", NameOf(renderer.sprite),
                                 renderer.color.a * 8);
        }
        return trace;
    }

    Handle<ContentOverlay> overlay;
};

TEST_F(ContentOverlayTest, CrossFadesToTheLatestTargetFromWhereTheOpacityStands) {
    overlay->SetOverlay(SpriteNamed("A"));
    EXPECT_EQ(Trace(2), "A1 A2");
    overlay->SetOverlay(SpriteNamed("B"));
    EXPECT_EQ(Trace(7), "A1 A0 B1 B2 B3 B4 B4");
    EXPECT_FALSE(overlay->IsFading());

    // The same target again changes nothing, and none fades the overlay out and clears it.
    overlay->SetOverlay(SpriteNamed("B"));
    EXPECT_EQ(Trace(1), "B4");
    EXPECT_FALSE(overlay->IsFading());
    overlay->SetOverlay(nullptr);
    EXPECT_EQ(Trace(6), "B3 B2 B1 B0 -0 -0");
    EXPECT_FALSE(overlay->IsFading());

    // A change during a fade-out only changes what comes next.
    overlay->SetOverlay(SpriteNamed("A"));
    EXPECT_EQ(Trace(4), "A1 A2 A3 A4");
    overlay->SetOverlay(SpriteNamed("B"));
    EXPECT_EQ(Trace(2), "A3 A2");
    overlay->SetOverlay(SpriteNamed("C"));
    EXPECT_EQ(Trace(4), "A1 A0 C1 C2");
}

TEST_F(ContentOverlayTest, SwitchingItOffForgetsTheTargetAndSwitchingItOnShowsItsOwnAtOnce) {
    overlay->SetOverlay(SpriteNamed("A"));
    EXPECT_EQ(Trace(2), "A1 A2");
    overlay->SetActive(false);
    overlay->SetActive(true);
    EXPECT_EQ(overlay->Overlay(), nullptr);
    EXPECT_FALSE(overlay->IsFading());
    EXPECT_EQ(Trace(2), "-0 -0");

    ObjectAt("Chip/Marked").SetActive(true);
    EXPECT_EQ(Trace(1, "Chip/Marked"), "C2");
}

} // namespace
} // namespace KMatchThree::PresentationTesting
