/*
 * Drives pages through their whole life on two hosts: Popup, which has a panel, clips and a
 * background, and Bare, which has none of these. The fixture loads element bodies and a colour
 * scheme, launches the scene and keeps a handle to the current host. Tests show or close pages,
 * run frames until things settle, and compare the visible labels. Showing and closing are spread
 * over frames, so a test that skips the settling is looking at a transition on purpose. Later
 * tests cover the elements themselves: fallback bodies, pooling, selectors, the rename page and
 * areas.
 */
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/text/text_input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "framework/behaviours/button.h"
#include "framework/composed/composed_area.h"
#include "framework/composed/composed_container.h"
#include "framework/composed/composed_page.h"
#include "framework/composed/control_elements.h"
#include "framework/composed/display_elements.h"
#include "framework/composed/stock_pages.h"
#include "framework/framework_module.h"
#include "framework/routines/coroutine_extensions.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt::ComposedPages {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Both hosts start inactive and are found by ID because they register on launch. The 0.1 second
// clips give Popup a real closing phase in which calls can arrive; tests that loop over both hosts
// demand the same outcome without one.
constexpr auto scene = R"(
Popup:
  active: false
  UIPanel: {link: 1, registerOnLaunch: true}
  ContentAnimator:
    clips: {Show: {length: 0.1, tracks: {}}, Hide: {length: 0.1, tracks: {}}}
  ComposedPage: {host: Popup, container: Rows, background: Shade, colorScheme: Red, registerOnLaunch: true}
  children: {Shade: {Button: }, Rows: }
Bare: {active: false, ComposedPage: {host: Bare, registerOnLaunch: true}}
)";

// A body is found by the element's class name plus an optional suffix, so the suffix Loud leads to
// ComposedTextLoud. ComposedImage has no body here, and a test depends on that. The text's tag is
// not global, so it takes its colour from the host's scheme. Lock and Unlock start and end at four
// different positions, which lets a test tell from Face alone which clip ran and whether it
// reached its end.
constexpr auto bodies = R"(
ComposedTextLoud: {from: ComposedText, tag: Loud}
ComposedTextTall: {from: ComposedText, LayoutElement: {height: 900}}
ComposedText:
  Label:
  ComposedText: {label: ., heightUnit: 2}
  GraphicUIColorRepaint:
  ColorSchemeRepaintTag: {key: Ink, global: false}
ComposedButton:
  Button:
  Label:
  ComposedButton: {button: .}
  ContentAnimator:
    clips:
      Lock: {tracks: {Face: {position.x: {0: 1, 0.2: 2}}}}
      Unlock: {tracks: {Face: {position.x: {0: 3, 0.2: 4}}}}
  children: {Face: }
ComposedTitle: {Label: , ComposedTitle: {label: .}}
ComposedInputField: {TextInput: , ComposedInputField: {field: .}}
ComposedContainer: {ComposedContainer: {root: Inner}, LayoutElement: {height: 7}, children: {Inner: }}
ComposedValueSelector:
  Label:
  ComposedValueSelector: {value: ., left: Left, right: Right}
  children: {Left: {Button: }, Right: {Button: }}
)";

// The text is the one label such a page shows, so Seen() returns it in a single pair of brackets.
std::shared_ptr<Page> Note(std::string text) {
    return std::make_shared<InfoPage>("", std::move(text));
}

// Shows how often it has been built.
class CountingPage final : public RefreshedPage {
    // The count lives in the page, not in its elements, so it goes on through refreshes, returns
    // and new showings. The second text is never set and must stay off the screen; otherwise
    // Seen() would add empty brackets.
    void Building() override {
        AddElement<ComposedContainer>()->AddElement<ComposedText>()->SetText(
            std::to_string(++builds));
        AddElement<ComposedText>();
    }

    int builds = 0;
};

