/*
 * Opens composed pages in the launched game and checks them by touch, by state and by picture.
 * Open looks up a host by ID, shows a page on it and waits; Shown then reaches into that same host
 * for a component, so a test needs an Open before it uses Shown or `host`. BuildPopup and
 * BuildSidebar fill their pages with one common set of elements, which DrawnPopups measures on
 * several screen shapes.
 */
#include "engine/drawing/sprite.h"
#include "engine/text/text_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "framework/behaviours/button.h"
#include "framework/composed/composed_container.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/control_elements.h"
#include "framework/composed/display_elements.h"
#include "framework/composed/stock_pages.h"
#include "framework/pages/page.h"
#include "framework/pages/ui_panel.h"
#include "framework/storage/storage.h"
#include "tests/support/game_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

namespace KMatchThree {
namespace {

using namespace ComposedPages;
using ComposedPages::Page;

// Into a page or a container.
template <class Holder>
void AddEveryElement(Holder& holder) {
    // The type of `holder` depends on the template parameter, so each AddElement call needs the
    // word `template` before its type argument.
    const auto image = holder.template AddElement<ComposedImage>();
    image->SetSprite(AssetManager::GetAsset<Sprite>("Strawberry"));
    image->SetHeight(90);
    holder.template AddElement<ComposedText>()->SetText(
        "Fresh from the orchard, and ripe for the jam jar.");
    holder.template AddElement<ComposedElement>("ComposedDivider");

    const auto selector = holder.template AddElement<ComposedValueSelector>();
    selector->SetTitle("Language");
    selector->SetValues({"English<br><size=60%>English</size>", "Deutsch"});
    const auto slider = holder.template AddElement<ComposedSlider>();
    slider->SetTitle("Geräusche");
    // Starts off the middle of the range, so that a touch on the middle of the track is a change,
    // from 7 to 5.
    slider->SetRange(IntRange(0, 10), 7);
    const auto toggle = holder.template AddElement<ComposedToggle>();
    toggle->SetTitle("Vibration");
    toggle->SetValue(true, false);
    const auto input = holder.template AddElement<ComposedInputField>();
    input->SetTitle("Your name");
    input->SetText("Marmalade");

    const auto row = holder.template AddElement<ComposedContainer>("ComposedHorizontalLayout");
    row->template AddElement<ComposedButton>("ComposedButtonRed")->SetLabel("Leave");
    row->template AddElement<ComposedButton>()->SetLabel("Play on");
}

void BuildPopup(Page& page) {
    page.AddElement<ComposedTitle>()->SetTitle("Out of lives!");
    AddEveryElement(page);
}

void BuildSidebar(Page& page) {
    page.AddElement<ComposedTitle>()->SetTitle("Einstellungen");
    const auto list = page.AddElement<ComposedContainer>("ComposedScroll");
    // The elements go into the scrolling list and not into the page, so the title above stays out
    // of the scrolled part.
    AddEveryElement(*list);
    list->AddElement<ComposedFlexibleSpace>();
    list->AddElement<ComposedButton>("ComposedButtonOrange")->SetLabel("Datenschutzerklärung");
    list->AddElement<ComposedButton>("ComposedButtonBlue")->SetLabel("Support");
    const auto locked = list->AddElement<ComposedButton>();
    locked->SetLabel("Locked");
    locked->SetInteractable(false);
}

class Popups : public GameTest {
protected:
    explicit Popups(bool draw = false) : GameTest({.draw = draw}) { LaunchGame(); }

    // 24 frames of 0.04 s give the pages 0.96 s of game time to open or close.
    void Settle() { RunFrames(24, .04f); }

    void Open(std::string_view id, std::shared_ptr<Page> page) {
        host = ComposedPage::ByID(id);
        // The page is handed over here; a test that wants to look at it later keeps its own
        // pointer, as the double tap test does with `parent`.
        host->Show(std::move(page));
        Settle();
    }

    template <class T>
    T& Shown() const {
        // The result of the search is dereferenced unchecked, so the open page must hold a
        // component of this type.
        return *host->Object().GetComponentInChildren<T>();
    }

