/*
 * Drives a virtualized list through whole frames of a launched scene and checks which rows have a
 * body and where these lie. A test opens a scene with numbered entries, then drags, moves,
 * centres, refreshes or switches off the list, and reads the result back from the labels and
 * rectangles of the bodies. Entries count their fillings and can misbehave during one, and a
 * recording template provider logs the order in which bodies come and go. The last test covers an
 * older list, which clones a child for the entries of its source.
 */
#include "engine/app/frame_time.h"
#include "engine/scene/component_class.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "framework/behaviours/button.h"
#include "framework/bodies/asset_manager.h"
#include "framework/bodies/reserve.h"
#include "framework/framework_module.h"
#include "framework/routines/global_coroutine.h"
#include "framework/scroll/virtualized_scroll.h"
#include "framework/scroll/virtualized_scroll_legacy.h"
#include "tests/support/framework_test.h"
#include "tests/support/pictures.h"

#include <fmt/core.h>

#include <numeric>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The first number of a size is the length in a list that runs sideways, the second in one that
// runs up or down. Shelf is a body and a list at once, so a list can itself go to the pool.
constexpr const char* rowTemplates = R"(
Row:
  RectTransform: {}
  VirtualizedScrollItemBody: {size: [190, 90]}
  ImageView: {sprite: ButtonGreen}
  Button: {}
  children:
    Text: {RectTransform: {anchor: fill}, Label: {size: 56, align: center, color: fff}}
Heading: {from: Row, VirtualizedScrollItemBody: {size: 140}, ImageView: {sprite: ButtonOrange}}
Shelf:
  RectTransform: {size: [600, 400]}
  VirtualizedScrollItemBody: {}
  VirtualizedScroll: {}
)";

Label& LabelOf(const SceneObject& body) {
    return *body.GetComponentInChildren<Label>();
}

struct Entry : IVirtualizedScrollItem {
    explicit Entry(std::string text) : text(std::move(text)) {}

    void SetupBody(VirtualizedScrollItemBody& body) override {
        ++fillings;
        LabelOf(body.Object()).SetText(text);
        // The hook comes after the count and the text, so a body whose hook throws still counts as
        // filled and shows its number.
        if (onSetup)
            onSetup(body);
    }
    std::string GetBodyTemplateName() const override { return templateName; }

    std::string text;
    std::string templateName = "Row";
    std::function<void(VirtualizedScrollItemBody&)> onSetup;
    int fillings = 0;
};

// Tells what it was asked, and calls back once as it gives or takes a body, as the hooks of a body
// may.
struct Recorder : AssetManagerTemplateProvider {
    Handle<VirtualizedScrollItemBody> Emit(const VirtualizedScrollItemBody& source) override {
        calls += '+';
        const Handle<VirtualizedScrollItemBody> body = AssetManagerTemplateProvider::Emit(source);
        // The hook is emptied before it runs. One that sets a new list makes the list emit again
        // from within this call, and a hook still in place would recurse.
        if (onEmit)
            std::exchange(onEmit, {})();
        return body;
    }
    void Remove(VirtualizedScrollItemBody& body) override {
        calls += '-';
        AssetManagerTemplateProvider::Remove(body);
        if (onRemove)
            std::exchange(onRemove, {})();
    }

    std::string calls;
    std::function<void()> onEmit;
    std::function<void()> onRemove;
};

Routine Later(std::function<void()> action) {
    co_yield NextStep;
    action();
}

std::vector<std::shared_ptr<Entry>> Numbered(int count) {
    std::vector<std::shared_ptr<Entry>> entries;
    for (int number = 0; number < count; ++number)
        entries.push_back(std::make_shared<Entry>(std::to_string(number)));
    return entries;
}

// A view of 600 x 400 design pixels in the middle of the screen, at two of them to a screen pixel.
// With its gap, a row takes 100 of a column and 200 of a line.
class VirtualizedScrollTest : public FrameworkTest {
protected:
    explicit VirtualizedScrollTest(bool draw = false)
        : FrameworkTest({.draw = draw, .isMobile = true, .packagedFolder = ShippedPackage()}) {
        AddFile("bodies/test_rows.yaml", rowTemplates);
    }

