#include "chip_board.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/object_template.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/spaces/space_time.h"
#include "game/board/hit_context.h"
#include "game/board/level_events.h"
#include "game/content/bomb.h"
#include "game/content/node_bomb.h"
#include "game/gameplay/matching_pool.h"
#include "game/gameplay/puzzle_simulation.h"
#include "game/gameplay/score.h"

#include <algorithm>
#include <map>

namespace KMatchThree::ChipTesting {
namespace {

using testing::UnorderedElementsAreArray;

// A node that flies, a feed line, and a body that is no effect.
constexpr auto nodeBodies = R"(
Spark: {EffectBody: {}, NodeEffectTag: {}}
Feed: {EffectBody: {}, FeedLineEffectTag: {}, children: {Line: {KLine2D: {}}}}
Lump: {SpaceObject: {}})";

// A board whose chips take their colours from a grid, with node bombs put in by hand, the level's
// score and an open matching pool. It writes down the cells of every blast.
class NodeBombs : public ChipBoard {
protected:
    NodeBombs() {
        AddFile("bodies/nodes.yaml", nodeBodies);
        AssetLibrary::Instance().DeclareEntries<ObjectTemplate>(
            AssetLibrary::ReadDocument("bodies/nodes.yaml"));
        space->GetContext()->SetArgument(std::make_shared<LevelScriptEvents>());
        space->AddItem(std::make_shared<Score>());
    }
    ~NodeBombs() override {
        if (pool && pool->IsOpen())
            pool->Dispose();
    }

    // 'R', 'G' and 'B' are chips of the colours 0 to 2, 'U' a universal one, 'b' a red bomb,
    // 'X' a crate, '*' a cell for a node bomb; the top row first.
    void Build(const std::vector<std::string>& rows) {
        std::vector<std::string> kinds = rows;
        for (std::string& row : kinds)
            for (char& cell : row)
                cell = cell == 'b' ? 'b' : cell == 'X' ? 'B' : cell == '*' ? '.' : 'c';
        ChipBoard::Build(kinds);
        for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
                const auto chip = ChipAt(x, static_cast<int>(rows.size()) - 1 - row);
                const char cell = rows[row][x];
                auto* const coloured = dynamic_cast<IColored*>(chip.get());
                if (!coloured)
                    continue;
                coloured->SetColorInfo(cell == 'U'   ? ItemColorInfo::Universal
                                       : cell == 'G' ? ItemColorInfo::ByID(1)
                                       : cell == 'B' ? ItemColorInfo::ByID(2)
                                                     : ItemColorInfo::ByID(0));
            }
        board->Gameplay()->matchDate = 3;
        pool = MatchingPool::Get(*board->GetContext());
        pool->Open();
        blasts.clear();
        subscription = board->Events()->onHit.Subscribe([this](HitContext& hit) {
            if (hit.reason == HitReason::BombExplosion)
                blasts.push_back(hit.Slots());
        });
    }

    template <class B>
    std::shared_ptr<B> PutNodeBomb(int x, int y, const std::string& nodeEffect) {
        auto bomb = std::make_shared<B>();
        bomb->nodeEffect = nodeEffect;
        bomb->destroyingDelay = 0;
        board->AddContent(bomb);
        At(x, y)->AddContent(bomb);
        return bomb;
    }

    // One step of the board and of the space in which the nodes fly.
    void Step() {
        board->ForceUpdate();
        space->coroutine.Update(CoroutineCore::Loop::Update);
    }
    // Steps until the bomb has gone and the destructions it began have ended.
    bool RunOut(const SlotContent& bomb, int limit = 3000) {
        for (int step = 0; step < limit && bomb.IsAlive(); ++step)
            Step();
        return !bomb.IsAlive() && Drain();
    }
    bool Drain(int limit = 600) {
        for (int step = 0; step < limit && !pool->IsEmpty(); ++step)
            Step();
        return pool->IsEmpty();
    }
    // Sets the bomb off and steps until its blast has begun.
    void SetOff(const std::shared_ptr<NodeBombBase>& bomb) {
        bomb->Hit(std::make_shared<HitContext>(*board->GetContext(), bomb->GetSlotModule()->Slot(),
                                               HitReason::Player));
        for (int step = 0; step < 60 && blasts.empty(); ++step)
            Step();
    }
    // Mixes the node bomb with its partner as the mixable mix does, and runs its logic.
    void Mix(const std::shared_ptr<NodeBomb>& bomb, const std::shared_ptr<Chip>& partner) {
        bomb->MarkAsDestroyed();
        dynamic_cast<IDestroyable&>(*partner).MarkAsDestroyed();
        bomb->PrepareMixWith(partner);
        partner->HideAndKill();
        std::ignore = KMatchThree::Run(bomb->MixLogic(), &board->coroutine);
    }

