/*
 * Tests how YAML definitions become object templates, how templates are cloned into a scene, and
 * how mistakes in the files are reported. Each test adds files first and then calls Start, which
 * loads them along with an optional scene text. Kite is the component under test: its field table
 * gives the keys the YAML may use, and its Awake records whether references were already in place.
 * Errors collect until TakeErrors, so a test can demand exactly the ones it expects.
 */
#include "engine/engine_module.h"
#include "engine/scene/component_class.h"
#include "engine/scene/method_call.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Mood { Calm, Wild };

// Found through its argument's type. The order here is the order in which the error for an unknown
// mood lists the names.
EnumNameList<Mood> EnumNames(Mood) {
    return {{"calm", Mood::Calm}, {"wild", Mood::Wild}};
}

// Not a component: it shows that a struct inside a list is described, and its references resolved,
// in the same way.
struct Rope {
    static void Describe(FieldTable<Rope>& table) { table.Field("to", &Rope::to); }

    Handle<SceneObject> to;
};

struct Kite : Component {
    static void Describe(FieldTable<Kite>& table) {
        table.Field("height", &Kite::height);
        table.Field("tint", &Kite::tint);
        table.Field("mood", &Kite::mood);
        table.Field("partner", &Kite::partner);
        table.Field("ropes", &Kite::ropes);
        table.Field("onGust", &Kite::onGust);
        // The setter refuses any value, so that a fault case can see an exception from a setter
        // turned into an error with a line.
        table.Alias(
            "stripe", [](const Kite&) { return 0; },
            [](Kite&, int) { throw OutOfRangeError("stripe"); });
        // Fly replaces the height and Rise adds to it. A repeated Rise can therefore be counted,
        // and a Fly to zero can be seen.
        table.Method<float>("Fly", [](Kite& kite, float to) { kite.height = to; });
        table.Method<float>("Rise", [](Kite& kite, float by) { kite.height += by; });
    }

    // Remembers what could be seen of the partner at this moment. -1 means that the reference was
    // still empty.
    void Awake() override { partnerHeightAtWake = partner ? partner->height : -1; }

    float height = 0;
    Color tint;
    Mood mood = Mood::Calm;
    Handle<Kite> partner;
    std::vector<Rope> ropes;
    UIEvent<> onGust;
    float partnerHeightAtWake = 0;
};

// Deliberately left unregistered, for the clone that has to fail.
struct BoxKite : Kite {};

class TemplateTest : public EngineTest {
protected:
    // The class must be known before Start reads a file that has a "Kite" key.
    TemplateTest() { AddComponentClass<Kite, Component>(EngineModule(), "Test.Kite"); }

    static SceneObject& Template(std::string_view name) {
        return AssetLibrary::Instance().Find<ObjectTemplate>(name)->Root();
    }
};

TEST_F(TemplateTest, ACloneRefersToItsOwnPartsAndIsCompleteWhenItWakes) {
    // Paths start at the object that holds the component: "Small" is a child, ".." the parent, and
    // "@Post/Hook" a part of another template. Post comes after Pair in the file, so the order of
    // definitions does not matter.
    AddFile("bodies/kites.yaml", R"(
Pair:
  Kite: {partner: Small, ropes: [{to: Small}, {to: "@Post/Hook"}]}
  children:
    Small: {Kite: {height: 3, partner: ..}}
Post: {children: {Hook: }})");
    Start();
    // A template's objects never wake, do not count as part of the scene and cannot be destroyed.
    EXPECT_FALSE(Template("Pair").GetComponent<Kite>()->IsAwake());
    EXPECT_EQ(Scene::Instance().ObjectCount(), 0u);
    EXPECT_THROW(Template("Pair").Destroy(), InvalidOperationError);

    SceneObject& pair = Template("Pair").Clone();
    const Handle<Kite> kite = pair.GetComponent<Kite>();
    EXPECT_EQ(pair.name, "Pair");
    // Pair wakes before its child, yet already reads the child's height of 3. References and
    // fields are filled in before the first Awake.
    EXPECT_EQ(kite->partnerHeightAtWake, 3);
    EXPECT_EQ(kite->partner->partner, kite);
    // A reference within the cloned tree moves to the copy, while one to another template keeps
    // its target.
    EXPECT_EQ(kite->ropes[0].to.Get(), &pair.Child(0));
    EXPECT_EQ(kite->ropes[1].to.Get(), &Template("Post").Child(0));
    // Here only the child is cloned. Its partner lies outside the copied part, so it stays the
    // original kite.
    EXPECT_EQ(pair.Child(0).Clone().GetComponent<Kite>()->partner, kite);

    pair.Child(0).AddComponent<BoxKite>();
    const std::size_t count = Scene::Instance().ObjectCount();
    // A component of an unregistered class cannot be cloned. The count shows that no half-built
    // copy stays in the scene.
    EXPECT_THROW(pair.Clone(), InvalidOperationError);
    EXPECT_EQ(Scene::Instance().ObjectCount(), count);
}

