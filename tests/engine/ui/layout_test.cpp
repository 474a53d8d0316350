/*
 * Checks how rows, columns and fitters place and size their children, when they do so again, and
 * that contradictory rules do not hang or spoil them. Scenes are built from text, and a test then
 * changes a size, a setting or the hierarchy and lets a frame or an explicit rebuild bring the
 * layout up to date. A test component whose height depends on its width stands in for text and
 * counts how often it is measured.
 */
#include "engine/engine_module.h"
#include "engine/scene/component_class.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/linear_layout.h"
#include "tests/support/ui_test.h"

namespace Kovalt {
namespace {

// Like a text, it needs more height the narrower it is.
struct Paragraph : Component, LayoutContent {
    // Height is derived from the current width, so the answer is right only if widths are settled
    // before heights are asked for. At a width of 400 it is 20000 / 400 = 50.
    LayoutSize Measure(LayoutAxis axis) const override {
        ++measurings;
        return {.preferred = axis == WidthAxis ? 2000 : 20000 / Object().Rectangle()->Size().x};
    }

    // Mutable because measuring is a const operation that still has to be counted.
    mutable int measurings = 0;
};

class LayoutTest : public UITest {
protected:
    LayoutTest() { AddComponentClass<Paragraph, Component>(EngineModule(), "Test.Paragraph"); }
};

TEST_F(LayoutTest, SharesRoomByMinimumPreferredAndFlexibleSizes) {
    StartUI(R"(
Row:
  RectTransform: {pivot: 0, size: [100, 100]}
  HorizontalLayout: {padding: [10, 20, 30, 40], spacing: 5, align: [0, 1]}
  children:
    Own: {RectTransform: {size: [50, 10]}}
    Off: {active: false, RectTransform: {size: 70}}
    Free: {RectTransform: {size: 70}, LayoutElement: {ignored: true}}
    Soft: {RectTransform: {pivot: 1}, LayoutElement: {minWidth: 20, width: 100, flexWidth: 1, height: 90}}
    Wide: {RectTransform: {anchor: fill}, LayoutElement: {width: 200, flexWidth: 3, flexHeight: 1}})");

    // Padding (10 + 30), two gaps of 5 and the fixed 50 leave width - 100 to share. At 400 the
    // preferred 100 and 200 fit exactly; at 800 the spare 400 is split 1 to 3. At 260 there are
    // 160: the minimum 20 goes first, and the other 140 cover half of what each still wants. At 50
    // only the minimums remain.
    for (const auto& [width, soft, wide] :
         {std::array<float, 3>{400, 100, 200}, {800, 200, 500}, {260, 60, 100}, {50, 20, 0}}) {
        ObjectAt("UI/Row").Rectangle()->SetSize({width, 100});
        RunFrames();
        EXPECT_THAT(PlaceOf("UI/Row/Own"), IsAbout({10, 50, 50, 10}));
        EXPECT_THAT(PlaceOf("UI/Row/Soft"), IsAbout({65, 20, soft, 40}));
        EXPECT_THAT(PlaceOf("UI/Row/Wide"), IsAbout({70 + soft, 20, wide, 40}));
        // An ignored child keeps its own place in the middle of the row, and the inactive one
        // takes neither room nor a gap.
        EXPECT_THAT(PlaceOf("UI/Row/Free"), IsAbout({width / 2 - 35, 15, 70, 70}));
    }
}

TEST_F(LayoutTest, AlignsChildrenThatLeaveRoom) {
    StartUI(R"(
Column:
  RectTransform: {pivot: 0, size: 100}
  VerticalLayout: {stretch: false}
  children: {A: {RectTransform: {size: 20}}, B: {RectTransform: {size: 40}}})");

    // The children are 60 high together, which leaves 40. The first one is on top, so its lower
    // edge is at 40 when the pair sits at the bottom, at 60 in the middle and at 80 at the top.
    for (const auto& [alignment, corner] :
         {std::pair<Vector2, Vector2>{{0, 0}, {0, 40}}, {{.5, .5}, {40, 60}}, {{1, 1}, {80, 80}}}) {
        ComponentAt<LinearLayout>("UI/Column").SetAlignment(alignment);
        RunFrames();
        EXPECT_THAT(PlaceOf("UI/Column/A"), IsAbout({corner.x, corner.y, 20, 20}));
    }
}

constexpr std::string_view popup = R"(
Popup:
  RectTransform: {pivot: 0, size: [500, 0]}
  VerticalLayout: {spacing: 10}
  SizeFitter: {}
  children:
    Title: {RectTransform: {size: 30}}
    Row:
      RectTransform: {}
      HorizontalLayout: {}
      children:
        Icon: {RectTransform: {size: [100, 20]}}
        Text: {RectTransform: {}, Paragraph: {}, LayoutElement: {}})";

TEST_F(LayoutTest, HeightsFollowWidthsThroughNestedLayoutsAfterEveryKindOfChange) {
    StartUI(popup);
    EXPECT_THAT(PlaceOf("UI/Popup/Row/Text"), IsAbout({100, 0, 400, 50}));
    SceneObject& root = ObjectAt("UI/Popup");
    auto& element = ComponentAt<LayoutElement>("UI/Popup/Row/Text");
    const auto height = [&] {
        Layout::Rebuild();
        return root.Rectangle()->Size().y;
    };
    // Title 30, gap 10 and a row of 50, as the text has 400 of the 500 left beside the icon.
    EXPECT_FLOAT_EQ(height(), 90);

    // Now the text is 200 wide and so 100 high: 30 + 10 + 100.
    root.Rectangle()->SetSize({300, 0});
    EXPECT_FLOAT_EQ(height(), 140);
    root.Find("Row/Icon")->Rectangle()->SetSize({200, 20});
    EXPECT_FLOAT_EQ(height(), 240);
    // The element's own height takes precedence over the measured 200, until the element is
    // disabled below.
    element.SetPreferred(HeightAxis, 60);
    EXPECT_FLOAT_EQ(height(), 100);
    element.SetEnabled(false);
    EXPECT_FLOAT_EQ(height(), 240);
    root.Find("Title")->Clone(&root);
    EXPECT_FLOAT_EQ(height(), 280);
    root.Find("Title")->SetActive(false);
    EXPECT_FLOAT_EQ(height(), 240);

    root.Find("Row")->Destroy();
    // No explicit rebuild here: the frame itself has to notice the removal. Only the cloned title
    // is left, without a gap.
    RunFrames();
    EXPECT_FLOAT_EQ(root.Rectangle()->Size().y, 30);
}

TEST_F(LayoutTest, MeasuresNothingWhileNothingIsResized) {
    StartUI(popup);
    int& measurings = ComponentAt<Paragraph>("UI/Popup/Row/Text").measurings;
    measurings = 0;

    // Moving the popup or the camera alters no size, so it must not cause any measuring.
    ObjectAt("UI/Popup").SetLocalPosition({70, 80, 0});
    ObjectAt("Camera").SetPosition({1, 2, 0});
    RunFrames(3);
    EXPECT_EQ(measurings, 0);
}

TEST_F(LayoutTest, OutlivesRulesAndNumbersThatMakeNoSense) {
    StartUI(R"(
Feud:
  RectTransform: {size: 10}
  SizeFitter: {width: true}
  AspectFitter: {ratio: 3}
  VerticalLayout: {}
  children:
    Text: {RectTransform: {}, Paragraph: {}, AspectFitter: {ratio: 0.5}}
    Bare: {VerticalLayout: {}, SizeFitter: {}, AspectFitter: {ratio: 0}}
Lost: {RectTransform: {}, VerticalLayout: {}, SizeFitter: {}, children: {A: {RectTransform: {}}}})");
    auto& lost = ComponentAt<LinearLayout>("UI/Lost");
    // Numbers that are not finite must not stick: once sensible ones are back, the height is the
    // padding alone, 5 + 5, since the child has none.
    lost.SetSpacing(NAN);
    lost.SetPadding(Vector4(INFINITY));
    RunFrames(2);

    lost.SetSpacing(0);
    lost.SetPadding(Vector4(5));
    RunFrames();
    EXPECT_FLOAT_EQ(lost.Object().Rectangle()->Size().y, 10);
}

} // namespace
} // namespace Kovalt
