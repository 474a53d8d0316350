#include "board_fixture.h"
#include "framework/animation/content_animator.h"
#include "framework/routines/coroutine_core.h"
#include "game/board/slot_layers.h"
#include "game/gameplay/chip_physic.h"
#include "game/meta/puzzle_space.h"

namespace KMatchThree::BoardTesting {
namespace {

class Boards : public BoardFixture {
protected:
    // The first draws of the gem at the cell.
    std::vector<std::int64_t> DrawsAt(int x, int y) const {
        auto stream = ContentAt<Gem>(x, y)->Random();
        return {stream.Next(), stream.Next()};
    }
};

TEST_F(Boards, DrawASeedForALevelWithoutOneAndKeepTheStreamsOfOneSeed) {
    auto level = LevelOf({"..", ".."});
    level->randomSeed = 0;
    Build(level);
    EXPECT_NE(level->randomSeed, 0);
    EXPECT_EQ(field->Random().InitialSeed(), level->randomSeed);

    Build({"..", ".."});
    const auto first = DrawsAt(1, 1);
    const auto gameplay = field->Gameplay()->Random().InitialSeed();
    Build({"..", ".."});
    EXPECT_EQ(DrawsAt(1, 1), first);
    EXPECT_NE(DrawsAt(0, 1), first);
    // The gameplay's stream is keyed, and so does not follow the order of additions.
    KRandom board(7);
    EXPECT_EQ(gameplay, board.NewRandom("Gameplay").InitialSeed());

    // A content added twice takes no second stream.
    KRandom before = field->Random();
    field->AddContent(ContentAt<Gem>(0, 0));
    EXPECT_EQ(field->Random().Next(), before.Next());
}

TEST_F(Boards, OfferTheLevelSpaceUnderItsOwnKindAndAsASpace) {
    const auto level = Space::Create<Meta::PuzzleSpace>();
    const auto board = Field::Create(LevelOf({"."}), level);
    EXPECT_EQ(board->GetContext()->GetArgument<Meta::PuzzleSpace>(), level);
    EXPECT_EQ(board->GetContext()->GetArgument<Space>(), level);
    EXPECT_EQ(board->GetContext()->GetArgument<Field>(), board);
    level->Destroy();

    // Any other space is offered as a space only.
    const auto plain = Field::Create(LevelOf({"."}), space);
    EXPECT_EQ(plain->GetContext()->GetArgument<Meta::PuzzleSpace>(), nullptr);
    EXPECT_EQ(plain->GetContext()->GetArgument<Space>(), space);
}

TEST_F(Boards, YieldAfterTheFirstSlotAndBuildOnlyTheSlotsOfTheDefaultLayer) {
    auto level = LevelOf({"...", "..."});
    auto layer = std::make_shared<SlotLayer>();
    layer->isDefault = true;
    layer->SetSelection({level->slots[0], level->slots[1], level->slots[4]});
    level->physic = "fall";
    // The first layer that is marked default counts, whatever stands before it.
    level->layers = {std::make_shared<AllSlotsLayer>(), layer, level->layers.front()};
    field = Field::Create(level, space);
    space->AddItem(field);

    CoroutineCore core;
    const RunningRoutine build = core.Run(field->BuildStage());
    EXPECT_TRUE(build.IsRunning());
    EXPECT_EQ(field->GetSlots()->all.size(), 1);
    while (build.IsRunning())
        core.Update(CoroutineCore::Loop::Update);
    EXPECT_EQ(field->GetSlots()->all.size(), 3);
    EXPECT_TRUE(At(0, 0) && At(1, 0) && At(1, 1));
    EXPECT_EQ(field->GetContext()->Count<Gem>(), 3);
    EXPECT_EQ(field->GetContext()->Get<ChipPhysic>()->ID(), "fall");
    EXPECT_TRUE(field->Root()->IsActiveSelf());
}

TEST_F(Boards, CannotBeBuiltWithoutADefaultLayer) {
    auto level = LevelOf({".."});
    level->layers.front()->isDefault = false;
    field = Field::Create(level, space);
    space->AddItem(field);
    CoroutineCore core;
    std::ignore =
        core.Run(field->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("no default slot layer")));
    EXPECT_TRUE(field->GetSlots()->all.empty());
}

TEST_F(Boards, FillASlotWithoutKillingWhatLiesThere) {
    Build({"."});
    const auto first = ContentAt<Gem>(0, 0);
    field->FillSlot(At(0, 0), *field->GetLevel().slots[0]);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_NE(ContentAt<Gem>(0, 0), first);
    EXPECT_EQ(field->GetContext()->Count<Gem>(), 2);
    EXPECT_THROW(field->CreateSlot(*field->GetLevel().slots[0]), InvalidOperationError);
}

TEST_F(Boards, PushTheChipsWithinTheRadiusOfAnExplosion) {
    Build({"...."});
    const Vector2 centre = At(0, 0)->Position();
    struct Case {
        float radius;
        bool effects;
        std::vector<std::size_t> pushes;
    };
    // Two cells reach the gem at two cells with no force left; radius 0 reaches nothing.
    const Case cases[] = {
        {2, true, {1, 1, 1, 0}}, {0, true, {0, 0, 0, 0}}, {2, false, {0, 0, 0, 0}}};
    for (const auto& [radius, effects, pushes] : cases) {
        SCOPED_TRACE(radius);
        for (int x = 0; x < 4; ++x)
            ContentAt<Gem>(x, 0)->pushes.clear();
        if (effects)
            field->SetSimulation(std::make_shared<GeneralPuzzleSimulation>());
        else
            field->SetSimulation(std::make_shared<FastForwardSimulation>());
        field->Explode(centre, {radius, 10});
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ContentAt<Gem>(x, 0)->pushes.size(), pushes[static_cast<std::size_t>(x)])
                << x;
    }
    field->SetSimulation(std::make_shared<GeneralPuzzleSimulation>());
    field->Explode(centre, {2, 10});
    EXPECT_EQ(ContentAt<Gem>(0, 0)->pushes.back(), Vector2());
    EXPECT_NEAR(ContentAt<Gem>(1, 0)->pushes.back().x, .7f * 10 * .25f, 1e-5f);
    EXPECT_EQ(ContentAt<Gem>(2, 0)->pushes.back(), Vector2());
}