    void Open(std::string_view fields = "", int count = 1000) {
        Launch(fmt::format(R"(
Eye: {{Camera: {{}}}}
UI:
  Canvas: {{}}
  children:
    List:
      RectTransform: {{size: [600, 400]}}
      ImageView: {{color: fff}}
      RectClip: {{}}
      VirtualizedScroll: {{{}}}
)",
                           fields));
        // The launch goes on filling the pool with the elements of pop-ups.
        RunFrames(10);
        // Counted after the pool has filled and before the list takes its rows, so a later
        // difference from this number is down to the list.
        pooledAtLaunch = Reserve::Count();
        entries = Numbered(count);
        List().SetList(entries);
    }

    std::size_t pooledAtLaunch = 0;

    static VirtualizedScroll& List() { return ComponentAt<VirtualizedScroll>("UI/List"); }

    // Sorted, because a reused body need not stand among its siblings in the order of the list. A
    // number shown twice would appear twice.
    static std::vector<int> Shown() {
        std::vector<int> numbers;
        for (const SceneObject* const body : List().Object().Children())
            numbers.push_back(std::stoi(LabelOf(*body).Text()));
        std::ranges::sort(numbers);
        return numbers;
    }

    // From the middle of the view.
    static Rect PlaceOf(int number) {
        for (const SceneObject* const body : List().Object().Children()) {
            if (LabelOf(*body).Text() == std::to_string(number)) {
                // The rectangle is relative to the body's own origin, so the body's position is
                // added to get the lower left corner. In an unscrolled column, row 1 spans 100 to
                // 190 below the top edge at 200, so its y is 10.
                const Rect& own = body->Rectangle()->LocalRect();
                return {body->LocalPosition().x + own.x, body->LocalPosition().y + own.y, own.width,
                        own.height};
            }
        }
        ADD_FAILURE() << "No body shows " << number;
        return {};
    }

    // Presses the middle of the view, and moves by so many design pixels in each frame.
    void Drag(Vector2 step, int frames) {
        finger = {270, 480};
        platform->TouchDown(finger);
        RunFrames();
        for (int frame = 0; frame < frames; ++frame) {
            // Touches are in screen pixels, hence the half: a step of {0, 50} moves the finger by
            // 25 and the list by 50. The finger stays down until LetGo.
            platform->TouchMove(finger += step / 2.f);
            RunFrames();
        }
    }

    void LetGo() {
        platform->TouchUp(finger);
        RunFrames();
    }

    std::vector<std::shared_ptr<Entry>> entries;
    Vector2 finger;
};

TEST_F(VirtualizedScrollTest, FlingsThroughAThousandItemsWithBodiesOnlyForThoseInView) {
    Open();
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
    const std::size_t objects = Scene::Instance().ObjectCount();
    FrameTime::SetScale(0);

    Drag({0, 50}, 3);
    EXPECT_FLOAT_EQ(List().Position(), 150);
    EXPECT_THAT(Shown(), ElementsAre(1, 2, 3, 4, 5));

    LetGo();
    int frames = 0;
    for (; List().Velocity() != 0 && frames < 1000; ++frames) {
        RunFrames();
        ASSERT_LE(Shown().size(), 5u);
    }
    // 3000 units a second, which lose a sixtieth in each frame until less than 1 is left.
    EXPECT_NEAR(frames, 476, 2);
    // At 60 frames a second the first step is 50, and steps that shrink by a sixtieth add up to 50
    // * 60 = 3000. The view then spans about 3150 to 3550, from row 31 at 3100 to row 35 at 3500.
    EXPECT_NEAR(List().Position(), 150 + 3000, 1.5);
    EXPECT_THAT(Shown(), ElementsAre(31, 32, 33, 34, 35));
    // Steps of 50 or less are shorter than a row, so none is jumped over, and row 20 kept one body
    // while it crossed the view.
    EXPECT_EQ(entries[20]->fillings, 1);
    EXPECT_EQ(Scene::Instance().ObjectCount(), objects) << "The rows of the start served";
}

// Rows lie from 0 to 90, from 100 to 190 and so on, and the view is 400 long. Its ends belong to
// it.
TEST_F(VirtualizedScrollTest, GivesABodyToARowThatOnlyTouchesTheView) {
    Open();
    // At 90 the view starts where row 0 ends, and at 100 it ends where row 5 starts. At 90.5 and
    // 99.5 it touches neither, which leaves four rows.
    for (const auto& [position, first, last] :
         {std::tuple{90.f, 0, 4}, {90.5f, 1, 4}, {100.f, 1, 5}, {99.5f, 1, 4}}) {
        List().Move(position - List().Position());
        std::vector<int> expected(last - first + 1);
        std::iota(expected.begin(), expected.end(), first);
        EXPECT_EQ(Shown(), expected) << position;
    }
}

