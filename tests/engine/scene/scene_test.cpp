/*
 * Pins down the order in which a scene calls component hooks, and what stays valid while hooks
 * change the scene. Probe appends each hook to one global trace and can then run a reaction, and
 * tests compare the trace taken since the last TakeTrace. Destroying is deferred: Destroy marks,
 * and the end of the frame or FlushDestruction carries it out. The last tests leave hooks aside
 * for searches, world transforms and anchored rectangles.
 */
#include "engine/app/application.h"
#include "engine/app/frame_time.h"
#include "engine/engine_module.h"
#include "engine/scene/component_class.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Trace {
    std::string text;
};

// Reads and empties in one step, so that each check sees just the hooks since the one before.
// Tests also call it to drop what loading wrote.
std::string TakeTrace() {
    return std::exchange(Global<Trace>().text, {});
}

// Not a component itself. It lets tests look for components through an interface and keep handles
// to one.
struct IMarked {
    virtual ~IMarked() = default;
};

// Notes each of its hooks as "object.hook", and then does what the test has set for that hook.
struct Probe : Component, IMarked {
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnRectResized() override { Note("resized"); }
    void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
    void OnQuit() override { Note("quit"); }

    // The hook is written down before its reaction runs, so it is in the trace even if the
    // reaction throws, and hooks set off by the reaction come after it.
    void Note(const std::string& hook) {
        Global<Trace>().text += Object().name + '.' + hook + ' ';
        // Indexing a missing key would insert an empty function, and calling that throws.
        if (reactions.contains(hook))
            reactions[hook]();
    }

    std::map<std::string, std::function<void()>> reactions;
};

class SceneTest : public EngineTest {
protected:
    SceneTest() { AddComponentClass<Probe, Component>(EngineModule(), "Test.Probe"); }
};

TEST_F(SceneTest, AFrameRunsItsPhasesInOrderWithOneDelta) {
    Start("A: {Probe: , children: {B: {Probe: }}}");
    // An object is woken and enabled completely before its child's turn comes.
    EXPECT_EQ(TakeTrace(), "A.awake A.enable B.awake B.enable ");

    Application& application = Application::Instance();
    const auto note = [](std::string phase) {
        return [phase] {
            // Fixed steps see the frame's delta too, not a step length of their own.
            EXPECT_EQ(FrameTime::Delta(), .045f);
            Global<Trace>().text += phase + ' ';
        };
    };
    // The subscriptions are held in an array so that they last through the frame below.
    const Subscription phases[] = {application.onFixedStep.Subscribe(note("fixed")),
                                   application.onUpdate.Subscribe(note("frame")),
                                   application.onLateUpdate.Subscribe(note("after"))};
    platform->SetFocus(false);
    // B is destroyed before the frame but still gets its start, update and late update. Its
    // disable and destroy come at the very end.
    ObjectAt("A/B").Destroy();
    RunFrames(1, .045f);
    EXPECT_EQ(TakeTrace(), "A.blur B.blur fixed fixed A.start B.start A.update B.update frame "
                           "A.late B.late after B.disable B.destroy ");

    application.Shutdown();
    EXPECT_EQ(TakeTrace(), "A.quit A.disable A.destroy ");
}

TEST_F(SceneTest, AComponentWakesWithItsObjectAndRunsOnlyWhileEnabled) {
    // Two separate things hold B back: its parent is inactive, and its Probe is disabled.
    Start("A: {active: false, children: {B: {Probe: {enabled: false}}}}");
    RunFrames();
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_TRUE(ObjectAt("A/B").IsActiveSelf() && !ObjectAt("A/B").IsActiveInHierarchy());

    // Waking depends on the object alone, so the disabled Probe gets its awake but neither enable
    // nor start.
    ObjectAt("A").SetActive(true);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "B.awake ");

    ComponentAt<Probe>("A/B").SetEnabled(true);
    RunFrames();
    ObjectAt("A").SetActive(false);
    // As a root, B no longer has an inactive parent, and it is enabled again at once. Start does
    // not come a second time.
    ObjectAt("A/B").SetParent(nullptr);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "B.enable B.start B.update B.late B.disable B.enable B.update B.late ");
}

TEST_F(SceneTest, HooksMayChangeTheSceneAndThrow) {
    Start("{A: {active: false, Probe: }, B: {Probe: }, C: {Probe: }, D: {Probe: }}");
    // A switches itself off while waking, so the trace has its awake but no enable.
    ComponentAt<Probe>("A").reactions["awake"] = [] { ObjectAt("A").SetActive(false); };
    // C is switched off before its turn and gets no update. B only marks itself for destruction,
    // so it still has its late update, and its exception becomes one error that does not keep D
    // from running.
    ComponentAt<Probe>("B").reactions["update"] = [] {
        ObjectAt("A").SetActive(true);
        ObjectAt("C").SetActive(false);
        ObjectAt("B").Destroy();
        throw Error("boom");
    };
    // A is destroyed while the destruction of B is under way, and goes down in the same frame. It
    // was never enabled, so there is no disable.
    ComponentAt<Probe>("B").reactions["destroy"] = [] { ObjectAt("A").Destroy(); };
    TakeTrace();

    RunFrames();
    EXPECT_EQ(TakeTrace(), "B.start C.start D.start B.update A.awake C.disable D.update B.late "
                           "D.late B.disable B.destroy A.destroy ");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
    EXPECT_EQ(Scene::Instance().ObjectCount(), 2u);
}

