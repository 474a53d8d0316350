/*
 * Opens the debug screen with F1 in a launched game and operates it as a player would, with keys,
 * clicks and the wheel. Tests log to DebugPanel or Console, let a frame pass so that the screen
 * catches up, and then read the labels or find a row's part by entry name. Those that check the
 * listed texts empty the panel first.
 */
#include "engine/drawing/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/pointer_router.h"
#include "framework/debug/debug_row.h"
#include "framework/debug/debug_screen.h"
#include "framework/routines/global_coroutine.h"
#include "tests/support/framework_test.h"
#include "tests/support/pictures.h"

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class DebugScreenTest : public FrameworkTest {
protected:
    explicit DebugScreenTest(bool isDevelopmentBuild = true, bool draw = false)
        : FrameworkTest({.draw = draw,
                         .packagedFolder = ShippedPackage(),
                         .info = {.isDevelopmentBuild = isDevelopmentBuild}}) {
        Launch();
        RunFrames(2);
    }

    // The framework's own routines would publish their values again in the next frame.
    static void StartEmpty() {
        GlobalCoroutine::GetCore().Clear();
        DebugPanel::Clear();
        Console::ClearHistory();
    }

    void Press(Key key) {
        platform->KeyDown(key);
        platform->KeyUp(key);
        RunFrames();
    }

    // The texts in the list, from the top down.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& label :
             ObjectAt("DebugScreen/Safe/View/List").GetComponentsInChildren<Label>())
            texts.push_back(label->Text());
        return texts;
    }

    // The screen point of a part of an entry's row; `across` runs from -0.5 to 0.5 over its width.
    static Vector2 PointOn(std::string_view name, const std::string& part, float across = 0) {
        for (const auto& row : Scene::Instance().GetComponents<DebugRow>()) {
            if (row->ShownEntry()->name == name) {
                const SceneObject& object = *row->Object().Find("Line/" + part);
                // Measured in the part's own space and then transformed, so scale and scrolling
                // are accounted for. On a width of 200, .3 lies 60 right of the centre.
                const Vector3 local(across * object.Rectangle()->Size().x, 0, 0);
                return Camera::Main()->WorldToScreen(object.TransformPoint(local));
            }
        }
        throw ArgumentError("No row shows " + std::string(name));
    }

    void Click(Vector2 point) {
        platform->MouseDown(point);
        platform->MouseUp(point);
        RunFrames();
    }

    void Type(std::string_view name, std::string text) {
        // Near the right end, which puts the caret behind the text already there: typing 5 after 2
        // gives 25.
        Click(PointOn(name, "Input", .45f));
        platform->TypeText(std::move(text));
        RunFrames();
        Press(Key::Enter);
    }

    template <class T>
    static void Expose(std::string_view name, T& field, std::optional<FloatRange> range = {}) {
        // The closures refer to the field itself, so it must live as long as the panel may read
        // the variable.
        DebugPanel::Log(name, "Tuning",
                        DebugVariable::Create<T>([&field] { return field; },
                                                 [&field](T value) { field = value; }, range));
    }

    bool hints = false;
    int colors = 4;
    float speed = 1;
    int moves = 2;
    std::string player = "Ann";
};

struct ReleaseDebugScreenTest : DebugScreenTest {
    ReleaseDebugScreenTest() : DebugScreenTest(false) {}
};

// Turns drawing on, which is off for the other tests here and which Capture needs.
struct DrawnDebugScreenTest : DebugScreenTest {
    DrawnDebugScreenTest() : DebugScreenTest(true, true) {}
};

TEST_F(DebugScreenTest, LeavesNothingBehindWhenItCloses) {
    const std::size_t objects = Scene::Instance().ObjectCount();
    const DebugPanel::Entries entries = DebugPanel::GetEntries();
    for (int round = 0; round < 2; ++round) {
        Press(Key::F1);
        EXPECT_TRUE(DebugPanel::IsActive() && PointerRouter::Instance().IsOverUI());
        Press(Key::F1);
        // Logged while closed: it must not add an entry, since the console feeds the panel only
        // while the screen is open.
        Console::Log("Unseen");
        EXPECT_FALSE(DebugPanel::IsActive() || PointerRouter::Instance().IsOverUI());
        EXPECT_EQ(Scene::Instance().ObjectCount(), objects);
        EXPECT_EQ(DebugPanel::GetEntries(), entries);
    }
}

TEST_F(ReleaseDebugScreenTest, DoesNotOpen) {
    Press(Key::F1);
    EXPECT_FALSE(DebugPanel::IsActive() || Scene::Instance().Find("DebugScreen"));
}