    // The slots of the cells.
    std::vector<std::shared_ptr<Slot>> Cells(const std::vector<int2>& cells) const {
        std::vector<std::shared_ptr<Slot>> slots;
        slots.reserve(cells.size());
        for (const int2 cell : cells)
            slots.push_back(At(cell.X(), cell.Y()));
        return slots;
    }
    // The blast's targets: its cells after the bomb's own.
    std::vector<std::shared_ptr<Slot>> Targets() const {
        if (blasts.empty())
            return {};
        return {blasts[0].begin() + 1, blasts[0].end()};
    }
    static bool Struck(const std::shared_ptr<Slot>& slot, const std::shared_ptr<SlotContent>& was) {
        return was->IsDestroying() || !was->IsAlive() || slot->GetCurrentContent() != was;
    }

    std::shared_ptr<MatchingPool> pool;
    std::vector<HitContext::Group> blasts;
    Subscription subscription;
};

TEST_F(NodeBombs, StrikeTheChipsOfTheirColourThatWereBornBeforeTheMatch) {
    // The bomb's partner, if any, decides the colour; a chip made by this match is never struck.
    const std::vector<std::string> rows{"RGRU", "*RGB"};
    struct Case {
        bool coloured;
        ItemColorInfo partner;
        std::vector<int2> targets;
    };
    const std::vector<Case> cases{
        {false, ItemColorInfo::ByID(0), {{1, 0}, {0, 1}, {3, 1}}},
        {false, ItemColorInfo::ByID(2), {{3, 0}, {3, 1}}},
        // A bomb of its own colour, green, ignores its partner's.
        {true, ItemColorInfo::ByID(2), {{2, 0}, {1, 1}, {3, 1}}},
    };
    for (const Case& c : cases) {
        Build(rows);
        ChipAt(2, 1)->birthDate = 3;
        std::shared_ptr<NodeBomb> bomb;
        if (c.coloured) {
            const auto green = PutNodeBomb<ColorNodeBomb>(0, 0, "");
            green->SetColorInfo(ItemColorInfo::ByID(1));
            bomb = green;
        } else {
            bomb = PutNodeBomb<NodeBomb>(0, 0, "");
        }
        const auto partner = std::make_shared<SimpleChip>();
        partner->SetColorInfo(c.partner);
        bomb->PrepareMixWith(partner);
        SetOff(bomb);
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts[0].front(), At(0, 0));
        EXPECT_THAT(Targets(), UnorderedElementsAreArray(Cells(c.targets))) << c.partner.ToString();
        EXPECT_TRUE(Drain());
        board->Kill();
    }

    // Without a partner it draws one colour of the board, universal included, and strikes all of
    // that colour.
    Build(rows);
    ChipAt(2, 1)->birthDate = 3;
    SetOff(PutNodeBomb<NodeBomb>(0, 0, ""));
    const std::vector<std::vector<int2>> byColour{
        {{1, 0}, {0, 1}, {3, 1}},
        {{2, 0}, {1, 1}, {3, 1}},
        {{3, 0}, {3, 1}},
        {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {3, 1}},
    };
    auto struck = Targets();
    std::ranges::sort(struck);
    EXPECT_TRUE(std::ranges::any_of(byColour, [&](const std::vector<int2>& cells) {
        auto slots = Cells(cells);
        std::ranges::sort(slots);
        return slots == struck;
    }));
    EXPECT_TRUE(Drain());
}

