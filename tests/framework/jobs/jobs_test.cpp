/*
 * Checks what a pass of jobs does with subscribers that come, go, fail or depend on each other,
 * and how linkers, visibility and physics follow from it. Probes count their own updates. A test
 * calls a job's Do when it needs exactly one pass, and runs frames when the work of several jobs
 * or the passing of time matters.
 */
#include "engine/physics/physics_world.h"
#include "framework/jobs/job_system.h"
#include "framework/jobs/physics_jobs.h"
#include "framework/jobs/space_linker_job.h"
#include "framework/jobs/visibility_specified_job.h"
#include "tests/support/space_fixture.h"

namespace Kovalt::SpaceTesting {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;

class JobsTest : public SpaceFixture {
protected:
    // Runs the update job by itself, so the counts are not mixed with passes made by frames.
    void Pass() const { space->GetJob<SelfUpdateJob>()->Do(); }
};

TEST_F(JobsTest, ChangesDuringAPassWaitForItsEnd) {
    const auto first = Add(), disabled = Add(), killed = Add();
    // A second subscription of the same probe; it must still be updated once in a pass.
    space->Subscribe(first);
    std::shared_ptr<Probe> added;
    first->onUpdate = [&](Updater&) {
        // Without this guard the second pass would add one more probe and switch the other off
        // again.
        if (added)
            return;
        added = Add();
        disabled->SetEnabled(false);
        killed->Kill();
    };
    Pass();
    // The first probe runs ahead of the others. Those it disables and kills lose their turn in
    // this very pass, while the one it adds has to wait for the next.
    EXPECT_EQ(std::tuple(first->updates, disabled->updates, killed->updates, added->updates),
              std::tuple(1, 0, 0, 0));

    disabled->SetEnabled(true);
    Pass();
    EXPECT_EQ(std::tuple(first->updates, disabled->updates, added->updates), std::tuple(2, 1, 1));

    first->Kill();
    EXPECT_THAT(space->GetJob<SelfUpdateJob>()->Subscribers(), ElementsAre(disabled, added));
}

TEST_F(JobsTest, ASubscriberCanAskForAnotherPass) {
    const auto asking = Add(), other = Add();
    // Asks again after the first and second update but not after the third, which makes three
    // passes, and the other probe takes part in each.
    asking->onUpdate = [&](Updater& updater) { updater.repeate = asking->updates < 3; };
    Pass();
    EXPECT_EQ(other->updates, 3);
}

TEST_F(JobsTest, WhatIsDependedOnIsUpdatedFirstAndOnceEvenInACircle) {
    const auto first = Add(), second = Add();
    first->onUpdate = [&](Updater& updater) {
        // The second probe asks for the first in turn, which is already being updated. That
        // request has to return without starting it again, or the two would call each other
        // without end.
        second->SureToUpdate(updater);
        EXPECT_EQ(second->updates, 1);
    };
    second->onUpdate = [&](Updater& updater) { first->SureToUpdate(updater); };
    Pass();
    EXPECT_EQ(std::tuple(first->updates, second->updates), std::tuple(1, 1));
}

TEST_F(JobsTest, ALinkedItemIsWhereItsLinkIsAfterTheSamePass) {
    // Added in the reverse of the order they are needed in: last follows middle, and middle
    // follows leader. Taken simply in turn, last would copy a position that is still old.
    const auto last = Add<SpacePhysicalItemLinked>(), middle = Add<SpacePhysicalItemLinked>();
    const auto leader = Add<SpacePhysicalItem>();
    last->Link(middle);
    middle->Link(leader);
    leader->SetPosition({3, 4});
    Pass();
    EXPECT_EQ(last->Position(), Vector2(3, 4));
}

TEST_F(JobsTest, AnUpdateThatThrowsStopsNeitherTheOthersNorTheSpace) {
    const auto failing = Add(), other = Add();
    failing->onUpdate = [&](Updater&) {
        if (failing->updates == 1)
            throw Error("sour");
    };
    RunFrames(2, instant);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("sour")));
    // Two of these frames make four passes. The failure in the first pass costs the other probe
    // none of them.
    EXPECT_EQ(other->updates, 4);
}

TEST_F(JobsTest, ASubscriberCanRefuseAJob) {
    struct Picky : Probe, IJobFiltered {
        bool IsSuitableForJob(const IJob&) const override { return false; }
    };
    const auto picky = Add<Picky>();
    Pass();
    EXPECT_EQ(picky->updates, 0);
}

TEST_F(JobsTest, TheProcessWideJobsMakeOnePassAFrame) {
    // Belongs to no space, so only a job of the whole process can update it.
    const auto probe = GameEntity::New<Probe>();
    probe->SetEnabled(true);
    JobSystem::Subscribe<SelfUpdateJob>(probe);
    RunFrames(3, 0.04f);
    JobSystem::Unsubscribe(*probe);
    RunFrames();

    EXPECT_EQ(probe->updates, 3);
    // A linker job belongs to a space, and the process has none to subscribe to.
    EXPECT_THAT([&] { JobSystem::Subscribe<SpaceLinkerJob>(probe); },
                testing::ThrowsMessage<InvalidOperationError>("Job is not found"));
}