TEST_F(VirtualizedScrollTest, LaysOutAndFollowsTheFingerInEachDirection) {
    // The padding reads left, bottom, right, top. In the column that runs down, row 1 has its top
    // at 200 - 44 - 100 = 56, so its y is 56 - 90 = -34, and its width is 600 - 1 - 30 = 569.
    // Onward is the way the finger moves to scroll towards the end.
    const struct {
        const char* direction;
        Vector2 onward;
        Rect second;
    } cases[] = {{"down", {0, 1}, {-299, -34, 569, 90}},
                 {"up", {0, -1}, {-299, -98, 569, 90}},
                 {"right", {-1, 0}, {-99, -198, 190, 354}},
                 {"left", {1, 0}, {-120, -198, 190, 354}}};
    for (const auto& [direction, onward, second] : cases) {
        SCOPED_TRACE(direction);
        Open(fmt::format("direction: {}, padding: [1, 2, 30, 44], friction: 0", direction), 10);
        EXPECT_EQ(PlaceOf(1), second);

        Drag(onward * 40.f, 2);
        LetGo();
        RunFrames(5);
        EXPECT_EQ(PlaceOf(1).Min(), second.Min() + onward * 80.f);

        // A move beyond the end stops there. Ten rows take 990 of a column, the view 400 and the
        // padding 2 + 44, which makes the last position 636.
        List().Move(1e6);
        EXPECT_EQ(List().Position(), onward.x != 0 ? 1990 - 600 + 31 : 990 - 400 + 46);
        Restart();
    }
}

TEST_F(VirtualizedScrollTest, SpringsBackFromBeyondAnEnd) {
    Open("friction: 5");
    Drag({0, -50}, 3);
    // A finger that rests here shows that the list stays beyond its start while it is held, and
    // leaves no speed for the release.
    RunFrames(20);
    EXPECT_FLOAT_EQ(List().Position(), -150);

    LetGo();
    EXPECT_GE(List().Position(), -150) << "A finger at rest flings nothing";
    RunFrames(15);
    EXPECT_NEAR(List().Position(), -100, 5);
    RunFrames(200);
    EXPECT_EQ(List().Velocity(), 0);
    // The way back does not stop at the start: the list swings past 0 and comes to rest some 95
    // into the rows.
    EXPECT_NEAR(List().Position(), 95, 10);
}

TEST_F(VirtualizedScrollTest, StaysPutWhenItFitsOrMayNotBeDragged) {
    for (const auto& [fields, count] : {std::pair{"", 4}, {"options: []", 1000}}) {
        Open(fields, count);
        Drag({0, 50}, 3);
        LetGo();
        RunFrames(5);
        EXPECT_EQ(List().Position(), 0) << count;
        Restart();
    }

    // A drag that could not begin moves nothing, neither while it lasts nor as it ends.
    Open("friction: 5");
    List().Move(500);
    platform->TouchDown(finger = {270, 480});
    RunFrames();
    // Cleared after the press but before the first move, so the list has seen a press from which
    // no drag may begin.
    List().options = {};
    for (int frame = 0; frame < 3; ++frame) {
        platform->TouchMove(finger += Vector2(0, 25));
        RunFrames();
    }
    LetGo();
    RunFrames(5);
    EXPECT_EQ(List().Position(), 500);
    EXPECT_EQ(List().Velocity(), 0);
}

