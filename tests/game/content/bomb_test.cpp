/*
 * Follows bombs from the hit that sets them off to their end: the cells that a blast hits and
 * their order, the points it books, the moment the slot is freed, the push on chips around and the
 * wait for the bomb's own clip. The fixture builds a board, opens its matching pool and listens to
 * the score and hit events, which fill the lists that the tests compare. A test hits a bomb as the
 * player, steps the board until the content has gone, and then drains the pool. The lists are not
 * cleared by Build, so they add up over a test that builds several boards.
 */
#include "chip_board.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/object_template.h"
#include "engine/text/world_label.h"
#include "framework/contexts/live_context.h"
#include "game/board/hit_context.h"
#include "game/board/level_events.h"
#include "game/content/bomb.h"
#include "game/game_module.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/score.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_body.h"
#include "game/presentation/slot_highlighter.h"

namespace KMatchThree::ChipTesting {
namespace {

using testing::ElementsAre;

// A slot modifier that a hit destroys, such as a film of jelly.
struct Film : SlotContent, IDestroyable {
    // The film is its own base type, the class that the fixture marks with the slot modifier
    // order.
    const Type& GetContentBaseType() const override { return TypeOf<Film>(); }
    bool IsUniqueContent() const override { return false; }
    // Has nothing to play, so the film adds no wait of its own.
    Routine Destroying() override { co_return; }
    // Both bases have this method; the override answers the interface with the state that
    // SlotContent keeps, as do the others that forward to it.
    void MarkAsDestroyed() override { SlotContent::MarkAsDestroyed(); }
    int ScoreReward() const override { return 5; }
    // Ignores the value, so the reward stays 5 whatever a blast does with it.
    void SetScoreReward(int /*value*/) override {}
    bool IsDestroying() const override { return SlotContent::IsDestroying(); }
    const std::string& DestroyingEffect() const override { return SlotContent::DestroyingEffect(); }
    void SetDestroyingEffect(std::string value) override {
        SlotContent::SetDestroyingEffect(std::move(value));
    }
};

// A chip that writes down the pushes it is given.
struct Bead : WhiteChip {
    // Does not pass the push on to WhiteChip, so the bead records it without being moved by it.
    void AddImpuls(Vector2 value) override { pushes.push_back(value); }

    std::vector<Vector2> pushes;
};

// A flash of the cells that a blast hits, the points that it books, and a bomb that takes half a
// second to pop.
constexpr auto effectBodies = R"(
Flash: {EffectBody: {}, SlotHighlighterEffectTag: {}, children: {Mesh: {SlotRenderer: {}}}}
Points: {EffectBody: {}, children: {Number: {WorldLabel: {text: "0"}}}}
Jar: {SpaceObject: {}, ContentAnimator: {clips: {
  Destroying: {length: 0.5, tracks: {.: {angle: {0: 0, 0.5: 90}}}}}}})";

// A board with the level's score, whose additions it writes down, an open matching pool, and
// bodies for its gameplay's highlight and score effects.
class Bombs : public ChipBoard {
protected:
    Bombs() {
        AddFile("bodies/blasts.yaml", effectBodies);
        // The document is read by path, so the file has to be added first.
        AssetLibrary::Instance().DeclareEntries<ObjectTemplate>(
            AssetLibrary::ReadDocument("bodies/blasts.yaml"));
        GameModule()
            .AddClass<Film, SlotContent, IDestroyable>("Test.Film")
            .Mark(BaseContentOrderAttribute(BaseContentOrder::slotModifier));
        GameModule().AddClass<Bead, WhiteChip>("Test.Bead");
        space->GetContext()->SetArgument(scriptEvents);
        subscriptions.push_back(scriptEvents->onAddScore.Subscribe([this](int points) {
            // Additions of zero or less are dropped, so a bomb that books nothing leaves no entry
            // in the list.
            if (points > 0)
                additions.push_back(points);
        }));
        space->AddItem(score);
    }
    ~Bombs() override {
        // The pool is null until Build has run, and already closed in tests that dispose of it
        // themselves. A test that a failed ASSERT ends early still gets its pool closed here.
        if (pool && pool->IsOpen())
            pool->Dispose();
    }

    // Hides the Build of ChipBoard and has to call it first, since the gameplay, the context and
    // the events used below belong to the new board.
    void Build(const std::vector<std::string>& rows) {
        ChipBoard::Build(rows);
        board->Gameplay()->slotHighlighter = "Flash";
        board->Gameplay()->scoreEffect = "Points";
        pool = MatchingPool::Get(*board->GetContext());
        pool->Open();
        subscriptions.push_back(board->Events()->onHit.Subscribe([this](HitContext& hit) {
            // Leaves out the player's own hits, so the size of the list is the number of blasts.
            if (hit.reason == HitReason::BombExplosion)
                blasts.push_back(hit.Slots());
        }));
    }