TEST_F(Boards, TellEveryContentOfItsSwitchesAndLimitInteractionToItsLayer) {
    Build({".."});
    const auto fast = std::make_shared<FastForwardSimulation>();
    field->SetSimulation(fast);
    EXPECT_EQ(ContentAt<Gem>(0, 0)->Simulation(), fast);
    EXPECT_EQ(At(1, 0)->Simulation(), fast);
    EXPECT_EQ(field->GetSlots()->Simulation(), fast);

    EXPECT_TRUE(At(0, 0)->IsInteractable() && At(1, 0)->IsInteractable());
    auto layer = std::make_shared<SlotLayer>();
    layer->SetSelection({field->GetLevel().slots[1]});
    field->interactionLayer = layer;
    EXPECT_FALSE(At(0, 0)->IsInteractable());
    EXPECT_TRUE(At(1, 0)->IsInteractable());
}

TEST_F(Boards, FitTheirRectangleIntoAnAreaAndSlideThereOneAtATime) {
    Build({"..", "..", ".."});
    Field::FieldTransform fit;
    // 1.4 by 2.1 units into 7 by 7, at most four times as large.
    ASSERT_TRUE(field->GetTransform(fit, {1, 1, 7, 7}, {.5f, 4}));
    EXPECT_FLOAT_EQ(fit.scale, 7 / 2.1f);
    EXPECT_FLOAT_EQ(fit.position.x, 4.5f - .7f * fit.scale);
    EXPECT_FLOAT_EQ(fit.position.y, 4.5f - 1.05f * fit.scale);
    ASSERT_TRUE(field->GetTransform(fit, {1, 1, 7, 7}, {.5f, 2}));
    EXPECT_FLOAT_EQ(fit.scale, 2);

    const RunningRoutine first =
        field->coroutine.Run(field->Move({{3, 0}, 2}, .5f, EasingFunctions::Easing::Linear));
    const RunningRoutine second =
        field->coroutine.Run(field->Move({{-3, 0}, 1}, .5f, EasingFunctions::Easing::Linear));
    EXPECT_TRUE(field->IsAnimating());
    // The board steps in every phase of a frame, while its clock moves once a frame.
    RunFrames(2, .02f);
    EXPECT_TRUE(first.IsRunning());
    const float halfway = field->Root()->LocalPosition().x;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 3);
    RunFrames(60, .02f);
    EXPECT_FALSE(first.IsRunning() || second.IsRunning());
    EXPECT_FALSE(field->IsAnimating());
    EXPECT_EQ(field->Root()->LocalPosition(), Vector3(-3, 0, 0));
    EXPECT_EQ(field->Root()->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(Boards, SlideOnWhileTheirSpaceIsPaused) {
    // The pause page waits for every slide, so a pause begun in mid-slide must not freeze it.
    Build({".."});
    space->SetTimeScale(0);
    const RunningRoutine slide =
        field->coroutine.Run(field->Move({{3, 0}, 1}, .5f, EasingFunctions::Easing::Linear));
    RunFrames(30, .02f);
    EXPECT_FALSE(slide.IsRunning());
    EXPECT_EQ(field->Root()->LocalPosition(), Vector3(3, 0, 0));
}

TEST_F(Boards, PutTheBodiesOfTheirContentsUnderTheirRootUnlessBodiesAreOff) {
    Build({".."});
    const auto shown = Clone(LevelContent::GetItem<Gem>("gem"));
    shown->SetBodyName("Wall");
    field->AddContent(shown);
    ASSERT_TRUE(shown->Body());
    EXPECT_EQ(shown->Body()->Object().Parent(), field->Root().Get());

    field->SetSimulation(std::make_shared<FastForwardSimulation>());
    const auto hidden = Clone(LevelContent::GetItem<Gem>("gem"));
    hidden->SetBodyName("Wall");
    field->AddContent(hidden);
    EXPECT_FALSE(hidden->Body());
}

TEST_F(Boards, ShowANewContentInItsAwakePoseAndLetItBlinkWhenNothingElsePlays) {
    Build({"."});
    const auto gem = Clone(LevelContent::GetItem<Gem>("gem"));
    gem->SetBodyName("Blinker");
    field->AddContent(gem);
    ASSERT_TRUE(gem->Body());
    SceneObject& body = gem->Body()->Object();
    const auto& player = *body.GetComponent<ContentAnimator>();
    // Before the turn loop plays, the pose comes at once.
    EXPECT_EQ(body.Find("Face")->LocalPosition().y, 1);
    EXPECT_FALSE(player.IsPlaying("Awake"));

    // The moments at which blinks begin, over the next seconds of the board's clock.
    const auto blinks = [&](float seconds) {
        std::vector<float> starts;
        bool was = false;
        for (float t = 0; t < seconds; t += .02f) {
            RunFrames(1, .02f);
            const bool is = player.IsPlaying("Blink");
            if (is && !was)
                starts.push_back(t);
            was = is;
        }
        return starts;
    };
    const std::vector<float> first = blinks(20);
    ASSERT_GE(first.size(), 3);
    EXPECT_LT(first.front(), .05f);
    for (std::size_t i = 1; i < first.size(); ++i) {
        // A blink of a quarter second, then a pause of 2 to 6 s.
        EXPECT_GE(first[i] - first[i - 1], 2.25f - .05f);
        EXPECT_LE(first[i] - first[i - 1], 6.25f + .1f);
    }

    // While another layer plays, no blink begins.
    while (player.IsPlaying("Blink"))
        RunFrames(1, .02f);
    gem->Flashing();
    EXPECT_TRUE(blinks(8).empty());
    gem->StopFlashing();
    EXPECT_FALSE(blinks(8).empty());
}

TEST_F(Boards, HideAndKillAContentOnTheirCoreAfterItHasLeftItsSlot) {
    Build({".."});
    const auto gem = ContentAt<Gem>(0, 0);
    gem->HideAndKill();
    EXPECT_TRUE(gem->IsDestroyed());
    EXPECT_EQ(At(0, 0)->GetCurrentContent(), nullptr);
    Step(3);
    EXPECT_FALSE(gem->IsAlive());
    EXPECT_EQ(gem->GetField(), nullptr);

    // Taken off the board, a content keeps living.
    const auto other = ContentAt<Gem>(1, 0);
    field->RemoveContent(*other);
    EXPECT_TRUE(other->IsAlive());
    EXPECT_FALSE(other->IsEnabled());
    EXPECT_FALSE(field->GetContext()->Contains(*other));
    EXPECT_EQ(other->GetField(), nullptr);
    EXPECT_EQ(At(1, 0)->GetCurrentContent(), nullptr);
}

TEST_F(Boards, HideAContentWithItsClipAndStopItsSelectionFirst) {
    Build({".."});
    const auto gem = Clone(LevelContent::GetItem<Gem>("gem"));
    gem->SetBodyName("Plum");
    field->AddContent(gem);
    At(0, 0)->AddContent(gem);
    ASSERT_TRUE(gem->Body());
    field->GetSlots()->Select(At(0, 0));
    EXPECT_TRUE(gem->Animator()->IsPlaying());

    gem->HideAndKill();
    RunFrames(3, .02f);
    // The clip lasts a quarter of a second, as does a round of the selection loop.
    EXPECT_TRUE(gem->IsAlive());
    // The selection that nobody ends finishes its round, then the clip plays.
    RunFrames(30, .02f);
    EXPECT_FALSE(gem->IsAlive());
}

TEST_F(Boards, StartNoSecondHidingOrRefreshButWaitForTheFirst) {
    Build({".."});
    CoroutineCore core;
    struct Case {
        Routine (Field::*slide)();
    };
    // Refreshes first: once the board has begun to hide, nothing slides any more.
    for (const auto& [slide] : {Case{&Field::RefreshPositionSmooth}, Case{&Field::Hiding}}) {
        // Without an area to fit into, the first waits.
        const RunningRoutine first = core.Run(((*field).*slide)());
        const RunningRoutine second = core.Run(((*field).*slide)());
        core.Update(CoroutineCore::Loop::Update);
        EXPECT_TRUE(first.IsRunning() && second.IsRunning());
        core.Stop(first);
        core.Update(CoroutineCore::Loop::Update);
        core.Update(CoroutineCore::Loop::Update);
        EXPECT_FALSE(second.IsRunning());
        EXPECT_FALSE(field->IsAnimating());
    }
    // The first hiding let go of the areas, where a later slide would wait for ever.
    EXPECT_FALSE(core.Run(field->Hiding()).IsRunning());
    EXPECT_FALSE(core.Run(field->RefreshPositionSmooth()).IsRunning());

    // A refresh asked for while the board hides waits for the hiding, and then ends.
    Build({".."});
    const RunningRoutine hiding = core.Run(field->Hiding());
    const RunningRoutine refresh = core.Run(field->RefreshPositionSmooth());
    core.Update(CoroutineCore::Loop::Update);
    EXPECT_TRUE(refresh.IsRunning());
    core.Stop(hiding);
    core.Update(CoroutineCore::Loop::Update);
    EXPECT_FALSE(refresh.IsRunning());

    // A dead board does not slide at all.
    Build({".."});
    field->Kill();
    EXPECT_FALSE(core.Run(field->Hiding()).IsRunning());
    EXPECT_FALSE(core.Run(field->RefreshPositionSmooth()).IsRunning());
}

TEST_F(Boards, KillEveryContentWhenTheyLeaveTheirSpace) {
    Build({".."});
    const auto gem = ContentAt<Gem>(0, 0);
    const auto slot = At(0, 0);
    field->Kill();
    // Leaving bears being called again.
    field->OnRemoveFromSpace(*space);
    gem->OnRemoveFromSpace(*space);
    EXPECT_FALSE(gem->IsAlive());
    EXPECT_FALSE(slot->IsAlive());
    EXPECT_EQ(gem->GetField(), nullptr);
}

} // namespace
} // namespace KMatchThree::BoardTesting