TEST_F(DebugScreenTest, FollowsTheRegistryGroupByGroup) {
    StartEmpty();
    Console::Warning("Low on jam");
    DebugPanel::Log("Moves", "Level", 12);
    Press(Key::F1);
    // Each group has a heading, then name and value per entry; a console line is text alone. The
    // warning came first yet stands last, as console groups stay below the others.
    EXPECT_THAT(Texts(), ElementsAre("Level", "Moves", "12", "Warning", "Low on jam"));

    DebugPanel::Log("Count", "Lives", 5);
    DebugPanel::Log("Task", "Level", "Waiting");
    // Turns the number into an action in the same place of the list, where its button reads Run.
    DebugPanel::Log("Moves", "Level", [] {});
    RunFrames();
    EXPECT_THAT(Texts(), ElementsAre("Level", "Moves", "Run", "Task", "Waiting", "Lives", "Count",
                                     "5", "Warning", "Low on jam"));

    DebugPanel::RemoveGroup("Level");
    RunFrames();
    EXPECT_THAT(Texts(), ElementsAre("Lives", "Count", "5", "Warning", "Low on jam"));
}

TEST_F(DebugScreenTest, ShowsTheLatestConsoleLinesOnceEach) {
    StartEmpty();
    Press(Key::F1);
    for (int line = 0; line < 100; ++line) {
        Console::Log(std::to_string(line));
        Console::Log("Again");
    }
    RunFrames();
    const std::vector<std::string> texts = Texts();
    // One heading and the limit of lines. Again was logged 100 times but takes one line, at the
    // top because it came last.
    ASSERT_EQ(texts.size(), 1 + ConsoleBridge::linesPerGroup);
    EXPECT_THAT(std::vector(texts.begin(), texts.begin() + 4),
                ElementsAre("Log", "Again", "99", "98"));
}

TEST_F(DebugScreenTest, ScrollsToAnActionThatMayClearThePanel) {
    StartEmpty();
    for (int value = 0; value < 50; ++value)
        DebugPanel::Log(std::to_string(value), value);
    DebugPanel::Log("Clear", DebugPanel::Clear);
    Press(Key::F1);
    // Fifty rows above push the button below the screen's lower edge, where y is negative.
    ASSERT_LT(PointOn("Clear", "Button").y, 0);

    // Puts the pointer over the list before the wheel turns; the 60 frames give the scrolling time
    // to settle.
    platform->MouseMove({270, 480});
    platform->MouseWheel(-50);
    RunFrames(60);
    // Only the button runs the action, not the rest of its row.
    Click(PointOn("Clear", "Name"));
    ASSERT_FALSE(Texts().empty());
    Click(PointOn("Clear", "Button"));
    EXPECT_THAT(Texts(), IsEmpty());
}

TEST_F(DebugScreenTest, EachKindOfVariableHasItsControl) {
    StartEmpty();
    Expose("Hints", hints);
    Expose("Colors", colors, FloatRange(2, 6));
    Expose("Speed", speed, FloatRange(0, 8));
    Expose("Moves", moves);
    Expose("Player", player);
    Press(Key::F1);

    Click(PointOn("Hints", "Toggle"));
    // Track position .3 is 0.8 of the way from the left. Colors gets 2 + 0.8 * 4 = 5.2, kept as 5,
    // and Speed 0.8 * 8 = 6.4.
    Click(PointOn("Colors", "Slider/Track", .3f));
    Click(PointOn("Speed", "Slider/Track", .3f));
    Type("Moves", "5");
    Type("Player", "a");
    EXPECT_TRUE(hints);
    EXPECT_EQ(colors, 5);
    EXPECT_NEAR(speed, 6.4f, .01f);
    EXPECT_EQ(moves, 25);
    EXPECT_EQ(player, "Anna");

    // 25x is no number: one error is reported, the field keeps 25 and the row shows it again.
    Type("Moves", "x");
    EXPECT_EQ(TakeErrors().size(), 1u);
    RunFrames();
    EXPECT_THAT(Texts(), testing::Contains("25"));
}

TEST_F(DrawnDebugScreenTest, DrawsTheGroupsInTheirColoursOverTheGame) {
    StartEmpty();
    Console::Log("The launch is through");
    DebugPanel::Log("Recover", "Lives", [] {});
    DebugPanel::Log("Internal Tasks", "System", "GravityTask\nMatchingTask");
    // The assignment yields hints itself, so Expose still binds to the member.
    Expose("Hints", hints = true);
    Expose("Colors", colors, FloatRange(2, 6));
    Expose("Player", player);
    Console::Warning("The sound 'Pop7' is not in the catalogue, and neither are 'Pop8', 'Pop9', "
                     "'Whoosh2' and 'LevelComplete'");
    Console::Error("bodies/chips.yaml:12: 'Banana' is not a sprite");
    TakeErrors();
    Press(Key::F1);

    const Image picture = platform->Capture();
    KeepPicture(picture, "debug_screen");
    // The colour must match exactly, so each group needs at least one pixel that no blending has
    // altered.
    for (const char* group : {"System", "Warning", "Error", "Log"})
        EXPECT_THAT(picture.Pixels(), testing::Contains(Color32(DebugPanel::GroupToColor(group))))
            << group;
}

} // namespace
} // namespace Kovalt