TEST_F(VirtualizedScrollTest, TakesADragAwayFromTheButtonOfARow) {
    Open();
    // Puts the middle of the view at 250, inside row 2, which spans 200 to 290. At 0 the press
    // would land on that row's edge.
    List().Move(50);
    int clicks = 0;
    std::vector<Subscription> listeners;
    for (const Handle<Button>& button : List().Object().GetComponentsInChildren<Button>())
        listeners.push_back(button->onClick.AddListener([&] { ++clicks; }));

    Drag({}, 1);
    LetGo();
    RunFrames(5);
    EXPECT_EQ(clicks, 1);
    Drag({0, 30}, 1);
    LetGo();
    RunFrames(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(VirtualizedScrollTest, CentresAnItemAsFarAsTheEndsAllow) {
    Open();
    Drag({0, 50}, 3);
    LetGo();
    List().CenterTo<Entry>([](const Entry& entry) { return entry.text == "500"; }, 1);
    const float start = List().Position();
    RunFrames(14);
    // In about a quarter of its second the centring has gone a sixteenth of the way, so it starts
    // slowly. The fling must have ended, as its 50 or so a frame would break the tolerance of 2.
    EXPECT_NEAR(List().Position(), std::lerp(start, 49845.f, 1.f / 16), 2);
    RunFrames(50);
    EXPECT_EQ(PlaceOf(500).Center(), Vector2(0));
    EXPECT_THAT(Shown(), ElementsAre(498, 499, 500, 501, 502));

    List().CenterTo(Entry("unlisted"), 0);
    EXPECT_EQ(List().Position(), 49845);
    List().CenterTo(*entries[999], 0);
    // To centre the last row would take 99945 - 200 = 99745, but the list ends at 99990 - 400 =
    // 99590, so the row lies on the lower edge of the view.
    EXPECT_EQ(PlaceOf(999).y, -200);
}

TEST_F(VirtualizedScrollTest, FollowsTheLatestCentringUntilItIsSwitchedOff) {
    Open();
    List().CenterTo(*entries[900], 1);
    List().CenterTo(*entries[10], .1f);
    RunFrames(70);
    EXPECT_EQ(PlaceOf(10).Center(), Vector2(0));

    // The older centring would take its step after the jump, in the same pass.
    GlobalCoroutine::Run(Later([this] { List().CenterTo(*entries[20], 0); }));
    // Has to start after the routine above, so that its step follows the jump; in the other order
    // the jump would win merely by coming last.
    List().CenterTo(*entries[900], 1);
    RunFrames(2);
    EXPECT_EQ(PlaceOf(20).Center(), Vector2(0));

    List().CenterTo(*entries[30], .5f);
    Drag({0, 30}, 2);
    RunFrames(40);
    EXPECT_EQ(PlaceOf(30).Center(), Vector2(0)) << "The finger does not stop it";
    LetGo();

    List().CenterTo(*entries[900], 1);
    RunFrames(5);
    const float left = List().Position();
    // Switching off ends a centring for good: it does not resume when the list is switched on
    // again.
    ObjectAt("UI").SetActive(false);
    RunFrames(70);
    ObjectAt("UI").SetActive(true);
    RunFrames(5);
    EXPECT_EQ(List().Position(), left);
}

TEST_F(VirtualizedScrollTest, FillsTheBodiesInViewAgainAtARefresh) {
    Open();
    entries[2]->text = "77";
    UIRefresh::Invoke();
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 3, 4, 77));
    EXPECT_EQ(entries[5]->fillings, 0);
}

// The list of a pop-up goes to the pool with it, and comes back.
TEST_F(VirtualizedScrollTest, IsRefreshedOnceInEachPassForAsLongAsItsObjectLives) {
    Open("", 0);
    const std::size_t listeners = UIRefresh::Count();
    const auto shelf =
        AssetManager::Emit<VirtualizedScrollItemBody>("Shelf", LiveContext::GlobalContext());
    shelf->Object().SetParent(&ObjectAt("UI"));
    auto& list = *shelf->Object().GetComponent<VirtualizedScroll>();
    list.SetList(entries = Numbered(2));
    EXPECT_EQ(UIRefresh::Count(), listeners + 1);

    // Counts from the moment of the call, which leaves out fillings by SetList or by a return from
    // the pool. A result of 2 would mean that the list listens twice.
    const auto refreshes = [&] {
        const int before = entries[0]->fillings;
        UIRefresh::Invoke();
        return entries[0]->fillings - before;
    };
    EXPECT_EQ(refreshes(), 1);
    shelf->Kill();
    EXPECT_EQ(refreshes(), 0);

    const auto again =
        AssetManager::Emit<VirtualizedScrollItemBody>("Shelf", LiveContext::GlobalContext());
    // What follows needs the pool to hand out the very same object, whose list still holds its two
    // entries.
    ASSERT_EQ(again.Get(), shelf.Get());
    EXPECT_EQ(UIRefresh::Count(), listeners + 1);
    EXPECT_EQ(refreshes(), 1);

    again->Object().Destroy();
    RunFrames();
    EXPECT_EQ(UIRefresh::Count(), listeners);
}