    Handle<ComposedPage> host;
};

TEST_F(Popups, EveryPageLeavesTheHostsAlone) {
    EXPECT_THAT(platform->Speakers().tracks, testing::ElementsAre("MapMusic"));
    for (const char* id : {"Popup", "Sidebar", "Offer"}) {
        Open(id, std::make_shared<WaitingPage>());
        // Each stored page needs one entry that both names the host's panel and has the mode
        // Ignore. An Ignore entry for some other panel does not count.
        for (const auto& page : UI::Page::GetStorage())
            EXPECT_TRUE(std::ranges::any_of(page->panels,
                                            [&](const auto& info) {
                                                return info.Panel() ==
                                                           host->Object().GetComponent<UIPanel>() &&
                                                       info.mode ==
                                                           UI::Page::PanelInfo::Mode::Ignore;
                                            }))
                << page->ID() << " does not ignore " << id;
    }
}

TEST_F(Popups, ADoubleTapOnAcceptActsOnceAtAnyPace) {
    // Lies under each purchase page, to show that the second tap does not go through and close it
    // as well.
    const auto parent = std::make_shared<ErrorPage>("No jam today.");
    Open("Popup", parent);
    // Tries gaps of 0 to 11 frames, so that the second tap falls on different moments of the
    // page's closing.
    for (int gap = 0; gap < 12; ++gap) {
        int purchases = 0;
        Open("Popup", std::make_shared<AcceptPage>("Buy it?", "Buy", [&] { ++purchases; }));
        // Looked up once, before the first tap: by the second one the page may be on its way out,
        // and a new search could find another page's button.
        const SceneObject& accept = Shown<ComposedButton>().Object();
        Tap(accept);
        RunFrames(gap);
        Tap(accept);
        Settle();
        EXPECT_EQ(purchases, 1) << gap;
        EXPECT_TRUE(parent->IsVisible()) << gap;
    }

    Tap(Shown<ComposedText>().Object());
    Settle();
    EXPECT_TRUE(parent->IsVisible()) << "The window keeps a tap from the background";
    Tap(Shown<ComposedTitle>().back->Object());
    Settle();
    EXPECT_FALSE(host->IsShown());
}

TEST_F(Popups, ControlsAnswerTouchesAndATapBesideThemCloses) {
    Open("Sidebar", std::make_shared<FastPage>(BuildSidebar));
    // All three callbacks write to one string, so it also shows their order and any extra call.
    // The toggle goes from on to off, the slider from 7 to 5, and the selector from index 0 to 1,
    // which makes "off 5 #1".
    std::string heard;
    Shown<ComposedToggle>().onValueChanged = [&](bool on) { heard += on ? "on " : "off "; };
    Shown<ComposedSlider>().onValueChanged = [&](float to) { heard += fmt::format("{} ", to); };
    Shown<ComposedValueSelector>().onSelect = [&](int id) { heard += fmt::format("#{}", id); };

    Tap(Shown<ComposedToggle>().Object());
    Tap(*Shown<Slider>().Object().Find("Track"));
    Tap(Shown<ComposedValueSelector>().rightButton->Object());
    Settle();
    EXPECT_EQ(heard, "off 5 #1");
    EXPECT_EQ(Shown<ComposedSlider>().Int(), 5);
    EXPECT_LT(Shown<ComposedToggle>().Object().Find("Switch/Knob")->LocalPosition().x, 0);

    EXPECT_GT(Shown<ScrollView>().MaxOffset(), 0);
    // Has to be read before the elements are hidden, as the later check compares the shrunken
    // window with it.
    const float fullHeight = host->GetContainer().Rectangle()->Size().y;
    for (const auto& element : host->Object().GetComponentsInChildren<ComposedElementTitled>())
        element->SetActive(false);
    RunFrames();
    EXPECT_NEAR(Shown<ScrollView>().MaxOffset(), 0, .01f);
    EXPECT_LT(host->GetContainer().Rectangle()->Size().y, fullHeight - 100)
        << "It hugs a short list";

    platform->TouchDown({10, 480});
    RunFrames(2);
    platform->TouchUp({10, 480});
    Settle();
    EXPECT_FALSE(host->IsShown());
}

TEST_F(Popups, ARefusedNameCannotBeEntered) {
    std::string name = "Jam";
    // The last function accepts or refuses a name, here each one of four characters. The first "m"
    // makes "Jamm", which is refused, so `name` stays "Jam" and the page stays open; the second
    // makes "Jammm", which is accepted and closes it.
    Open("Popup", std::make_shared<RenamePage>(
                      name, [&](const std::string& typed) { name = typed; },
                      [](const std::string& typed) { return typed.size() != 4; }));
    for (const char* expected : {"Jam", "Jammm"}) {
        Tap(Shown<TextInput>().Object());
        platform->TypeText("m");
        RunFrames(2);
        Tap(Shown<ComposedButton>().Object());
        Settle();
        EXPECT_EQ(name, expected);
    }
    EXPECT_FALSE(host->IsShown());
}

class DrawnPopups : public Popups {
protected:
    DrawnPopups() : Popups(true) {}

