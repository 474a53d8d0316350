/*
 * Checks text from the distance field of a glyph up to labels and an editable input. The label
 * tests start a small scene, change a component and read back layout, pixels or events. LabelTest
 * sets up the screen, DrawnLabelTest turns drawing on to count and measure exact colours, and
 * TextInputTest sends taps and keystrokes through the platform. Changes show after a frame has
 * run, so StartWith, NextPicture, Tap and Send run frames themselves.
 */
#include "engine/text/distance_field.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_input.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Kovalt {
namespace {

using testing::ElementsAre;

void AddBox(std::vector<ContourEdge>& edges, Vector2 min, Vector2 max) {
    const Vector2 corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
    for (int index = 0; index < 4; ++index)
        edges.push_back({corners[index], corners[(index + 1) % 4]});
}

TEST(DistanceField, MeasuresToTheUnionOfOverlappingContours) {
    std::vector<ContourEdge> edges;
    AddBox(edges, {0, 0}, {1, .4f});
    AddBox(edges, {.3f, .1f}, {.7f, 1});
    const DistanceField field = DistanceField::Of(edges);

    // Positive distances lie outside. {.76, 1.08} is .06 and .08 past a corner, so .1 away. {.5,
    // .4}, {.3, .2} and {.5, .1} lie on an edge of one box but inside the other, where a field
    // that took each contour alone would give 0. They are .2, .2 and .1 deep, yet share the
    // expected -.07.
    const std::pair<Vector2, float> distances[] = {
        {{.1f, -.1f}, .1f}, {{.76f, 1.08f}, .1f}, {{.1f, .38f}, -.02f}, {{.5f, .4f}, -.07f},
        {{0, 1}, .26f},     {{.3f, .2f}, -.07f},  {{.5f, .1f}, -.07f}};
    for (const auto& [point, distance] : distances) {
        // The cast drops the fraction, so the sample can be almost a texel off the point, hence
        // the tolerance of one texel's worth of levels. Rows are stored top first, so the index
        // flips y.
        const glm::ivec2 texel = (point - field.area.Min()) * DistanceField::texelsPerEm;
        EXPECT_NEAR(field.levels.at((field.height - 1 - texel.y) * field.width + texel.x) / 255.f,
                    DistanceField::LevelAt(distance), DistanceField::levelsPerTexel)
            << point.x << ", " << point.y;
    }
}

// A screen of 400 by 200 on which a unit of the canvas or of the world is a pixel.
class LabelTest : public EngineTest {
protected:
    explicit LabelTest(bool draw = false)
        : EngineTest(
              {.width = 400, .height = 200, .draw = draw, .packagedFolder = ShippedPackage()}) {}

    // The children are pasted right after their key, so they must begin with a line break and be
    // indented deeper than it.
    void StartWith(const std::string& children) {
        Start(R"(
Camera: {Camera: {halfHeight: 100, background: 00f}}
UI:
  RectTransform:
  Canvas: {referenceSize: [400, 200]}
  children:)" +
              children);
        RunFrames();
    }
};

TEST_F(LabelTest, GivesLayoutsItsHeightAndRasterisesNothingWithDrawingOff) {
    StartWith(R"(
    Text:
      RectTransform: {size: [100, 0]}
      Label: {text: one, size: 50}
      SizeFitter:)");
    auto& label = ComponentAt<Label>("UI/Text");
    EXPECT_NEAR(label.Area().height, 60, .01);

    label.SetText("one two<br>");
    // The box stays 60 high, one line, until the size fitter has had a frame.
    EXPECT_TRUE(label.Overflows());
    RunFrames();
    EXPECT_NEAR(label.Area().height, 120, .01);
    EXPECT_FALSE(label.Overflows());

    label.SetRichText(false);
    // Read as plain text, the tag gives four glyphs beside the six letters, and the space gives
    // none.
    EXPECT_EQ(label.Placed().glyphs.size(), 10u);
    EXPECT_EQ(GlyphAtlas::Instance().PageCount(), 0u);
}

class DrawnLabelTest : public LabelTest {
protected:
    DrawnLabelTest() : LabelTest(true) {}

    Image NextPicture() {
        RunFrames();
        return platform->Capture();
    }

    int Count(Color32 color) { return std::ranges::count(NextPicture().Pixels(), color); }

    // The rows and columns around the pixels of one colour.
    Rect ExtentOf(Color32 color) {
        const Image picture = NextPicture();
        std::vector<Vertex> points;
        // Picture rows run downwards, so y is flipped. The points are pixel corners, which makes
        // an extent one less than the number of rows: rows 10 to 12 give a height of 2.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.At(x, y) == color)
                    points.push_back({Vector2(x, picture.Height() - y)});
        return BoundsOf(points);
    }