class Composed : public FrameworkTest {
protected:
    // Bodies and scheme are put in place before the launch, and the host is looked up after it,
    // since it is the launch that registers the hosts.
    Composed() {
        AddFile("bodies/elements.yaml", bodies);
        AddData("UIColor", R"({items: {{type: UIColorScheme, ID: Red,
                                        colors: {Ink: "255.0.0.255"}}}})");
        Launch(scene);
        host = ComposedPage::ByID("Popup");
    }

    // Sixty frames are meant to outlast the hide and show clips together, so that a queued page is
    // also up by the end.
    void Settle() { RunFrames(60); }

    void Open(std::shared_ptr<Page> page) {
        host->Show(std::move(page));
        Settle();
    }

    void CloseTop() {
        host->Close();
        Settle();
    }

    // The texts that are on the screen.
    std::string Seen() const {
        // Labels of inactive objects are skipped, so a page that is covered or still hidden adds
        // nothing.
        std::string texts;
        for (const Handle<Label>& label : host->Object().GetComponentsInChildren<Label>())
            if (label->IsActiveAndEnabled())
                texts += "[" + label->Text() + "]";
        return texts;
    }

    // Runs what a page of its own does while it is built.
    void Build(std::function<void(Page&)> build) {
        // The callback runs inside Open(), so expectations placed in it are checked during the
        // build. It runs again whenever the page is rebuilt.
        Open(std::make_shared<FastPage>(std::move(build)));
    }

    // Raises the event itself without asking whether the button can be pressed, so a click also
    // arrives while the page is closing or locked.
    static void Click(std::string_view path) { ComponentAt<Button>(path).onClick.Raise(); }

    Handle<ComposedPage> host;
};

TEST_F(Composed, APageOverAnotherReturnsToTheNearestThatIsActual) {
    for (const char* id : {"Popup", "Bare"}) {
        host = ComposedPage::ByID(id);
        const auto middle = Note("middle");
        // All in one frame.
        host->Show(Note("first"));
        host->Show(Note("second"));
        host->Show(middle);
        Open(Note("top"));
        EXPECT_EQ(Seen(), "[top]") << id;
        // The last root is the one in front, and a show has to move the host there.
        EXPECT_EQ(host->Object().SiblingIndex(), Scene::Instance().Roots().size() - 1);

        // Closing the top passes over middle, which is no longer actual, and builds second, the
        // next one below.
        middle->isActual = false;
        CloseTop();
        EXPECT_EQ(Seen(), "[second]");
        EXPECT_FALSE(middle->IsBuilt());

        // First is still waiting underneath, so Clear has to drop the whole stack and not just the
        // page on top.
        host->Clear();
        Settle();
        EXPECT_FALSE(host->IsShown());
        EXPECT_EQ(host->GetContainer().ChildCount(), 0u);
    }
    EXPECT_FALSE(ComposedPage::ByID("Nobody"));
}

TEST_F(Composed, AHostThatHoldsNoPageIsLeftAsItIsByAClosing) {
    for (const char* id : {"Popup", "Bare"}) {
        host = ComposedPage::ByID(id);
        // The host is switched on by hand and holds no page. Close and Clear must then neither
        // hide it nor leave its container locked, and a real page must still open and close
        // normally.
        host->Object().SetActive(true);
        host->Close();
        Settle();
        host->Clear();
        Settle();
        EXPECT_TRUE(host->IsShown()) << id;
        EXPECT_TRUE(CanvasGroup::IsInteractable(host->GetContainer()));
        Open(Note("note"));
        CloseTop();
        EXPECT_FALSE(host->IsShown());
    }
}

TEST_F(Composed, AClosingPageActsOnceAndLeavesItsParentOpen) {
    int purchases = 0;
    Open(Note("shop"));
    // The callback shows a new page while the accept page is on its way out, so the new page has
    // to queue until the closing is done.
    Open(std::make_shared<AcceptPage>("Sure?", "Buy", [&] {
        ++purchases;
        host->Show(Note("thanks"));
    }));
    // Clicks and closes are repeated over four frames of the same closing. Just the first may
    // count: a second click would buy again, and a second close could take the shop or the queued
    // page with it.
    for (int frame = 0; frame < 4; ++frame) {
        Click("Popup/Rows/ComposedButton");
        host->Close();
        RunFrames();
        EXPECT_FALSE(CanvasGroup::IsInteractable(ObjectAt("Popup/Shade")));
    }
    // Looks at each frame, not just at the end, because a brief return of the shop between the two
    // pages would be gone after settling.
    for (int frame = 0; frame < 60; ++frame, RunFrames())
        ASSERT_NE(Seen(), "[shop]") << "It would come in only to be covered";
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(Seen(), "[thanks]");
    CloseTop();
    EXPECT_EQ(Seen(), "[shop]");
}