TEST_F(SceneTest, AChildThatAHookMovesAwayIsStillSwitchedOnOrOff) {
    Start(R"(
Off: {active: false}
A: {active: false, Probe: , children: {Early: {Probe: }, Late: {Probe: }}})");
    auto& reactions = ComponentAt<Probe>("A").reactions;
    // Early wakes at once as a root, in the middle of A's own awake, and is not woken again when A
    // goes on to its children.
    reactions["awake"] = [] { ObjectAt("A/Early").SetParent(nullptr); };
    // Late moves under an inactive object before its turn to be switched off, and must still hear
    // its disable exactly once.
    reactions["disable"] = [] { ObjectAt("A/Late").SetParent(&ObjectAt("Off")); };

    ObjectAt("A").SetActive(true);
    EXPECT_EQ(TakeTrace(), "A.awake Early.awake Early.enable A.enable Late.awake Late.enable ");
    ObjectAt("A").SetActive(false);
    EXPECT_EQ(TakeTrace(), "A.disable Late.disable ");
}

TEST_F(SceneTest, WhateverGoesDownWithAnObjectIsToldOnceAndOnlyTheUntoldCanBeRescued) {
    Start(R"(
A: {Probe: , children: {Rescued: {Probe: }, B: {Probe: }}}
Dragged: {Probe: }
Last: {Probe: })");
    SceneObject& doomed = ObjectAt("A");
    // Rescued has heard its disable but not its destroy, so moving it out in time saves it, and it
    // is enabled again.
    ComponentAt<Probe>("A").reactions["destroy"] = [] { ObjectAt("A/Rescued").SetParent(nullptr); };
    // B has already been told of its end, so moving it away changes nothing. Dragged and the new
    // Probe join a tree that is going down and go with it; the second "A.destroy" in the trace is
    // that Probe's.
    ComponentAt<Probe>("A/B").reactions["destroy"] = [&] {
        ObjectAt("A/B").SetParent(nullptr);
        ObjectAt("Dragged").SetParent(&doomed);
        doomed.AddComponent<Probe>();
    };
    // Last is destroyed after A's tree is done. From then on, attaching to the dead object throws.
    ComponentAt<Probe>("Last").reactions["destroy"] = [&] {
        EXPECT_THROW(ObjectAt("Rescued").SetParent(&doomed), NullReferenceError);
        EXPECT_THROW(SceneObject::Create("Late", &doomed), NullReferenceError);
    };
    TakeTrace();

    doomed.Destroy();
    ObjectAt("Last").Destroy();
    Scene::Instance().FlushDestruction();
    EXPECT_EQ(TakeTrace(), "A.disable Rescued.disable B.disable A.destroy Rescued.enable B.destroy "
                           "Dragged.disable A.destroy Dragged.destroy Last.disable Last.destroy ");
    EXPECT_THAT(Scene::Instance().Roots(), ElementsAre(&ObjectAt("Rescued")));
}

TEST_F(SceneTest, HandlesReadNullFromTheEndOfTheFrameThatDestroys) {
    Start("A: {Probe: , children: {B: {Probe: }}}");
    const Handle<SceneObject> child = ObjectAt("A/B");
    const Handle<IMarked> marked = child->GetComponent<IMarked>();
    const Handle<Probe> alone = ComponentAt<Probe>("A");
    // As a member routine would.
    const auto kept = marked.As<Probe>()->shared_from_this();

    // Three overlapping requests: a component, a child object and a component on that child. The
    // handles stay set until the frame ends.
    alone->Destroy();
    child->Destroy();
    marked.As<Probe>()->Destroy();
    EXPECT_TRUE(child && marked && alone);

    RunFrames();
    EXPECT_FALSE(child || marked || alone);
    EXPECT_EQ(ObjectAt("A").ComponentCount() + ObjectAt("A").ChildCount(), 0u);
    EXPECT_THROW(child->SetActive(true), NullReferenceError);
    // The shared pointer keeps the component's memory, not its place in the scene: asking for its
    // object throws, while another Destroy does no harm.
    EXPECT_THROW(static_cast<Probe&>(*kept).Object(), NullReferenceError);
    EXPECT_NO_THROW(kept->Destroy());
}