    static constexpr Color32 white{255, 255, 255};
    static constexpr Color32 red{255, 0, 0};
    static constexpr Color32 green{0, 255, 0};
    static constexpr Color32 background{0, 0, 255};
};

TEST_F(DrawnLabelTest, OutlineAndShadowLieBehindEveryFace) {
    StartWith(R"(
    Text: {RectTransform: {anchor: fill}, Label: {text: HH, size: 100}})");
    const int faces = Count(white);
    const Rect plain = ExtentOf(white);
    EXPECT_NEAR(plain.height, 72, 1);
    EXPECT_NEAR(plain.Center().y, 100, 1);

    // At size 100 the outline reaches .2 * 100 = 20 pixels beyond the faces. The shadow drops by
    // 10 and has the outline's width too, so it ends 30 below them. The steady white count shows
    // that no outline covers a neighbouring face.
    ComponentAt<Label>("UI/Text").SetLook(
        {.outline = .2f, .outlineColor = {1, 0, 0}, .shadow = {0, -.1f}, .shadowColor = {0, 1, 0}});
    EXPECT_NEAR(Count(white), faces, 10);
    EXPECT_NEAR(ExtentOf(red).x, plain.x - 20, 1);
    EXPECT_NEAR(ExtentOf(red).Max().y, plain.Max().y + 20, 1);
    EXPECT_NEAR(ExtentOf(green).y, plain.y - 30, 1);
}

TEST_F(DrawnLabelTest, EdgesAreSmoothButSharpAtAnyScale) {
    Start(R"(
Camera: {Camera: {halfHeight: 100, background: 00f}}
Score: {WorldLabel: {text: I}})");
    for (const float scale : {20.f, 300.f}) {
        ObjectAt("Score").SetLocalScale(Vector3(scale));
        const Image picture = NextPicture();
        const auto row = picture.Pixels().subspan(std::size_t{100} * 400, 400);
        const auto solid = std::ranges::count(row, white);
        EXPECT_NEAR(solid, scale * .125f, 2);
        // What is neither solid nor background is a blended edge pixel. The bound is the same at
        // both scales, while an enlarged bitmap would blur fifteen times wider.
        EXPECT_THAT(400 - solid - std::ranges::count(row, background), testing::AnyOf(1, 2, 3, 4));
    }
}

TEST_F(DrawnLabelTest, FollowsItsTextAndColorWhileTagsKeepTheirs) {
    Start(R"(
Camera: {Camera: {halfHeight: 100, background: 00f}}
Score: {WorldLabel: {text: 1, size: 100, outline: 0.1}})");
    auto& label = ComponentAt<ILabel>("Score");
    const int one = Count(white);

    label.SetText("1<color=#0f0>1");
    EXPECT_NEAR(Count(green), one, one / 10.);
    label.SetTextColor({1, 0, 0});
    EXPECT_NEAR(Count(red), one, one / 10.);
    EXPECT_NEAR(Count(green), one, one / 10.);
    // A tag keeps its own hue, but the alpha of the text color hides tagged characters and the
    // outline too.
    label.SetTextColor({1, 0, 0, 0});
    EXPECT_EQ(Count(background), 400 * 200);
}

TEST_F(DrawnLabelTest, FullAtlasGoesOnInAnotherPage) {
    StartWith(R"(
    Text: {RectTransform: {anchor: fill}, Label: {text: A, size: 100}})");
    const Image before = NextPicture();
    // The bound of 500 makes an atlas that never opens a second page fail the assertion below
    // instead of looping on.
    for (GlyphId glyph = 100; GlyphAtlas::Instance().PageCount() < 2 && glyph < 500; ++glyph)
        GlyphAtlas::Instance().Get(Font::Default(), glyph);
    ASSERT_EQ(GlyphAtlas::Instance().PageCount(), 2u);
    EXPECT_TRUE(NextPicture() == before);

    auto& label = ComponentAt<Label>("UI/Text");
    label.SetText("H");
    const int alone = Count(white);
    label.SetText("<color=#f00>A</color> H");
    EXPECT_NEAR(Count(white), alone, alone / 10.);
    EXPECT_GT(Count(red), alone / 2);
}

class TextInputTest : public LabelTest {
protected:
    TextInputTest() {
        StartWith(R"(
    Name:
      RectTransform: {size: [200, 60]}
      ImageView:
      TextInput: {label: Text, placeholder: Hint, caret: Caret}
      children:
        Text: {RectTransform: {anchor: fill}, Label: {}}
        Hint: {}
        Caret: {})");
        input = ComponentAt<TextInput>("UI/Name");
        Record(input->onChanged, "changed ");
        Record(input->onEndEdit, "ended ");
    }