TEST_F(Composed, APageThatOpensAnotherAndThenClosesDoesNotCloseThatOne) {
    const auto first = Note("first");
    Open(first);
    // The subpage is already requested when first closes. The close must hit first and not
    // whatever is on top, and first must not come back once second is closed.
    first->ShowSubPage(Note("second"));
    first->Close();
    Settle();
    EXPECT_EQ(Seen(), "[second]");
    CloseTop();
    EXPECT_FALSE(host->IsShown());
}

TEST_F(Composed, APageClosedWhileItWaitsForItsHostIsNeverShown) {
    Open(Note("shop"));
    // The shop's closing keeps the host busy, so the page shown next has to wait. Two frames later
    // it is closed while still in the queue.
    host->Close();
    const auto waiting = Note("waiting");
    host->Show(waiting);
    RunFrames(2);
    waiting->Close();
    Routine wait = waiting->Wait();
    Settle();
    EXPECT_FALSE(host->IsShown()) << Seen();
    // A wait begun on a page that is already closed is over at its first step.
    EXPECT_FALSE(wait.Step());

    Open(waiting);
    EXPECT_EQ(Seen(), "[waiting]") << "shown again, it is no longer closed";
}

TEST_F(Composed, AnOpenPageThatIsShownAgainComesToTheTop) {
    const auto first = Note("first");
    Open(first);
    Open(Note("second"));
    // Showing first again moves it above second, and the repeat finds it on top already. Neither
    // may leave a second entry: the two closings below reach second and then an empty host.
    Open(first);
    Open(first);
    EXPECT_EQ(Seen(), "[first]");
    CloseTop();
    EXPECT_EQ(Seen(), "[second]");
    CloseTop();
    EXPECT_FALSE(host->IsShown());
}

TEST_F(Composed, OnlyAShowBringsAHostToTheFront) {
    const Handle<ComposedPage> bare = ComposedPage::ByID("Bare");
    // Copies the name of the last root, which is the one drawn in front.
    const auto front = [] { return Scene::Instance().Roots().back()->name; };
    Open(Note("parent"));
    Open(Note("child"));
    bare->Show(Note("beside"));
    Settle();
    EXPECT_EQ(front(), "Bare");
    CloseTop();
    EXPECT_EQ(Seen(), "[parent]");
    EXPECT_EQ(front(), "Bare") << "A return to the parent is no showing";
    Open(Note("again"));
    EXPECT_EQ(front(), "Popup");
}

TEST_F(Composed, AParentGetsItsOwnBackgroundAndTouchesBack) {
    // Both switches belong to the page, not to the host. While busy is on top a click on the shade
    // does nothing and the container is locked; once it closes, the parent's own settings must
    // apply again.
    const auto busy = Note("busy");
    busy->backgroundClose = false;
    busy->interactable = false;
    Open(Note("parent"));
    Open(busy);
    Click("Popup/Shade");
    Settle();
    EXPECT_EQ(Seen(), "[busy]");
    EXPECT_FALSE(CanvasGroup::IsInteractable(host->GetContainer()));

    busy->Close();
    Settle();
    EXPECT_TRUE(CanvasGroup::IsInteractable(host->GetContainer()));
    Click("Popup/Shade");
    Settle();
    EXPECT_FALSE(host->IsShown());
}