TEST_F(SceneTest, SearchesGoDepthFirstAndMaySkipInactiveObjects) {
    Start(R"(
Root:
  children:
    Off: {active: false, children: {Hidden: {Probe: }}}
    On: {children: {Deep: {Probe: }}}
    Last: {Probe: })");
    const auto names = [](Inactive inactive) {
        std::string found;
        for (const auto& marked : Scene::Instance().GetComponents<IMarked>(inactive))
            found += marked.As<Probe>()->Object().name + ' ';
        return found;
    };
    EXPECT_EQ(names(Inactive::Skip), "Deep Last ");
    // Moves Last from index 2 to 1, ahead of On, and the search follows the new order of siblings.
    ObjectAt("Root/Last").SetSiblingIndex(1);
    EXPECT_EQ(names(Inactive::Include), "Hidden Last Deep ");
    // The new parent lies below Root itself, which would close the tree into a ring.
    EXPECT_THROW(ObjectAt("Root").SetParent(&ObjectAt("Root/On/Deep")), InvalidOperationError);
}

// The three differences are added up, so the tolerance covers the whole vector and not each axis.
MATCHER_P3(IsAt, x, y, z, "") {
    return std::abs(arg.x - x) + std::abs(arg.y - y) + std::abs(arg.z - z) < 1e-3f;
}

TEST_F(SceneTest, WorldTransformsFollowTheParents) {
    Start(R"(
A: {position: [10, 0], angle: 90, scale: 2, children: {B: {position: [1, 0], angle: -100}}}
Tilted: {rotation: [0, 90, 0], scale: [3, 3, 3]})");
    SceneObject& child = ObjectAt("A/B");
    // B's local (1, 0) is doubled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10, 0),
    // which gives (10, 2).
    EXPECT_THAT(child.Position(), IsAt(10, 2, 0));
    // Angles are read back between 0 and 360: -100 becomes 260, and with the parent's 90 the world
    // angle is 350.
    EXPECT_NEAR(child.LocalAngle(), 260, 1e-3);
    EXPECT_NEAR(child.Angle(), 350, 1e-3);

    ObjectAt("A").SetLocalPosition({0, 5, 0});
    const Vector3 tip = child.TransformPoint({1, 2, 3});
    EXPECT_THAT(child.InverseTransformPoint(tip), IsAt(1, 2, 3));

    child.SetParent(&ObjectAt("Tilted"), Keep::World);
    // B stood at (0, 7, 0) in the world. Tilted turns about the y axis, which leaves y alone, and
    // its scale of 3 divides it to 7 / 3.
    EXPECT_THAT(child.LocalPosition(), IsAt(0, 7.f / 3, 0));
    EXPECT_THAT(child.TransformPoint({1, 2, 3}), IsAt(tip.x, tip.y, tip.z));

    ObjectAt("Tilted").SetLocalScale({});
    // NaN is not equal to itself, so this asks that the result still consists of numbers.
    EXPECT_THAT(child.InverseTransformPoint(tip), testing::Truly([](Vector3 v) { return v == v; }));
}

TEST_F(SceneTest, AnchoredRectanglesFollowTheirParentsRectangle) {
    Start(R"(
Frame:
  RectTransform: {size: [200, 100], pivot: 0}
  children:
    Inset: {RectTransform: {anchor: fill, offsetMin: [10, 20], offsetMax: -5}, Probe: }
    Corner: {position: [-30, -10], RectTransform: {anchor: top right, size: 20}, Probe: })");
    const auto& inset = ComponentAt<RectTransform>("Frame/Inset");
    // The frame's lower left corner is at the origin, so the inset starts at its offsetMin of (10,
    // 20).
    EXPECT_THAT(inset.WorldCorners()[0], IsAt(10, 20, 0));
    // The position counts from the anchor, here the top right of the frame: (200 - 30, 100 - 10) =
    // (170, 90).
    EXPECT_THAT(ObjectAt("Frame/Corner").Position(), IsAt(170, 90, 0));

    TakeTrace();
    // Puts the corner piece at (-1, -1) from its anchor. It keeps that distance when the frame
    // grows to 400 by 300, and so lands on (399, 299).
    ObjectAt("Frame/Corner").SetPosition({199, 99, 0});
    ComponentAt<RectTransform>("Frame").SetSize({400, 300});
    // Inset alone is told, because its size follows the frame. Corner moves but keeps its size of
    // 20.
    EXPECT_EQ(TakeTrace(), "Inset.resized ");
    // Corner 2 is the top right one: (400 - 5, 300 - 5) = (395, 295).
    EXPECT_THAT(inset.WorldCorners()[2], IsAt(395, 295, 0));
    EXPECT_THAT(ObjectAt("Frame/Corner").Position(), IsAt(399, 299, 0));
    EXPECT_THAT(ObjectAt("Frame").Clone().Find("Corner")->Position(), IsAt(399, 299, 0));
}

} // namespace
} // namespace Kovalt