TEST_F(TemplateTest, ADefinitionBuildsOnAnotherFieldByField) {
    // "none" takes an inherited child away, a known name adds to the inherited child, and "Bow#2"
    // makes a second child called "Bow", since a YAML mapping cannot hold a key twice.
    AddFile("bodies/kites.yaml", R"(
Red: {from: Plain, Kite: {tint: f00}, children: {Tail: none, Bow: {scale: 2}, Bow#2: }}
Plain: {Kite: {height: 2, mood: wild, partner: Bow}, children: {Tail: , Bow: {Kite: }}})");
    Start(R"(
Mine: {from: Red, Kite: {height: 5}}
Yours: {Kite: {partner: ../Mine}, children: {Bare: {from: Plain, Kite: none}}})");

    const Kite& mine = ComponentAt<Kite>("Mine");
    // One value from each level: the height of 5 from the scene, the mood from Plain and the tint
    // from Red.
    EXPECT_EQ(std::tuple(mine.height, mine.mood, mine.tint),
              std::tuple(5, Mood::Wild, Color(1, 0, 0)));
    ASSERT_EQ(ObjectAt("Mine").ChildCount(), 2u);
    EXPECT_EQ(ObjectAt("Mine").Child(1).name, "Bow");
    // The partner was written in Plain, but leads to Mine's own Bow, with the scale that Red gave
    // it.
    EXPECT_EQ(mine.partner->Object().LocalScale(), Vector3(2));
    EXPECT_EQ(ComponentAt<Kite>("Yours").partnerHeightAtWake, 5);
    EXPECT_EQ(ObjectAt("Yours/Bare").ComponentCount(), 0u);
}

TEST_F(TemplateTest, AuthoredCallsAreClonedAndOutlastTheListenersOfCode) {
    // The third call passes text to a method that takes a number. It fails when raised, without
    // stopping the calls before it.
    Start(R"(
A:
  Kite: {onGust: [{call: Rise, number: 2}, {on: B, call: Deactivate}, {call: Rise, text: far}]}
  children: {B: })");
    int heard = 0;
    ComponentAt<Kite>("A").onGust.AddListener([&] { ++heard; }).Detach();
    Kite& copy = *ObjectAt("A").Clone().GetComponent<Kite>();
    copy.onGust.AddListener([&] { heard += 10; }).Detach();

    // Each raise adds 2 to the height, so it ends at 4. The listener added in code hears the first
    // raise only, and the one on the original is not copied, hence 10.
    copy.onGust.Raise();
    copy.onGust.RemoveAllListeners();
    copy.onGust.Raise();
    EXPECT_EQ(heard, 10);
    EXPECT_EQ(copy.height, 4);
    // "on: B" means the copy's own B, so the original's stays active.
    EXPECT_FALSE(copy.Object().Child(0).IsActiveSelf());
    EXPECT_TRUE(ObjectAt("A/B").IsActiveSelf());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Rise'"), HasSubstr("'Rise'")));
}

TEST_F(TemplateTest, AnAuthoredCallCanPassZero) {
    // Starts at 3, so a zero taken for a missing number would leave the height visibly unchanged.
    Start("A: {Kite: {height: 3, onGust: [{call: Fly, number: 0}]}}");
    ComponentAt<Kite>("A").onGust.Raise();
    EXPECT_EQ(ComponentAt<Kite>("A").height, 0);
}

struct Fault {
    // Placed as the third line of the definition, which is why the expected error starts with
    // "bodies/bad.yaml:3: ".
    const char* line;
    const char* error;
};

// Names the case by its line, and not by its bytes, which differ from run to run.
void PrintTo(const Fault& fault, std::ostream* stream) {
    *stream << fault.line;
}

class FaultyTemplateTest : public TemplateTest, public testing::WithParamInterface<Fault> {};

TEST_P(FaultyTemplateTest, GivesOneErrorWithItsLineAndTheRestLoads) {
    AddFile("bodies/bad.yaml", std::string("Bad:\n  tag: kept\n  ") + GetParam().line);
    // Two objects use the faulty definition, but the fault is reported once. What was sound in it,
    // such as the tag, still reaches both.
    Start("{A: {from: Bad}, B: {from: Bad}, C: {Kite: {height: 1}}}");

    EXPECT_THAT(TakeErrors(), ElementsAre(testing::AllOf(testing::StartsWith("bodies/bad.yaml:3: "),
                                                         HasSubstr(GetParam().error))));
    EXPECT_EQ(ObjectAt("B").tag, "kept");
    EXPECT_EQ(ComponentAt<Kite>("C").height, 1);
}

// The misspellings are intended. Cases are named by number because the lines contain characters
// that a test name may not have.
INSTANTIATE_TEST_SUITE_P(Faults, FaultyTemplateTest,
                         testing::Values(Fault{"Kyte:", "no component class named 'Kyte'"},
                                         Fault{"Component:", "abstract"},
                                         Fault{"postion: [1, 2]", "'postion'"},
                                         Fault{"position: [1]", "2 or 3 numbers"},
                                         Fault{"Kite: {height: nan}", "not a number"},
                                         Fault{"Kite: {mood: glad}", "one of: calm, wild"},
                                         Fault{"Kite: {partner: Nobody}", "no object at 'Nobody'"},
                                         Fault{"Kite: {ropes: [{too: .}]}", "'too'"},
                                         Fault{"Kite: {stripe: 9}", "'stripe' cannot be set"},
                                         Fault{"children: {Tale: none}", "no 'Tale' to take away"},
                                         Fault{"Kite: 3", "Expected keys"},
                                         Fault{"children: [a]", "Expected keys"},
                                         Fault{"from: ../../secret", "no ObjectTemplate named"},
                                         Fault{"from: Bad", "depends on itself"}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(TemplateTest, AnUnreadableFileIsReportedAndLeavesTheOthers) {
    AddFile("bodies/a.yaml", "Good:\n");
    AddFile("bodies/b.yaml", "One:\n  tag: [\n");
    AddFile("bodies/c.yaml", "Two:\nTwo:\n");
    // The alias refers to the node that contains it, so following it would never end.
    AddFile("bodies/d.yaml", "Loop: &loop\n  children: *loop\n");
    AddFile("bodies/e.yaml", "\nGood:\n");
    Start("A: {from: Good}");

    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("bodies/b.yaml:3"), HasSubstr("bodies/c.yaml:2"),
                            HasSubstr("bodies/d.yaml:2"),
                            testing::MatchesRegex("bodies/e.yaml:2.*bodies/a.yaml:1")));
    // "One", "Two" and "Loop" are missing: a file with such an error gives no template at all, not
    // even the first "Two".
    EXPECT_THAT(AssetLibrary::Instance().Names<ObjectTemplate>(), ElementsAre("Good"));
}

TEST_F(TemplateTest, ABrokenOrMissingSceneAndAFileOutsideThePackageAreOneErrorEach) {
    // The listed path climbs two levels from "bodies" and so ends up outside the package.
    AddFile("manifest.txt", "bodies/../../secret.yaml\n");
    Start("A:\nA:");
    EXPECT_FALSE(Scene::Instance().Load("../Elsewhere"));

    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("leaves its folder"), HasSubstr("scene/Test.yaml:2"),
                            HasSubstr("named '../Elsewhere'")));
}

} // namespace
} // namespace Kovalt
