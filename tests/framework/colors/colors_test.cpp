/*
 * Checks how a paint colour reaches the things an object draws, first as bare colour arithmetic,
 * then through repaint components on a loaded scene, then through named colours in schemes. A
 * repaint mixes the given colour into its target by its type flags, and a scheme tag supplies that
 * colour by key. The scene tests load their objects from text, repaint from a parent object and
 * read the targets back. The last fixture runs on the shipped package instead of test data.
 */
#include "base/serialization/serializator.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/ui/graphic.h"
#include "framework/colors/color_repaints.h"
#include "framework/colors/color_scheme_repaint_tag.h"
#include "framework/colors/ui_color_scheme.h"
#include "framework/shapes/k_line_2d.h"
#include "framework/storage/storage.h"
#include "tests/support/framework_test.h"
#include "tests/support/pictures.h"

namespace Kovalt {
namespace {

constexpr Color red{1, 0, 0};
constexpr Color green{0, 1, 0};
constexpr Color blue{0, 0, 1};

// A component that keeps its colour in bytes.
class ByteTarget : public Component, public IRepaint32Target {
public:
    Color32 GetColor() const override { return color; }
    void SetColor(Color32 value) override { color = value; }

    // The alpha of 40 is neither 0 nor 255, so a repaint that overwrites it instead of keeping it
    // shows up in the result.
    Color32 color{0, 0, 0, 40};
};

class Repainting : public FrameworkTest {
protected:
    static Color SpriteColor(std::string_view path) {
        return ComponentAt<SpriteRenderer>(path).color;
    }
};

TEST(RepaintColor, MixesByTheRuleOfItsType) {
    using enum RepaintColor::Type;
    const Color original{.8f, .4f, .2f, .6f};
    const Color color{.3f, .3f, .6f, .2f};
    // Hue alone keeps saturation .75 and brightness .8 of the original and takes the blue hue,
    // which gives .2, .2, .8. Brightness scales by .6/.8, so .8, .4, .2 become .6, .3, .15. Single
    // channels win over Hue when both are set. Blending picks its formula by the original: .8 with
    // .3 gives 1 - 2 * .2 * .7 = .72, and .4 with .3 gives 2 * .4 * .3 = .24.
    const std::vector<std::pair<RepaintColor::Type, Color>> cases{
        {{}, original},
        {RGBA, color},
        {HSBA, color},
        {RGB, {.3f, .3f, .6f, .6f}},
        {HSB | Red, {.3f, .3f, .6f, .6f}},
        {Alpha, {.8f, .4f, .2f, .2f}},
        {Red | Alpha, {.3f, .4f, .2f, .2f}},
        {Green | Blue | Hue, {.8f, .3f, .6f, .6f}},
        {Hue, {.2f, .2f, .8f, .6f}},
        {Saturate | Alpha, {.8f, .5333f, .4f, .2f}},
        {Brightness, {.6f, .3f, .15f, .6f}},
        {Blending | RGBA, {.72f, .24f, .24f, .36f}},
        {OverlayInverse | OverlayNatural, {.48f, .24f, .36f, .24f}},
        {OverlayNatural, {.72f, .528f, .528f, .36f}},
    };
    SpriteColorRepaint repaint;
    for (const auto& [type, expected] : cases) {
        repaint.type = type;
        EXPECT_THAT(Color32(repaint.TransformColor(original, color)), IsColor(expected.ToHex(), 1))
            << static_cast<int>(type);
    }
}

TEST_F(Repainting, ReachesEveryKindOfTargetOnAndBelowABody) {
    Start(R"(
Body:
  SpriteRenderer: {color: ffffff00}
  SpriteColorRepaint: {}
  children:
    Hidden: {active: false, ImageView: {}, GraphicUIColorRepaint: {}}
    Juice: {ParticleSystem: {palette: [f00, 0f0]}, ParticlesColorRepaint: {}}
    Trail: {TrailRenderer: {}, TrailColorRepaint: {}}
    Line: {KLine2D: {}, RepaintTargetRepaint: {type: [green, blue]}}
    Bytes: {RepaintTargetRepaint: {}}
    Plain: {SpriteRenderer: {}}
    Far: {SpriteRenderer: {}}
    Remote: {SpriteColorRepaint: {target: ../Far}}
    Lost: {SpriteColorRepaint: {}, GraphicUIColorRepaint: {}, ParticlesColorRepaint: {},
           TrailColorRepaint: {}, RepaintTargetRepaint: {}}
)");
    // The target is added after the repaint beside it has been loaded, so the repaint has to find
    // a target that arrives late.
    const auto& bytes = ObjectAt("Body/Bytes").AddComponent<ByteTarget>();
    // Green lies above 1 on purpose: float targets keep the 2, while the byte target saturates at
    // 255.
    const Color paint{.3f, 2, 0};
    RepaintExtensions::Repaint(ObjectAt("Body"), paint);

    // The sprite began with alpha 0 and still has it, since a repaint without a type replaces red,
    // green and blue only.
    EXPECT_EQ(SpriteColor("Body"), Color(.3f, 2, 0, 0));
    EXPECT_EQ(ComponentAt<Graphic>("Body/Hidden").color, paint);
    EXPECT_EQ(ComponentAt<ParticleSystem>("Body/Juice").style.startColor, paint);
    // The start colour takes effect alone here, as the authored palette of two colours is dropped
    // by the repaint.
    EXPECT_TRUE(ComponentAt<ParticleSystem>("Body/Juice").style.palette.empty());
    EXPECT_EQ(ComponentAt<TrailRenderer>("Body/Trail").startColor, paint);
    EXPECT_EQ(ComponentAt<TrailRenderer>("Body/Trail").endColor, Color(.3f, 2, 0, 0));
    // With type green and blue the line keeps its own red of 1, and the green of 2 reads back as
    // 1.
    EXPECT_EQ(ComponentAt<KLine2D>("Body/Line").GetColor(), Color(1, 1, 0));
    EXPECT_EQ(bytes.color, Color32(76, 255, 0, 40)) << "76.5 rounds to the even byte";
    EXPECT_EQ(SpriteColor("Body/Plain"), Color::white);
    // Remote has no sprite of its own and paints Far through its target path, while Plain, with no
    // repaint, stays white.
    EXPECT_EQ(SpriteColor("Body/Far"), paint);
    // Repaints that find no target must survive the painting and report a clear colour.
    for (const auto& lost : ObjectAt("Body/Lost").GetComponents<RepaintColor>())
        EXPECT_EQ(lost->GetColor(), Color::clear);
}

TEST_F(Repainting, BlendsNeverCompoundWhileOtherTypesFollowTheTarget) {
    Start(R"(
Body:
  SpriteRenderer: {color: [0.25, 0.25, 0.25, 1]}
  SpriteColorRepaint: {type: overlay}
  TrailRenderer: {startColor: [0.25, 0.25, 0.25, 1], endColor: [0.75, 0.75, 0.75, 0]}
  TrailColorRepaint: {type: overlay}
  children:
    Fading: {SpriteRenderer: {}, SpriteColorRepaint: {}}
)");
    // Red first turns .25 into .5, 0, 0. Blue must then start from the authored .25 again, giving
    // 0, 0, 2 * .25 * 1 = .5. Mixed into the red result, its blue channel would stay 0.
    RepaintExtensions::Repaint(ObjectAt("Body"), red);
    // A plain type works on the colour the target has now, so an alpha changed from outside
    // between two paints is kept.
    ComponentAt<SpriteRenderer>("Body/Fading").color.a = .5f;
    RepaintExtensions::Repaint(ObjectAt("Body"), blue);

    EXPECT_EQ(SpriteColor("Body"), Color(0, 0, .5f));
    EXPECT_EQ(ComponentAt<TrailRenderer>("Body").startColor, Color(0, 0, .5f));
    EXPECT_EQ(ComponentAt<TrailRenderer>("Body").endColor, Color(.5f, .5f, 1, 0));
    EXPECT_EQ(SpriteColor("Body/Fading"), Color(0, 0, 1, .5f));
}

TEST_F(Repainting, GlobalTagsFollowTheCurrentSchemeAndOthersTheGivenOne) {
    Launch(R"(
Page:
  children:
    Global: {SpriteRenderer: {}, SpriteColorRepaint: {}, ColorSchemeRepaintTag: {key: Ink}}
    Later: {active: false, SpriteRenderer: {}, SpriteColorRepaint: {},
            ColorSchemeRepaintTag: {key: Ink}}
    Local: {SpriteRenderer: {}, SpriteColorRepaint: {},
            ColorSchemeRepaintTag: {key: Ink, global: false}}
    Unknown: {SpriteRenderer: {color: 000}, SpriteColorRepaint: {},
              ColorSchemeRepaintTag: {key: Paper}}
    Idle: {ColorSchemeRepaintTag: {key: Ink}}
)");
    // A tag with no repaint beside it has nothing to drive. It is present after launch and has
    // removed itself by the check below.
    EXPECT_TRUE(ObjectAt("Page/Idle").GetComponent<ColorSchemeRepaintTag>());
    UIColorScheme::Current().SetColor("Ink", red);
    UIRefresh::Invoke();
    RunFrames();
    EXPECT_EQ(SpriteColor("Page/Global"), red);
    EXPECT_EQ(SpriteColor("Page/Later"), Color::white);
    EXPECT_EQ(SpriteColor("Page/Local"), Color::white);
    EXPECT_FALSE(ObjectAt("Page/Idle").GetComponent<ColorSchemeRepaintTag>());
    // An inactive object misses the refresh, so it has to catch up with the scheme at the moment
    // it is activated.
    ObjectAt("Page/Later").SetActive(true);
    EXPECT_EQ(SpriteColor("Page/Later"), red);

    UIColorScheme own;
    own.SetColor("Ink", blue);
    UIColorScheme::Current().SetColor("Ink", green);
    // With the page and Local both off, the explicit repaint must still reach inactive objects.
    ObjectAt("Page").SetActive(false);
    ObjectAt("Page/Local").SetActive(false);
    UIColorSchemeExtensions::Repaint(ObjectAt("Page"), own);
    EXPECT_EQ(SpriteColor("Page/Global"), green);
    EXPECT_EQ(SpriteColor("Page/Local"), blue);
    // The sprite starts black so that two outcomes differ: a key the scheme lacks leaves the
    // colour alone, whereas the white that GetColor falls back to would show.
    EXPECT_EQ(SpriteColor("Page/Unknown"), Color::black);
}

TEST_F(Repainting, SchemesAreStoredAppliedAndUsedInTexts) {
    AddData("UIColor", R"({items: {{type: UIColorScheme, ID: Night,
        colors: {Ink: "255.0.0.255", "0.0.255.255"}}}})");
    Start();
    const auto night = UIColorScheme::GetStorage().GetItemByID("Night");
    ASSERT_TRUE(night);
    EXPECT_EQ(night->FindColor(""), blue);
    UIColorScheme copy;
    copy.SetColor("Stale", green);
    // Loading replaces the whole set of colours: Stale is gone afterwards, and GetColor answers
    // white for it.
    Serializator::FromTextData(copy, Serializator::ToTextData(*night));
    EXPECT_EQ(copy.ID(), "Night");
    EXPECT_EQ(copy.FindColor(""), std::nullopt);
    EXPECT_EQ(copy.GetColor("Stale"), Color::white);

    UIColorScheme& current = UIColorScheme::Current();
    EXPECT_EQ(UIColorSchemeExtensions::ColorizeUI("jam", "Ink"), "jam");
    current.SetColor("Ink", blue);
    current.SetColor("Paper", green);
    // Apply merges, unlike loading: Ink turns from blue to the red of the copy, and Paper, which
    // the copy lacks, stays green.
    current.Apply(copy);
    EXPECT_EQ(current.GetColor("Paper"), green);
    EXPECT_EQ(UIColorSchemeExtensions::ColorizeUI("jam", "Ink"), "<color=#FF0000FF>jam</color>");
}

class ShippedColors : public FrameworkTest {
protected:
    ShippedColors() : FrameworkTest({.packagedFolder = ShippedPackage()}) {}
};

TEST_F(ShippedColors, HaveADefaultSchemeWithTheAccentOfTheMaps) {
    const auto scheme = UIColorScheme::GetStorage().GetItemByID("Default");
    ASSERT_TRUE(scheme);
    // A missing key falls back to a transparent colour, so it fails this comparison instead of
    // reading an empty optional.
    EXPECT_EQ(scheme->FindColor("Main.Field").value_or(Color::clear).a, 1);
}

} // namespace
} // namespace Kovalt