    // Gives the screen rectangle of an object from two opposite corners, seen through the camera
    // of its canvas. The object must have a Rectangle and stand under a Canvas.
    static Rect OnScreen(const SceneObject& object) {
        const Camera& camera = *object.GetComponentInParent<Canvas>()->CurrentCamera();
        const auto corners = object.Rectangle()->WorldCorners();
        return Rect::FromCorners(camera.WorldToScreen(corners[0]),
                                 camera.WorldToScreen(corners[2]));
    }
};

TEST_F(DrawnPopups, FitEveryShapeOfScreen) {
    // Only the first entry spells out std::pair; it fixes the element type for the braces after
    // it. The same holds for the sizes below.
    for (const auto& [id, build] : {std::pair{"Popup", &BuildPopup}, {"Sidebar", &BuildSidebar}}) {
        Open(id, std::make_shared<FastPage>(build));
        for (const auto& [width, height] :
             {std::pair{1080, 1920}, {720, 1680}, {1536, 2048}, {1280, 720}}) {
            const std::string name = fmt::format("{}_{}x{}", id, width, height);
            // The page stays open through the sizes, so each one checks that an open window
            // adapts, not just a new one.
            platform->Resize(width, height);
            RunFrames();
            KeepPicture(platform->Capture(), name);

            // Leaves one pixel of slack on each side for rounding: at a width of 1080, x may run
            // from -1 to 1081.
            const Rect screen(-1, -1, width + 2.f, height + 2.f);
            // The frame stands out around the window; a drawer's must not run off the side.
            const Handle<SceneObject> frame = host->GetContainer().Find("Frame");
            // The next line dereferences the frame, so a missing one has to end the test here.
            ASSERT_TRUE(frame) << name;
            EXPECT_TRUE(OnScreen(*frame).Min().x >= -1 && OnScreen(*frame).Max().x <= width + 1)
                << name << ' ' << OnScreen(*frame).Min().x << ' ' << OnScreen(*frame).Max().x;
            for (const SceneObject* part :
                 {&host->GetContainer(), &Shown<ComposedTitle>().back->Object()})
                EXPECT_TRUE(screen.Contains(OnScreen(*part).Min()) &&
                            screen.Contains(OnScreen(*part).Max()))
                    << name << ' ' << part->name;
            for (const Handle<Label>& label : host->Object().GetComponentsInChildren<Label>())
                EXPECT_FALSE(label->Overflows()) << name << ' ' << label->Text();
            // Measures the button's own size and not its screen rectangle, so 132 is in layout
            // units. The shorter side counts: 400 by 120 would fail.
            for (const Handle<Button>& button : host->Object().GetComponentsInChildren<Button>())
                EXPECT_GE(std::min(button->Rectangle()->Size().x, button->Rectangle()->Size().y),
                          132);
        }
        // Otherwise the next page would open at the last size of the loop, 1280 by 720.
        platform->Resize(270, 480);
        host->Close();
        Settle();
    }
}

} // namespace
} // namespace KMatchThree