    void Record(UIEvent<const std::string&>& event, std::string prefix) {
        listeners.push_back(event.AddListener(
            [this, prefix](const std::string& text) { events.push_back(prefix + text); }));
    }

    void Tap(Vector2 position) {
        platform->TouchDown(position);
        platform->TouchUp(position);
        RunFrames(2);
    }

    void Send(const std::vector<Keystroke>& keystrokes) {
        for (const Keystroke& keystroke : keystrokes) {
            if (const Key* const key = std::get_if<Key>(&keystroke)) {
                platform->KeyDown(*key);
                platform->KeyUp(*key);
            } else {
                platform->TypeText(std::get<std::string>(keystroke));
            }
            RunFrames();
        }
    }

    std::vector<std::string> events;
    // Declared after events, and so destroyed before the list that the callbacks write to.
    std::vector<Subscription> listeners;
    Handle<TextInput> input;
};

TEST_F(TextInputTest, EditsWholeCharactersWithinItsLimit) {
    using enum Key;
    // In the second case Backspace and Left do nothing at the start, Delete takes the a, and Right
    // steps over the b to place the x. In the third, äöü leaves room for two of five characters,
    // although it is six bytes, so 345 and 6 are dropped. In the last, control characters vanish
    // and the stray byte becomes a replacement character.
    const std::pair<std::vector<Keystroke>, const char*> cases[] = {
        {{"süß", Backspace, Left, "ä"}, "säü"},
        {{"abc", Home, Backspace, Left, Delete, Right, "x", End, Delete, Right, "y"}, "bxcy"},
        {{"äöü", Home, "12345", "6"}, "12äöü"},
        {{"a\n\x01\xFF"}, "a\uFFFD"},
    };
    input->SetMaxLength(5);
    input->Focus();
    for (const auto& [keystrokes, text] : cases) {
        input->SetText("");
        Send(keystrokes);
        EXPECT_EQ(input->Text(), text);
        EXPECT_EQ(input->label->Text(), text);
    }
}

TEST_F(TextInputTest, HasTheKeyboardFromATapUntilTheEditEnds) {
    // Destroying the input has to come last, since each other ending is followed by another round
    // with it.
    const std::function<void()> endings[] = {
        [&] { Send({Key::Enter}); },
        [&] { Send({Key::Escape}); },
        [&] { Tap({10, 10}); },
        [&] { input->Object().Destroy(); },
    };
    for (const auto& end : endings) {
        // This must not raise onChanged, or later rounds would list an extra event.
        input->SetText("");
        RunFrames();
        EXPECT_TRUE(input->placeholder->IsActiveSelf());
        Tap({200, 100});
        Tap({210, 100});
        Send({"a", Key::Left});
        EXPECT_FALSE(input->placeholder->IsActiveSelf());

        end();
        RunFrames();
        EXPECT_FALSE(platform->isTextInputOn);
        EXPECT_THAT(std::exchange(events, {}), ElementsAre("changed a", "ended a"));
    }
}

TEST_F(TextInputTest, HandsTheKeyboardToAnother) {
    TextInput& other = *input->Object().Clone(&ObjectAt("UI")).GetComponent<TextInput>();
    input->Focus();
    other.Focus();
    Send({"b"});
    // The clone does not share the listeners, or its b would be listed as a change.
    EXPECT_THAT(events, ElementsAre("ended "));
    EXPECT_EQ(other.label->Text(), "b");

    other.Object().SetActive(false);
    other.Focus();
    EXPECT_FALSE(platform->isTextInputOn);
}

TEST_F(TextInputTest, CaretGoesWhereItIsTappedAndStaysInView) {
    input->SetText("<br>");
    RunFrames();
    // One pixel inside the left edge, which is -100 in canvas units, so the caret goes before the
    // first character.
    Tap({101, 100});
    EXPECT_TRUE(input->caret->IsActiveSelf());
    EXPECT_NEAR(input->caret->Position().x, -100, .01);

    Send({"The quick brown fox jumps "});
    EXPECT_THAT(input->label->Text(), testing::EndsWith("jumps "));
    EXPECT_NEAR(input->caret->Position().x, 85, 15);
    Send({Key::End});
    EXPECT_THAT(input->label->Text(), testing::EndsWith("<br>"));
    EXPECT_FALSE(input->label->Overflows());

    Send({Key::Enter});
    EXPECT_THAT(input->label->Text(), testing::StartsWith("The"));
    EXPECT_FALSE(input->caret->IsActiveSelf());
}

TEST_F(TextInputTest, PasswordShowsDots) {
    input->SetType(InputType::Password);
    input->SetText("öl");
    RunFrames();
    EXPECT_EQ(input->label->Text(), "••");
    EXPECT_EQ(input->Text(), "öl");
}

} // namespace
} // namespace Kovalt