TEST_F(VirtualizedScrollTest, FillsTheGapOfABodyThatSomeoneElseKilled) {
    Open();
    const auto killRow = [](int number) {
        for (const Handle<VirtualizedScrollItemBody>& body :
             List().Object().GetComponentsInChildren<VirtualizedScrollItemBody>())
            if (LabelOf(body->Object()).Text() == std::to_string(number))
                return body->Kill();
    };
    killRow(1);
    EXPECT_THAT(Shown(), ElementsAre(0, 2, 3, 4));
    // The kill alone leaves a gap. The list closes it when it next updates its rows, for which a
    // move by 1 is enough.
    List().Move(1);
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(PlaceOf(1).Min(), PlaceOf(2).Min() + Vector2(0, 100));

    killRow(2);
    UIRefresh::Invoke();
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(VirtualizedScrollTest, HasNoBodiesWhileItIsSwitchedOff) {
    // At 1000 the view starts at row 10. With "rewinds", a list given while it is switched off
    // shows from row 0 again; without it the position is kept.
    for (const auto& [options, first] : {std::pair{"[draggable]", 10}, {"[rewinds]", 0}}) {
        Open(fmt::format("options: {}", options));
        List().Move(1000);
        ObjectAt("UI").SetActive(false);
        List().SetList(entries);
        EXPECT_THAT(Shown(), IsEmpty());
        EXPECT_EQ(Reserve::Count(), pooledAtLaunch + 5);

        ObjectAt("UI").SetActive(true);
        EXPECT_THAT(Shown(), ElementsAre(first, first + 1, first + 2, first + 3, first + 4));
        List().Rectangle()->SetSize({600, 150});
        EXPECT_THAT(Shown(), ElementsAre(first, first + 1));
        Restart();
    }
}

TEST_F(VirtualizedScrollTest, RemovesAllOldBodiesBeforeItEmitsNewOnes) {
    Open();
    const auto recorder = std::make_shared<Recorder>();
    List().SetTemplateProvider(recorder);
    List().Move(5000);
    recorder->calls.clear();

    List().SetList(Numbered(2));
    // All five rows go before the two come, so the new ones can take bodies that have just reached
    // the pool.
    EXPECT_EQ(recorder->calls, "-----++");
    EXPECT_EQ(List().Position(), 0);
    List().SetList({});
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(List().TotalSize(), 0);
}

// As the list scrolls back, the row that comes in at the start is shown before the one at the end
// goes.
TEST_F(VirtualizedScrollTest, ShowsAndHidesRowsInTheOrderOfTheList) {
    Open();
    const auto recorder = std::make_shared<Recorder>();
    List().SetTemplateProvider(recorder);
    List().Move(150);
    recorder->calls.clear();

    List().Move(-100);
    // From 150 to 50 the list gains row 0 and loses row 5. The move back reverses this, and its
    // "-+" follows in the same log.
    EXPECT_EQ(recorder->calls, "+-");
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
    List().Move(100);
    EXPECT_EQ(recorder->calls, "+--+");
    EXPECT_THAT(Shown(), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(VirtualizedScrollTest, BearsItemsThatAreFaultyOrReplaceTheList) {
    Open("", 0);
    entries = Numbered(6);
    entries[0] = nullptr;
    entries[1]->templateName = "Missing";
    entries[2]->onSetup = [](auto&) { throw InvalidOperationError("No price"); };
    // Its place is the list's to give.
    entries[3]->onSetup = [](VirtualizedScrollItemBody& body) {
        body.Rectangle()->SetAnchoredPosition({500, 500});
    };
    List().SetList(entries);
    // Items 0 and 1 get no body and do not take the length of a row either: with 100 for each, row
    // 5 would start at 500, out of view. The throw costs item 2 an error but not its body.
    EXPECT_THAT(Shown(), ElementsAre(2, 3, 4, 5));
    EXPECT_EQ(PlaceOf(3).Min(), PlaceOf(2).Min() - Vector2(0, 100));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Missing'"), HasSubstr("No price")));

    auto doomed = Numbered(9);
    doomed[2]->onSetup = [](auto&) { List().SetList(Numbered(1)); };
    // The exchange leaves the test without references to the nine entries, so the list may drop
    // them while the setup of one is still running.
    List().SetList(std::exchange(doomed, {}));
    EXPECT_THAT(Shown(), ElementsAre(0));
}

TEST_F(VirtualizedScrollTest, BearsBodiesWhoseHooksReplaceTheList) {
    Open();
    const auto recorder = std::make_shared<Recorder>();
    List().SetTemplateProvider(recorder);
    // A longer list has its items elsewhere in memory.
    recorder->onEmit = [] { List().SetList(Numbered(2000)); };
    // The move brings in row 5, and the hook replaces the list while that body is being emitted.
    // The position of 150 outlasts this.
    List().Move(150);
    EXPECT_THAT(Shown(), ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(List().TotalSize(), 2000 * 100 - 10);

    // The list that is given last stands.
    recorder->onRemove = [] { List().SetList(Numbered(3)); };
    List().SetList(Numbered(2));
    EXPECT_THAT(Shown(), ElementsAre(0, 1, 2));

    // Nor does an old item come back while the others go.
    recorder->onRemove = [] { List().Move(1); };
    List().SetList(Numbered(2));
    EXPECT_THAT(Shown(), ElementsAre(0, 1));
}

TEST_F(VirtualizedScrollTest, LeavesItsBodiesToThePoolWhenItIsDestroyedInMotion) {
    Open();
    Drag({0, 50}, 2);
    LetGo();
    List().CenterTo(*entries[900], 1);
    ObjectAt("UI").Destroy();
    // Longer than the centring would last, so a step it still took after the destruction would
    // fall within these frames.
    RunFrames(70);
    EXPECT_EQ(Reserve::Count(), pooledAtLaunch + 5);
    EXPECT_EQ(Reserve::Root().ChildCount(), pooledAtLaunch + 5);
}

class DrawnScrollTest : public VirtualizedScrollTest {
protected:
    DrawnScrollTest() : VirtualizedScrollTest(true) {}
};

TEST_F(DrawnScrollTest, ShowsRowsOfSeveralSizesCutAtTheEdgesOfTheView) {
    Open("padding: [30, 0, 30, 0]");
    entries[500]->templateName = "Heading";
    List().SetList(entries);
    List().CenterTo(*entries[500], 0);
    RunFrames();

    const Image picture = platform->Capture();
    KeepPicture(picture, "virtualized_scroll");
    EXPECT_THAT(Shown(), ElementsAre(498, 499, 500, 501, 502));
    // The heading reaches 70 design pixels from the middle and the next row starts at 80; 37
    // screen pixels are 74, in between. Row 498 spans 180 to 270: 97 is 194, still in view, and
    // 104 is 208, past the edge at 200 where the row is cut.
    EXPECT_THAT(picture.At(270, 480 - 37), IsColor("ffffff", 40)) << "A gap";
    EXPECT_THAT(picture.At(200, 480 - 97), testing::Not(IsColor("ffffff", 40))) << "A row";
    EXPECT_THAT(picture.At(200, 480 - 104), testing::Eq(picture.At(0, 0)))
        << "Its part beyond the view";
}

struct FruitItem : VirtualizedScrollItem<std::string> {
    std::vector<std::string> SourceProvider() override { return {"Pear", "Plum"}; }
    void UpdateInfo(const std::string& fruit) override { Object().name = fruit; }
};

class VirtualizedScrollLegacyTest : public FrameworkTest {};

TEST_F(VirtualizedScrollLegacyTest, ClonesItsTemplateForEachEntryOfTheSource) {
    AddComponentClass<FruitItem, VirtualizedScrollItemBase>(FrameworkModule(), "Test.FruitItem");
    Launch("List: {VirtualizedScrollLegacy: {item: Item}, "
           "children: {Item: {active: false, FruitItem: {}}}}");
    ObjectAt("List").SetActive(false);
    ObjectAt("List").SetActive(true);
    RunFrames();

    // The template stays as the first child, with Pear and Plum after it. Switching off and on has
    // not doubled the clones.
    EXPECT_EQ(ObjectAt("List").ChildCount(), 3u);
    EXPECT_TRUE(ObjectAt("List/Pear").IsActiveInHierarchy());
    EXPECT_EQ(ObjectAt("List/Plum").SiblingIndex(), 2u);
}

} // namespace
} // namespace Kovalt
