#include "engine/core/global.h"
#include "engine/drawing/mesh_renderer.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/component_class.h"
#include "framework/behaviours/behaviour.h"
#include "framework/behaviours/collision_2d_event.h"
#include "framework/behaviours/object_tag.h"
#include "framework/framework_module.h"
#include "framework/labels/ui_refresh.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt {
namespace {

using testing::ElementsAre;

struct Diary {
    std::string text;
};

struct Probe : UIBehaviour, IUIRefresh, ISelfUpdate {
    void Note(const char* what) const { Global<Diary>().text += what + contextTag.ID + ' '; }
    void OnRegister() override { Note("register"); }
    void Initialize() override {
        Note("initialize");
        if (contextTag.ID == "Doomed")
            Kill();
    }
    void OnKill() override { Note("kill"); }
    bool IsVisible() const override { return Behaviour::IsVisible(); }
    void Refresh() override { Note("refresh"); }
    void UpdateFrame(Updater&) override { ++updates; }

    int updates = 0;
};

class BehaviourTest : public FrameworkTest {
protected:
    BehaviourTest() { AddComponentClass<Probe, UIBehaviour>(FrameworkModule(), "Test.Probe"); }

    static std::string TakeDiary() { return std::exchange(Global<Diary>().text, {}); }
};

TEST_F(BehaviourTest, HiddenBehavioursAreRegisteredTogetherAtLaunchAndNotAgainOnWaking) {
    Launch(R"(
Shown: {Probe: {}}
Hidden:
  active: false
  Probe: {id: A, registerOnLaunch: true}
  children: {B: {Probe: {id: B, registerOnLaunch: true}}, Late: {Probe: {id: A}}})");
    // The refresh is that of the language, which loads first.
    EXPECT_EQ(TakeDiary(),
              "initialize register refresh registerA registerB initializeA initializeB ");
    EXPECT_EQ(&Behaviour::GetByID<Probe>("")->Object(), &ObjectAt("Shown"));
    EXPECT_EQ(Behaviour::GetAllByID<IUIRefresh>("A").size(), 1u);

    ObjectAt("Hidden").SetActive(true);
    EXPECT_EQ(TakeDiary(), "initializeA registerA ");
    EXPECT_THAT(Behaviour::GetAllByID<Probe>("A"),
                ElementsAre(&ComponentAt<Probe>("Hidden"), &ComponentAt<Probe>("Hidden/Late")));
    EXPECT_FALSE(Behaviour::GetByID<Probe>("a"));
}

TEST_F(BehaviourTest, ABehaviourLeavesOnceWhetherKilledOrDestroyed) {
    Launch("{A: {Probe: {id: A}}, B: {Probe: {id: B}}, C: {Probe: {id: C}}, "
           "D: {Probe: {id: Doomed}}}");
    TakeDiary();
    const Handle<Probe> killed = Behaviour::Get<Probe>();
    killed->Kill();
    killed->Kill();
    ObjectAt("B").Destroy();
    RunFrames();
    UIRefresh::Invoke();

    EXPECT_EQ(TakeDiary(), "killA killB refreshC ");
    EXPECT_EQ(ObjectAt("A").ComponentCount(), 0u);
    EXPECT_THAT(Behaviour::GetAll<Probe>(), ElementsAre(&ComponentAt<Probe>("C")));
    EXPECT_EQ(UIRefresh::Count(), 1u);
}

TEST_F(BehaviourTest, ASelfUpdatingBehaviourGetsOneUpdateAFrameWhileItIsEnabled) {
    Launch("A: {Probe: {}}");
    RunFrames();
    Probe& probe = ComponentAt<Probe>("A");
    probe.updates = 0;
    RunFrames(3);
    probe.SetReadyForUpdate(false);
    RunFrames(2);
    EXPECT_EQ(probe.updates, 3);

    const std::weak_ptr<SceneElement> memory = probe.weak_from_this();
    probe.Kill();
    RunFrames();
    EXPECT_TRUE(memory.expired());
}

TEST_F(BehaviourTest, ACachedComponentIsLookedUpAgainOnceItIsDestroyed) {
    Launch("A: {Probe: {}, SpriteRenderer: {}, MeshRenderer: {}}");
    const Probe& probe = ComponentAt<Probe>("A");
    EXPECT_FALSE(probe.GetMeshRenderer());
    EXPECT_EQ(probe.GetMeshFilter().Get(), &ObjectAt("A").ComponentAt(2));
    probe.GetSpriteRenderer()->Destroy();
    RunFrames();
    EXPECT_FALSE(probe.GetSpriteRenderer());
    EXPECT_EQ(probe.GetRenderer().Get(), &ObjectAt("A").ComponentAt(1));
}

TEST_F(BehaviourTest, TagsListTheFirstScenesObjectsUntilTheyAreDestroyed) {
    Launch(R"(
A: {active: false, ObjectTag: {tag: Goal}, children: {B: {ObjectTag: {tag: Goal}, Probe: {}}}}
C: {ObjectTag: {tag: Other}})");
    ObjectAt("A").Clone();
    EXPECT_EQ(ObjectTag::Get("Goal").Get(), &ObjectAt("A"));
    EXPECT_THAT(ObjectTag::GetAll<Probe>("Goal"), ElementsAre(nullptr, &ComponentAt<Probe>("A/B")));
    EXPECT_EQ(ObjectTag::GetRandom("Other").Get(), &ObjectAt("C"));

    std::vector<bool> switches;
    ObjectTag& tag = ComponentAt<ObjectTag>("A");
    const Subscription watch =
        tag.onEnableStatusChanged.Subscribe([&](bool on) { switches.push_back(on); });
    tag.Add();
    tag.SetActive(true);
    ObjectAt("A").Destroy();
    ComponentAt<ObjectTag>("C").Destroy();
    RunFrames();
    EXPECT_THAT(switches, ElementsAre(true, false));
    EXPECT_TRUE(ObjectTag::GetAll("Goal").empty());
    EXPECT_FALSE(ObjectTag::Get("Other") || ObjectTag::GetRandom<Probe>("Goal"));
}

TEST_F(BehaviourTest, ACollisionIsPassedOnFromItsBeginningToItsEnd) {
    Launch(R"(
Ball: {position: [0, 1.5], RigidBody: {}, CircleCollider: {}, Collision2DEvent: {}}
Floor: {BoxCollider: {}})");
    auto& events = ComponentAt<Collision2DEvent>("Ball");
    std::string heard;
    events.onEnter.Subscribe([&](const Collision&) { heard += '<'; }).Detach();
    events.onStay.Subscribe([&](const Collision&) { heard += '-'; }).Detach();
    events.onExit.Subscribe([&](const Collision&) { heard += '>'; }).Detach();
    RunFrames(30);
    ObjectAt("Floor").SetActive(false);
    RunFrames(3);
    EXPECT_THAT(heard, testing::MatchesRegex("<-+>"));
}

} // namespace
} // namespace Kovalt