TEST_F(Composed, AListeningPageIsRebuiltOnlyWhileItShows) {
    const auto page = std::make_shared<CountingPage>();
    Open(page);
    UIRefresh::Invoke();
    // Opening builds once and the refresh makes it 2.
    EXPECT_EQ(Seen(), "[2]") << "Its empty text stays off";
    Open(Note("over"));
    UIRefresh::Invoke();
    EXPECT_EQ(Seen(), "[over]");
    CloseTop();
    UIRefresh::Invoke();
    // The refresh under the covering page was ignored. The return built the page a third time and
    // this refresh a fourth; had the covered page listened, the text would be 5.
    EXPECT_EQ(Seen(), "[4]");
    CloseTop();
    // A page that is closed has no host to build into, so a refresh by hand must leave the
    // container empty.
    page->Refresh();
    EXPECT_EQ(host->GetContainer().ChildCount(), 0u);
}

TEST_F(Composed, AHundredOpeningsLeaveNothingBehind) {
    // Four totals that would grow with a leak: scene objects, refresh listeners, reserved objects
    // and live behaviours in the context.
    const auto counts = [] {
        return std::array{Scene::Instance().ObjectCount(), UIRefresh::Count(), Reserve::Count(),
                          std::size_t(Behaviour::BehaviourContext().Count<ILiveContexted>())};
    };
    const auto reused = std::make_shared<CountingPage>();
    std::weak_ptr<Page> last;
    const auto visit = [&] {
        // Not settled before the next page opens, so each visit also covers a page in the same
        // frame in which it was shown.
        host->Show(reused);
        Open(std::make_shared<CountingPage>());
        last = host->GetCurrentPage();
        CloseTop();
        CloseTop();
    };
    // The first visit fills the pools, so the baseline is taken after it. From then on openings
    // must reuse what is there.
    visit();
    const auto before = counts();
    for (int opening = 0; opening < 100; ++opening)
        visit();
    EXPECT_EQ(counts(), before);
    // The weak pointer shows that nobody, the host included, still owns the last page after it was
    // closed.
    EXPECT_TRUE(last.expired());
}

TEST_F(Composed, AWaitLastsUntilThePageOrItsHostIsGone) {
    // Each end follows a close that has just begun: one closes a second time, the other destroys
    // the host in mid-closing. Destroying has to come last, as the host is not launched again
    // between the rounds.
    const std::function<void()> ends[] = {[&] { host->Close(); },
                                          [&] { host->Object().Destroy(); }};
    for (const auto& end : ends) {
        const auto page = Note("note");
        host->Show(page);
        const RunningRoutine waiting = Kovalt::Run(page->Wait());
        Settle();
        EXPECT_TRUE(waiting.IsRunning());
        host->Close();
        end();
        Settle();
        EXPECT_FALSE(waiting.IsRunning());
    }
}

TEST_F(Composed, AGoneHostLeavesItsPagesToBeShownAnew) {
    const std::function<void()> ends[] = {[&] { host->Kill(); }, [&] { host->Object().Destroy(); }};
    for (const auto& end : ends) {
        const auto parent = std::make_shared<CountingPage>();
        const auto child = Note("child");
        const auto queued = Note("queued");
        Open(parent);
        Open(child);
        // The host ends in the same frame, so queued is never built. Its wait must finish all the
        // same, or the routine would hang forever.
        host->Show(queued);
        const RunningRoutine waiting = Kovalt::Run(queued->Wait());
        end();
        Settle();
        EXPECT_FALSE(waiting.IsRunning()) << "It will never be built";
        EXPECT_FALSE(parent->IsBuilt() || child->IsBuilt());
        // Remove returns false when there was nothing to remove, which proves that the parent was
        // unsubscribed together with its host.
        EXPECT_FALSE(UIRefresh::Remove(parent.get())) << "It no longer listens";

        host = ComposedPage::ByID("Bare");
        Open(child);
        EXPECT_EQ(Seen(), "[child]");
        CloseTop();
        // The old Popup is gone after either end, so the second round needs a fresh scene and a
        // new handle.
        Restart();
        Launch(scene);
        host = ComposedPage::ByID("Popup");
    }
}