    // Only makes the context; the caller passes it to a slot or directly to a content.
    std::shared_ptr<HitContext> PlayerHit(int x, int y) const {
        return std::make_shared<HitContext>(*board->GetContext(), At(x, y), HitReason::Player);
    }

    // Steps the board, and the space in which its effects run, until the matching pool's tickets
    // are back, as the matching task waits; false when some are still out after the limit.
    bool Drain(int limit = 200) {
        for (int step = 0; step < limit && !pool->IsEmpty(); ++step) {
            board->ForceUpdate();
            space->coroutine.Update(CoroutineCore::Loop::Update);
        }
        // Asks the pool again instead of looking at the step count, so tickets that come back in
        // the very last step still count.
        return pool->IsEmpty();
    }
    std::vector<std::shared_ptr<Effect>> Shown() const {
        return board->GetContext()->GetAll<Effect>().ToList();
    }

    // Steps the board until the content has gone; false when it is still there after the limit.
    bool RunOut(const SlotContent& content, int limit = 200) {
        // Unlike Drain, steps the board alone, so the space's own coroutines stand still
        // meanwhile.
        for (int step = 0; step < limit && content.IsAlive(); ++step)
            board->ForceUpdate();
        return !content.IsAlive();
    }

    std::shared_ptr<LevelScriptEvents> scriptEvents = std::make_shared<LevelScriptEvents>();
    std::shared_ptr<Score> score = std::make_shared<Score>();
    std::shared_ptr<MatchingPool> pool;
    std::vector<int> additions;
    std::vector<HitContext::Group> blasts;
    // Holds the listeners for the life of the fixture, including those of boards that a test has
    // killed.
    std::vector<Subscription> subscriptions;
};

TEST_F(Bombs, BlastTheNeighboursThatCanStillGoAndTheirOwnSlotAndBookTheWholeBlast) {
    // The bomb in the bottom-left corner: a chip to the right, a chip already going above right,
    // and a generator above.
    Build({"cc", "Gc", "bc"});
    const auto bomb = std::dynamic_pointer_cast<Bomb>(ChipAt(0, 0));
    ASSERT_NE(bomb, nullptr);
    // The 25 points have become scorePoints by the time the board is built, so a hit on the bomb
    // cannot earn them a second time.
    EXPECT_EQ(bomb->ScoreReward(), 0) << "its reward moved into its own blast";
    EXPECT_EQ(bomb->scorePoints, 25);
    const auto film = std::make_shared<Film>();
    board->AddContent(film);
    At(0, 0)->AddContent(film);
    const auto going = ChipAt(1, 1);
    const auto right = ChipAt(1, 0);
    // The board has not been stepped since, so this chip is still in its slot when the bomb is
    // hit; the blast has to pass it over because it is already going.
    EXPECT_EQ(At(1, 1)->Hit(PlayerHit(1, 1)), 10);

    EXPECT_EQ(bomb->Hit(PlayerHit(0, 0)), 0) << "whoever hits a bomb earns nothing for it";
    bool freedWhileSeen = false;
    std::vector<std::shared_ptr<Effect>> shown;
    for (int step = 0; step < 200 && bomb->IsAlive(); ++step) {
        board->ForceUpdate();
        freedWhileSeen =
            freedWhileSeen || (bomb->IsAlive() && blasts.size() == 1 && ChipAt(0, 0) == nullptr);
        // The effects are taken in the first step that shows the blast, as they may be over by the
        // time the bomb is gone.
        if (blasts.size() == 1 && shown.empty())
            shown = Shown();
    }
    EXPECT_FALSE(bomb->IsAlive());
    EXPECT_TRUE(freedWhileSeen) << "chips may fall into its slot while it is still seen";

    ASSERT_EQ(blasts.size(), 1);
    // Of the three neighbours only the chip on the right is hit: the one above right is already
    // going and the generator does not go. The bomb's own slot comes last.
    EXPECT_THAT(blasts[0], ElementsAre(At(1, 0), At(0, 0)));
    // One addition for the whole blast: 25 for the bomb, 10 for the chip on the right and 5 for
    // the film, which makes the 40 that the label shows. The 10 of the chip hit earlier is not in
    // it.
    EXPECT_THAT(additions, ElementsAre(25 + 10 + 5));
    // The flash covers the cells that the blast hit, and the points rise from the bomb's cell.
    ASSERT_EQ(shown.size(), 2u);
    const auto flash =
        FindEffectCallback<SlotHighlighterLogicProvider::Callback>(*shown[0]->Callbacks());
    EXPECT_THAT(flash.slots, ElementsAre(At(1, 0), At(0, 0)));
    EXPECT_EQ(flash.center, At(0, 0));
    EXPECT_EQ(flash.colorInfo, ItemColorInfo::None);
    EXPECT_EQ(shown[1]->Position(), At(0, 0)->Position());
    EXPECT_EQ(shown[1]->GetEffectBody()->Object().GetComponentInChildren<WorldLabel>()->Text(),
              "40");
    EXPECT_TRUE(RunOut(*right));
    EXPECT_TRUE(RunOut(*film)) << "the modifier under the bomb takes the blast";
    EXPECT_TRUE(RunOut(*going));
    // The top row is two cells above the bomb, out of its reach.
    for (const int2 cell : {int2(0, 2), int2(1, 2)})
        EXPECT_NE(ChipAt(cell.X(), cell.Y()), nullptr) << cell.ToString();
    EXPECT_TRUE(Drain());
}

TEST_F(Bombs, BlastAllEightNeighboursCounterClockwiseFromTheRight) {
    Build({"ccc", "cbc", "ccc"});
    const auto bomb = ChipAt(1, 1);
    At(1, 1)->Hit(PlayerHit(1, 1));
    EXPECT_TRUE(RunOut(*bomb));
    ASSERT_EQ(blasts.size(), 1);
    // The order is fixed: right, above right, above, and so on round to below right, then the
    // centre.
    EXPECT_THAT(blasts[0], ElementsAre(At(2, 1), At(2, 2), At(1, 2), At(0, 2), At(0, 1), At(0, 0),
                                       At(1, 0), At(2, 0), At(1, 1)));
    // The eight chips are booked together with the bomb, as one addition of 105.
    EXPECT_THAT(additions, ElementsAre(25 + 8 * 10));
    EXPECT_TRUE(Drain());
}

TEST_F(Bombs, SetEachOtherOffAndEachBooksItsOwnPoints) {
    Build({"bbc"});
    const auto first = ChipAt(0, 0);
    const auto second = ChipAt(1, 0);
    const auto chip = ChipAt(2, 0);
    EXPECT_EQ(At(0, 0)->Hit(PlayerHit(0, 0)), 0);
    // Only the first bomb was hit by the player, so the second can go only through the first one's
    // blast, and the chip only through the second's.
    EXPECT_TRUE(RunOut(*second));
    EXPECT_TRUE(RunOut(*chip));
    EXPECT_FALSE(first->IsAlive());
    // The second bomb brings the first nothing: it books its reward and its chip itself.
    EXPECT_THAT(additions, ElementsAre(25, 25 + 10));
    ASSERT_EQ(blasts.size(), 2);
    EXPECT_THAT(blasts[0], ElementsAre(At(1, 0), At(0, 0)));
    // The first bomb's slot is not hit again, although it is next to the second.
    EXPECT_THAT(blasts[1], ElementsAre(At(2, 0), At(1, 0)));
    // The two additions, 25 and 35, both reach the level's score.
    EXPECT_EQ(score->Value(), 60);
    EXPECT_TRUE(Drain());
}

TEST_F(Bombs, SettleAfterTheBlastOnlyWhileTheBoardMayWait) {
    const std::vector<std::pair<std::shared_ptr<PuzzleSimulation>, bool>> cases{
        {std::make_shared<GeneralPuzzleSimulation>(), true},
        {std::make_shared<FastForwardSimulation>(), false},
    };
    for (const auto& [simulation, settles] : cases) {
        Build({"b"});
        // Has to be in place before the hit, since the bomb's routine runs under it.
        board->SetSimulation(simulation);
        const auto bomb = ChipAt(0, 0);
        // Without the delay before the blast, the time measured is that of the settling alone.
        bomb->destroyingDelay = 0;
        const float start = board->Time().AbsoluteTime();
        bomb->Hit(PlayerHit(0, 0));
        EXPECT_TRUE(RunOut(*bomb));
        const float took = board->Time().AbsoluteTime() - start;
        // The general simulation has to take at least a tenth of a second, and the fast one less.
        EXPECT_EQ(took >= .1f, settles) << took;
        EXPECT_TRUE(Drain());
        // Each case builds its own board, so the pool and the board of this one are closed before
        // the next Build puts others in their place.
        pool->Dispose();
        board->Kill();
    }
}

// The bead is 0.7 units to the right of the bomb. With a force of 8 and a quarter of it left, the
// push expected is 0.7 * 8 * 0.25 = 1.4 along x and nothing along y. Parameters left at their
// defaults must give no call at all, not a push of zero.
TEST_F(Bombs, PushTheChipsAroundFromTheirCentreWithTheirOwnExplosion) {
    // Two cells (1.4 units) of reach: the bead one cell away keeps a quarter of the force.
    const std::vector<std::pair<ExplosionParameters, std::vector<Vector2>>> cases{
        {{2, 8}, {Vector2(.7f * 8 * .25f, 0)}},
        {{}, {}},
    };
    for (const auto& [explosion, pushes] : cases) {
        Build({"b."});
        const auto bomb = std::dynamic_pointer_cast<Bomb>(ChipAt(0, 0));
        ASSERT_NE(bomb, nullptr);
        // Replaces the radius and force that the bomb brings from the level content.
        bomb->explosion = explosion;
        const auto bead = std::make_shared<Bead>();
        // The push is worked out from where the bead stands, so it has to stand at its slot's
        // centre before the blast.
        bead->SetPosition(At(1, 0)->Position());
        board->AddContent(bead);
        At(1, 0)->AddContent(bead);
        bomb->Hit(PlayerHit(0, 0));
        EXPECT_TRUE(RunOut(*bomb));
        // Has to stop the test on a mismatch, as the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(bead->pushes.size(), pushes.size()) << explosion.radius;
        for (std::size_t push = 0; push < pushes.size(); ++push) {
            EXPECT_NEAR(bead->pushes[push].x, pushes[push].x, 1e-5f);
            EXPECT_NEAR(bead->pushes[push].y, pushes[push].y, 1e-5f);
        }
        EXPECT_TRUE(Drain());
        pool->Dispose();
        board->Kill();
    }
}

TEST_F(Bombs, GoOnlyOnceTheirPopHasPlayed) {
    // Bodies play their clips only in a running space, which also steps the board.
    space->SetEnabled(true);
    Build({"."});
    // A clone, so the changes below do not reach the item that other tests get.
    const auto bomb = Clone(LevelContent::GetItem<Bomb>("bomb"));
    // Names the body with the half-second clip, and does so before the bomb joins the board, so
    // that the body is there for the check below.
    bomb->SetBodyName("Jar");
    // With no delay of its own, the bomb can only be held back by its clip.
    bomb->destroyingDelay = 0;
    board->AddContent(bomb);
    At(0, 0)->AddContent(bomb);
    ASSERT_TRUE(bomb->Body());
    bomb->Hit(PlayerHit(0, 0));
    int frames = 0;
    // Runs whole frames instead of RunOut, because the clip moves with the space and not with the
    // board alone.
    for (; frames < 120 && bomb->IsAlive(); ++frames)
        RunFrames(1);
    EXPECT_FALSE(bomb->IsAlive());
    EXPECT_GE(frames, 30) << "half a second at sixty frames";
    EXPECT_TRUE(Drain());
}

TEST(BombActivation, AnswersAnActionWhoseFlagsItHoldsAll) {
    using A = BombActivationType;
    // Holds two flags at once. The value 2 is Swap, as the keys read in the last test show, and 3
    // contains it.
    const auto both = static_cast<A>(3);
    // Each case gives the bomb's own flags, the action, and whether the bomb answers it.
    const std::vector<std::tuple<A, A, bool>> cases{
        {A::Default, A::Swap, false},   {A::Default, A::Default, true}, {A::Swap, A::Swap, true},
        {A::Swap, A::DoubleTap, false}, {both, A::DoubleTap, true},     {both, A::Swap, true},
    };
    // Accepts needs no board, so a bomb whose explosion does nothing is enough.
    struct Probe : BombChipBase {
        Routine Exploding() override { co_return; }
    };
    for (const auto& [own, action, answers] : cases) {
        Probe bomb;
        bomb.activationType = own;
        EXPECT_EQ(bomb.Accepts(action), answers)
            << static_cast<int>(own) << " " << static_cast<int>(action);
    }
}

TEST_F(Bombs, ReadTheirKeysAndKeepNoPushWithoutAnExplosion) {
    const auto plain = Serializator::FromTextData<Bomb>(
        "{type: KMatchThree.Core.Bomb, overlay: Preview, activationType: 2, scoreReward: 25}");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->overlayID, "Preview");
    EXPECT_EQ(plain->activationType, BombActivationType::Swap);
    EXPECT_EQ(plain->ScoreReward(), 25);
    // The text has no explosion key, so both values must stay at zero, the case in which no chip
    // is pushed.
    EXPECT_EQ(plain->explosion.radius, 0);
    EXPECT_EQ(plain->explosion.force, 0);

    const auto copy = Clone(LevelContent::GetItem<Bomb>("bomb"));
    EXPECT_EQ(copy->explosion.radius, 2);
    EXPECT_EQ(copy->explosion.force, 3);
    // The clone was never put on a board, so its reward is still 25, while that of a bomb in play
    // reads 0.
    EXPECT_EQ(copy->ScoreReward(), 25);
}

} // namespace
} // namespace KMatchThree::ChipTesting