TEST_F(JobsTest, TheLinkerMovesItemsThatHaveABodyAndDropsTheRest) {
    // The name gives the first item its body; the nameless one has nothing to move.
    const auto leaf = Add<SpacePhysicalItem>("Leaf"), bare = Add<SpacePhysicalItem>();
    leaf->SetVelocity({2, 0});
    bare->SetVelocity({2, 0});
    const auto linker = space->GetJob<SpaceLinkerJob>();
    linker->Do();

    EXPECT_EQ(leaf->Body()->Object().Position().x, 2 * space->time->Delta());
    EXPECT_EQ(bare->Position().x, 0);
    // The item without a body is dropped by the first pass instead of being looked at again each
    // time.
    EXPECT_THAT(linker->Subscribers(), ElementsAre(leaf));
}

TEST_F(JobsTest, TheLinkerInThreeDimensionsAdvancesItemsUntilTheyLoseTheirBodies) {
    struct Stone : Probe, ISpacePhysicalItem3D {
        // The result decides whether the item stays subscribed. The step in which it turns false
        // is still travelled.
        bool Advance(float delta) override {
            travelled += delta;
            return hasBody;
        }
        float travelled = 0;
        bool hasBody = true;
    };
    const auto stone = Add<Stone>();
    space->Subscribe(stone);
    const auto linker = space->GetJob<SpaceLinker3DJob>();
    linker->Do();
    stone->hasBody = false;
    linker->Do();
    linker->Do();

    // The first and second pass each add one delta. The item is dropped at the end of the second,
    // so the third adds nothing.
    EXPECT_EQ(stone->travelled, 2 * space->time->Delta());
    EXPECT_THAT(linker->Subscribers(), testing::IsEmpty());
}

TEST_F(JobsTest, ABodyEmittedInTheLastPassIsPlacedBeforeItIsDrawn) {
    const auto board = Add();
    std::shared_ptr<SpacePhysicalItem> piece;
    board->onUpdate = [&](Updater&) {
        // The frame makes two passes, and the piece is emitted in the second, when no further pass
        // is left to place it.
        if (board->updates != 2)
            return;
        piece = Add<SpacePhysicalItem>("Jar");
        piece->SetPosition({3, 4});
    };
    RunFrames(1, instant);

    ASSERT_EQ(board->updates, 2);
    EXPECT_EQ(piece->Body()->Object().Position(), Vector3(3, 4, 0));
}

TEST_F(JobsTest, AnItemLeavesTheViewFurtherOutThanItEnters) {
    struct Eye : GameEntity, IVisibilitySpecifiedCamera {
        Vector2 ViewPosition() const override { return {}; }
        float ViewSize() const override { return 9; }
    };
    struct Bush : SpacePhysicalItem, IVisibilitySpecified {};
    const auto bush = Add<Bush>();
    // A plain item that does not ask for visibility; it must not turn up among the visible ones
    // counted below.
    Add<SpacePhysicalItem>();
    bush->SetPosition({0, 20});
    Add<Eye>();
    EXPECT_FALSE(bush->IsVisible());

    // The same distance of 11.5 gives both answers: coming from outside the bush stays hidden, but
    // once seen at 10.5 it remains visible there. At 12.5 on the other side it is gone.
    for (const auto [x, isVisible] :
         {std::pair(11.5f, false), {10.5f, true}, {11.5f, true}, {-12.5f, false}}) {
        bush->SetPosition({x, 0});
        RunFrames(1, 0.1f);
        EXPECT_EQ(bush->IsVisible(), isVisible) << x;
        EXPECT_EQ(space->GetJob<VisibilitySpecifiedJob>()->Visible().size(), isVisible ? 1u : 0u);
    }
}

TEST_F(JobsTest, PhysicsLeftToAScriptStepsOnceAFrameAtTheSpacesScale) {
    struct Ball : SpacePhysicalItem, IPhysic2DSimulated {
        void BeforeSimulatePhysic2D(float deltaTime) override { calls.push_back(deltaTime); }
        void AfterSimulatePhysic2D() override { calls.push_back(-1); }
        std::vector<float> calls;
    };
    const auto ball = Add<Ball>();
    RunFrames(3);
    // Physics is not left to a script yet, so neither call has come.
    EXPECT_TRUE(ball->calls.empty());

    PhysicsWorld::Instance().mode = SimulationMode::Script;
    Physics2DJob::Initialize();
    space->SetTimeScale(0.5f);
    RunFrames(1, 0.1f);
    // A -1 marks the call after a step, so each step is seen to be closed before the next. The
    // first has no length; the second is 0.1 of a second at half the scale, 0.05.
    EXPECT_THAT(ball->calls, ElementsAre(0, -1, FloatNear(0.05f, 1e-6f), -1));
}

} // namespace
} // namespace Kovalt::SpaceTesting