TEST_F(Composed, AGoneAreaLeavesItsPageToBeShownAnew) {
    SceneObject& object = SceneObject::Create("Area");
    ComposedArea& area = object.AddComponent<ComposedArea>();
    const auto page = std::make_shared<CountingPage>();
    area.Show(page);
    const auto refused = Note("refused");
    // The area already holds a page and turns this one away, which must also end any wait for it.
    area.Show(refused);
    const RunningRoutine waiting = Kovalt::Run(refused->Wait());
    RunFrames();
    EXPECT_FALSE(waiting.IsRunning()) << "It will never be built";
    area.Kill();
    EXPECT_FALSE(page->IsBuilt());
    EXPECT_EQ(object.ChildCount(), 0u);
}

TEST_F(Composed, ElementsFallBackToTheirOwnBodyAndTakeTheHostsColours) {
    // Without a host a page cannot create elements: it returns nothing and reports the first of
    // the four errors expected below.
    EXPECT_FALSE(Note("")->AddElement<ComposedText>());
    Build([](Page& page) {
        EXPECT_EQ(page.AddElementWithSuffix<ComposedText>("Loud")->Object().tag, "Loud");
        // An unknown suffix is reported, but the element still comes from its plain body.
        EXPECT_EQ(page.AddElement<ComposedText>("Missing")->Object().name, "ComposedText");
        // With no body at all the result is empty, and using it breaks off the build. That makes
        // the third error and the fourth, whose wording is left open.
        page.AddElement<ComposedImage>()->SetHeight(1);
    });
    EXPECT_THAT(TakeErrors(), ElementsAre("Page Manager is not set yet", HasSubstr("Missing"),
                                          HasSubstr("ComposedImage"), testing::_));
    EXPECT_TRUE(host->IsShown()) << "What was built before the failure can still be closed";
    EXPECT_EQ(ComponentAt<Label>("Popup/Rows/ComposedText").color, Color(1, 0, 0, 1));
}

TEST_F(Composed, APooledElementForgetsItsLastPage) {
    // Each element is first checked for its authored state and then changed. From the second
    // opening on it comes back from the pool, so a setting that is not reset fails the check at
    // the top.
    const auto inspect = [](Page& page) {
        const auto text = page.AddElement<ComposedText>();
        EXPECT_FALSE(text->IsVisible());
        EXPECT_EQ(text->textLabel->Format().alignment, TextFormat().alignment);
        EXPECT_EQ(Layout::Measure(text->Object(), HeightAxis)->flexible, 0);
        EXPECT_EQ(text->Measure(HeightAxis).minimum, 0);
        text->SetText("used");
        text->SetAlignment(TextAlignment::BottomRight);
        text->SetFlexibleHeight(1);
        text->SetHeight({100, 400});
        EXPECT_EQ(text->Measure(HeightAxis).preferred, 200);
        EXPECT_EQ(text->Measure(HeightAxis).minimum, 0) << "A range asks only for a height";

        const auto tall = page.AddElementWithSuffix<ComposedText>("Tall");
        // The authored 900 has to return at each opening, although the range set below replaces it
        // with 200 every time.
        EXPECT_EQ(Layout::Measure(tall->Object(), HeightAxis)->preferred, 900);
        tall->SetText("used");
        tall->SetHeight({100, 400});
        EXPECT_EQ(Layout::Measure(tall->Object(), HeightAxis)->preferred, 200)
            << "A range takes the place of the authored height";

        const auto button = page.AddElement<ComposedButton>();
        EXPECT_TRUE(button->button->IsInteractable() && !button->onClick);
        button->onClick = [] {};
        button->SetInteractable(false);

        const auto container = page.AddElement<ComposedContainer>();
        // The authored height is 7, so the 50 set below must not survive into the next opening,
        // nor may the nested button.
        EXPECT_EQ(container->GetLayout().Preferred(HeightAxis), 7);
        EXPECT_EQ(container->root->ChildCount(), 0u);
        container->SetHeight(50);
        container->AddElement<ComposedButton>();
    };
    for (int opening = 0; opening < 4; ++opening) {
        Build(inspect);
        CloseTop();
    }
}