TEST_F(NodeBombs, HitEveryTargetInTheirFirstStepWhenNodesCannotFlyAndLaterWhenTheyDo) {
    struct Case {
        std::string nodeEffect;
        bool effectsOn;
        // The targets struck in the step of the blast.
        int atOnce;
    };
    // A node whose body is missing or no effect lands as it is sent, and the next one follows a
    // step later: none of them is waited for.
    const std::vector<Case> cases{
        {"", true, 4},     {"Spark", false, 4}, {"Missing", true, 1},
        {"Lump", true, 1}, {"Spark", true, 0},  {"Feed", true, 0},
    };
    for (const Case& c : cases) {
        Build({"GRGR", "*GRR"});
        if (!c.effectsOn)
            board->SetSimulation(std::make_shared<FastForwardSimulation>());
        std::map<std::shared_ptr<Slot>, std::shared_ptr<SlotContent>> was;
        for (const int2 cell : {int2(2, 0), int2(3, 0), int2(1, 1), int2(3, 1)})
            was[At(cell.X(), cell.Y())] = At(cell.X(), cell.Y())->GetCurrentContent();
        const auto bomb = PutNodeBomb<NodeBomb>(0, 0, c.nodeEffect);
        const auto red = std::make_shared<SimpleChip>();
        red->SetColorInfo(ItemColorInfo::ByID(0));
        bomb->PrepareMixWith(red);
        SetOff(bomb);
        ASSERT_EQ(blasts.size(), 1u) << c.nodeEffect;
        int struck = 0;
        for (const auto& [slot, content] : was)
            struck += Struck(slot, content) ? 1 : 0;
        EXPECT_EQ(struck, c.atOnce) << c.nodeEffect;
        EXPECT_TRUE(Drain()) << c.nodeEffect;
        for (const auto& [slot, content] : was)
            EXPECT_TRUE(Struck(slot, content)) << c.nodeEffect;
        EXPECT_FALSE(bomb->IsAlive()) << c.nodeEffect;
        board->Kill();
    }
}

TEST_F(NodeBombs, MixedWithEachOtherStrikeEveryDestroyableContentCratesIncluded) {
    Build({"RXG", "**B"});
    const auto first = PutNodeBomb<NodeBomb>(0, 0, "Spark");
    const auto second = PutNodeBomb<NodeBomb>(1, 0, "Spark");
    std::map<std::shared_ptr<Slot>, std::shared_ptr<SlotContent>> was;
    for (const int2 cell : {int2(2, 0), int2(0, 1), int2(1, 1), int2(2, 1)})
        was[At(cell.X(), cell.Y())] = At(cell.X(), cell.Y())->GetCurrentContent();
    Mix(first, second);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_THAT(Targets(), UnorderedElementsAreArray(Cells({{2, 0}, {0, 1}, {1, 1}, {2, 1}})));
    EXPECT_TRUE(RunOut(*first));
    for (const auto& [slot, content] : was) {
        ASSERT_TRUE(content->hitContext) << slot->coordinate.ToString();
        EXPECT_EQ(content->hitContext->reason, HitReason::BombExplosion);
    }
}

TEST_F(NodeBombs, MixedWithABombTurnTheTargetsIntoCopiesAndSetThemOffOneByOne) {
    // The copies stand two cells apart, so that no blast reaches another copy.
    Build({"bGGGGG", "*RGRGR"});
    // Short steps, so that the waits show their length and not that of the steps.
    RunFrames(1, 1.f / 600);
    const auto bomb = PutNodeBomb<NodeBomb>(0, 0, "Spark");
    const auto partner = ChipAt(0, 1);
    std::dynamic_pointer_cast<Bomb>(partner)->SetColorInfo(ItemColorInfo::ByID(0));
    Mix(bomb, partner);

    const auto copyAt = [this](int x) { return std::dynamic_pointer_cast<Bomb>(ChipAt(x, 0)); };
    const auto allCopied = [&] { return copyAt(1) && copyAt(3) && copyAt(5); };
    int steps = 0;
    for (; steps < 6000 && !allCopied(); ++steps)
        Step();
    ASSERT_TRUE(allCopied());
    const SpaceTime& clock = bomb->Time();
    const float copied = clock.AbsoluteTime();
    for (const int x : {1, 3, 5}) {
        EXPECT_EQ(copyAt(x)->ColorInfo(), ItemColorInfo::ByID(0));
        EXPECT_FALSE(copyAt(x)->IsDestroying());
    }
    std::map<std::shared_ptr<Bomb>, float> goneAt;
    const std::vector<std::shared_ptr<Bomb>> copies{copyAt(1), copyAt(3), copyAt(5)};
    for (steps = 0; steps < 6000 && goneAt.size() < copies.size(); ++steps) {
        Step();
        for (const auto& copy : copies)
            if (copy->IsDestroying() && !goneAt.contains(copy))
                goneAt[copy] = clock.AbsoluteTime() - copied;
    }
    ASSERT_EQ(goneAt.size(), copies.size());
    std::vector<float> times;
    times.reserve(goneAt.size());
    for (const auto& [copy, time] : goneAt)
        times.push_back(time);
    std::ranges::sort(times);
    EXPECT_NEAR(times[0], .2f, .01f);
    EXPECT_NEAR(times[1] - times[0], .1f, .01f);
    EXPECT_NEAR(times[2] - times[1], .1f, .01f);
    EXPECT_TRUE(RunOut(*bomb));
}

} // namespace
} // namespace KMatchThree::ChipTesting