TEST_F(Composed, ASelectorWrapsAroundAndMayRebuildItsPage) {
    Lease<ComposedValueSelector> selector;
    std::vector<int> chosen;
    Build([&](Page& page) {
        selector = page.AddElement<ComposedValueSelector>();
        // The fifth choice rebuilds the page from inside this handler, which assigns a new
        // onSelect while the old one is still running. The name is read after that, and at 40
        // characters it is too long for a string's inline buffer, so its storage has to outlive
        // the replacement. A lost name would record -1.
        selector->onSelect = [&page, &chosen, name = std::string(40, 'x')](int id) {
            if (chosen.size() == 4)
                page.Refresh();
            chosen.push_back(name.empty() ? -1 : id);
        };
    });
    // With no values yet a step must do nothing, so the first recorded choice is the one after
    // SetValues.
    selector->Left();
    selector->SetValues({"a", "b", "c"});
    // From the first value, left wraps to index 2, which is c, and right wraps back to 0.
    selector->Left();
    EXPECT_EQ(Seen(), "[c]");
    selector->Right();
    // Minus one means no choice: the label is empty and onSelect is not raised. From there right
    // leads to 0 and left to the last index, so the record reads 2, 0, 0, 2, 1.
    selector->SetValue(-1);
    EXPECT_EQ(Seen(), "[]");
    selector->Right();
    selector->SetValue(-1);
    Click("Popup/Rows/ComposedValueSelector/Left");
    Click("Popup/Rows/ComposedValueSelector/Left");
    EXPECT_THAT(chosen, ElementsAre(2, 0, 0, 2, 1));
}

TEST_F(Composed, ARenamePageShowsWhetherItTakesTheName) {
    std::string name = "Jam";
    // The third argument judges a name and refuses those of four characters. The second stores the
    // name, and only once the button is clicked.
    Open(std::make_shared<RenamePage>(
        name, [&](const std::string& typed) { name = typed; },
        [](const std::string& typed) { return typed.size() != 4; }));
    EXPECT_EQ(ComponentAt<TextInput>("Popup/Rows/ComposedInputField").Text(), "Jam");
    // Returns the position right after the edit with no frame run between, so the clip has to be
    // posed at its end at once and not played.
    const auto type = [](const char* typed) {
        ComponentAt<TextInput>("Popup/Rows/ComposedInputField").onChanged.Raise(typed);
        return ObjectAt("Popup/Rows/ComposedButton/Face").LocalPosition().x;
    };
    EXPECT_EQ(type("Jamm"), 2) << "At the end of its clip Lock";
    EXPECT_FALSE(ComponentAt<Button>("Popup/Rows/ComposedButton").IsInteractable());
    // Face is moved away while the button is already locked, so a second refused name must pose it
    // again even though the state has not changed.
    ObjectAt("Popup/Rows/ComposedButton/Face").SetLocalPosition({});
    EXPECT_EQ(type("Jame"), 2) << "Each edit poses it";
    EXPECT_EQ(type("Jammy"), 4);
    Click("Popup/Rows/ComposedButton");
    Settle();
    EXPECT_EQ(name, "Jammy");
    EXPECT_FALSE(host->IsShown());
}

TEST_F(Composed, AnAreaBuildsOnePageOfItsClass) {
    // Registered under a longer name than the one in pageType, so the lookup has to manage with
    // the last part.
    FrameworkModule().AddClass<CountingPage, Page>("Tests.CountingPage");
    SceneObject& object = SceneObject::Create("Area");
    ComposedArea& area = object.AddComponent<ComposedArea>();
    area.pageType = "CountingPage";
    area.Initialize();
    // The area already holds its own page, so this one is refused. The refresh then builds the
    // first page a second time, and the two children are its container and its empty text.
    area.Show(Note("other"));
    UIRefresh::Invoke();
    EXPECT_EQ(object.ChildCount(), 2u);
    EXPECT_EQ(object.GetComponentInChildren<Label>()->Text(), "2");
}

} // namespace
} // namespace Kovalt::ComposedPages
