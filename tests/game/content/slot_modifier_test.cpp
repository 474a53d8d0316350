/*
 * Checks how coats and tags that lie in a slot beside its chip or block take hits, score, break
 * and are looked up. The fixture registers a gameplay that makes no matches, loads a small
 * catalogue and one body, and builds a single row of cells from designs. Tests then hit a slot
 * directly, compare the points returned with the catalogue's rewards, and run frames where a clip
 * has to play out. The tag tests partly work on bare clones, without a board.
 */
#include "base/serialization/serializator.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space.h"
#include "game/board/color_bake.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/content/block.h"
#include "game/content/chip.h"
#include "game/content/slot_modifier.h"
#include "game/game_module.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "tests/support/empty_level.h"
#include "tests/support/space_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace KMatchThree::ModifierTesting {
namespace {

using testing::ElementsAre;

// Gameplay that does nothing by itself: its matching routine is empty and it offers no solutions,
// so the hits on a board are those that a test deals.
struct Still : LevelGameplay {
    Routine Matching() override { return {}; }
    bool IsThereAnyPotentialTurns() override { return true; }
    bool IsThereAnySolutions() override { return false; }
    std::unique_ptr<ColorBake> GetColorBake() override { return nullptr; }
};

// The coat's clips last a known time; no sprite is needed to play them.
constexpr auto catalogue = R"({items: {
    {type: Test.Still, ID: still},
    {type: KMatchThree.Core.SimpleChip, ID: chip, scoreReward: 10, destroyingDelay: 0},
    {type: KMatchThree.Core.SimpleBlock, ID: block, scoreReward: 20, layerScoreReward: 7},
    {type: KMatchThree.Core.SimpleModifier, ID: honey, body: Coat, layer: 3, layersCount: 3,
     scoreReward: 50, layerScoreReward: 5, destroyingDelay: 0},
    {type: KMatchThree.Core.SlotTag, ID: tag}}})";

// The body that the honey entry names. The 0.5 seconds of "Destroying" are what the waits in the
// coat test are measured against, so a change of length here needs new waits there.
constexpr auto bodies = "Coat: {SpaceObject: {}, ContentAnimator: {clips: {"
                        "LayerDown: {length: 0.2, tracks: {.: {angle: {0: 0, 0.2: 10}}}}, "
                        "Destroying: {length: 0.5, tracks: {.: {angle: {0: 0, 0.5: 90}}}}}}}";

class Modifiers : public FrameworkTest {
protected:
    Modifiers() {
        RegisterGame();
        // The catalogue refers to this class as Test.Still, so the name is registered before
        // Launch.
        GameModule().AddClass<Still, LevelGameplay>("Test.Still");
        FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
        AddData("LevelContent", catalogue);
        AddFile("bodies/coat.yaml", bodies);
        Launch();
        RunFrames(1);
        space = Space::Create<SpaceTesting::Orchard>();
        // Clips play and the board steps only in a running space; without this the waits would
        // pass with nothing moving.
        space->SetEnabled(true);
    }
    ~Modifiers() override {
        // A test that only clones contents builds no board, so there may be none to kill.
        if (board)
            board->Kill();
    }

    static std::shared_ptr<ContentInfo> Design(const std::string& id) {
        return std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
    }
    // A coat that the level gives so many layers.
    static std::shared_ptr<ContentInfo> Honey(int layers) {
        auto design = Design("honey");
        // This count wins over the three layers of the catalogue: Honey(1) makes a coat whose
        // Layer() is 1.
        design->GetVariable<LayeredVariable>()->count = layers;
        return design;
    }

    // One row of cells, each given by the IDs of what lies there.
    void Build(const std::vector<std::vector<std::shared_ptr<ContentInfo>>>& row) {
        auto level = EmptyLevel("still", int2(static_cast<int>(row.size()), 1));
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            auto slot = std::make_shared<SlotInfo>(int2(x, 0));
            // An empty list still makes a slot, just with nothing in it. The order of the list is
            // the order in which contents are added, which decides what counts as the slot's first
            // modifier.
            for (const auto& design : row[x])
                slot->AddContent(design);
            level->slots.push_back(slot);
        }
        board = Field::Create(level, space);
        space->AddItem(board);
        // Steps the building routine to its end at once, so the board is complete before its state
        // is set to Playing and no frame has to run.
        const Routine build = board->BuildStage();
        while (build.Step()) {
        }
        board->Gameplay()->SetState(LevelGameplay::State::Playing);
        MatchingPool::Get(*board->GetContext())->Open();
        // Errors logged up to here fail the test at the build, not later in some unrelated
        // expectation.
        for (const auto& error : TakeErrors())
            ADD_FAILURE() << error;
    }

    std::shared_ptr<Slot> At(int x) const { return board->GetSlots()->all.at(int2(x, 0)); }
    std::vector<std::shared_ptr<SimpleModifier>> CoatsAt(int x) const {
        std::vector<std::shared_ptr<SimpleModifier>> coats;
        // A slot without modifiers yields an empty list instead of a value to unwrap, and the cast
        // leaves out modifiers of other classes, such as tags.
        for (const auto& modifier : At(x)->GetAllContent<SlotModifier>().value_or(
                 std::vector<std::shared_ptr<SlotModifier>>()))
            if (auto coat = std::dynamic_pointer_cast<SimpleModifier>(modifier))
                coats.push_back(std::move(coat));
        return coats;
    }
    // Deals one matching hit to this slot alone and returns the points it scored.
    int Hit(int x) const {
        return At(x)->Hit(std::make_shared<HitContext>(*board->GetContext(), std::vector{At(x)},
                                                       HitReason::Matching));
    }
    // Runs whole frames, in which both the board and the clips of its bodies move.
    void Wait(float seconds) { RunFrames(static_cast<int>(seconds * 60)); }

    std::shared_ptr<Space> space;
    std::shared_ptr<Field> board;
};

// A coat's starting layers and the points expected of each hit in turn; the length of the list is
// also the number of hits dealt.
struct LayerCase {
    int layer;
    std::vector<int> points;
};

TEST_F(Modifiers, ACoatLosesALayerToEachHitAndBreaksWithTheLastAfterItsClip) {
    // A hit that leaves a layer scores layerScoreReward, 5, and the breaking one scoreReward, 50,
    // so three layers give 5, 5, 50. A coat with no layers breaks on its first hit, like one with
    // a single layer.
    const std::vector<LayerCase> cases{{3, {5, 5, 50}}, {1, {50}}, {0, {50}}};
    for (const LayerCase& layers : cases) {
        Build({{Honey(layers.layer)}});
        ASSERT_EQ(CoatsAt(0).size(), 1U);
        // Held here so that the coat can still be asked about after it has left its slot.
        const auto coat = CoatsAt(0).front();
        ASSERT_EQ(coat->Layer(), layers.layer);
        std::vector<int> points;
        for (std::size_t hit = 0; hit < layers.points.size(); ++hit) {
            points.push_back(Hit(0));
            // With three layers the coat reads 2 after the first hit and 1 after the second. The
            // breaking hit is left out, as its result is judged by IsDestroying below.
            if (hit + 1 < layers.points.size())
                EXPECT_EQ(coat->Layer(), layers.layer - 1 - static_cast<int>(hit));
        }
        EXPECT_EQ(points, layers.points) << layers.layer;
        EXPECT_TRUE(coat->IsDestroying());
        // It stays in its cell while "Destroying" plays.
        Wait(.3f);
        // About 18 frames, or 0.3 seconds, into a clip of 0.5.
        EXPECT_TRUE(coat->IsAlive()) << layers.layer;
        Wait(.4f);
        // The second wait brings the total to 0.7 seconds, past the clip's end.
        EXPECT_FALSE(coat->IsAlive()) << layers.layer;
        EXPECT_TRUE(CoatsAt(0).empty());
        // The next Build overwrites the board pointer, and the destructor kills just the last
        // board, so each case clears its own.
        board->Kill();
    }
}

TEST_F(Modifiers, EveryCoatOfASlotTakesItsHitUnlessABlockShieldsThem) {
    // The block stands apart, so that the chip's match does not reach it.
    Build({{Design("chip"), Honey(3), Honey(3)}, {}, {Design("block"), Honey(3)}});
    EXPECT_EQ(Hit(0), 5 + 5 + 10) << "both coats lose a layer, and the chip breaks";
    for (const auto& coat : CoatsAt(0))
        EXPECT_EQ(coat->Layer(), 2);

    // The 20 is the block's scoreReward, not its layerScoreReward of 7, and no 5 from the coat is
    // added.
    EXPECT_EQ(Hit(2), 20) << "the block takes the hit alone";
    ASSERT_EQ(CoatsAt(2).size(), 1U);
    EXPECT_EQ(CoatsAt(2).front()->Layer(), 3);
}

struct TagCase {
    const char* text;
    std::vector<std::string> tags;
};

TEST_F(Modifiers, ATagHasTheWordsOfItsDesignBetweenSemicolonsAndCommasTrimmed) {
    // Empty words are kept, between separators and after a closing one: the three separators of
    // "a,,b;" give four words.
    const std::vector<TagCase> cases{
        {" left ; top,\tcorner ", {"left", "top", "corner"}},
        {"", {""}},
        {"a,,b;", {"a", "", "b", ""}},
    };
    for (const TagCase& words : cases) {
        const auto tag = Clone(LevelContent::GetItem<SlotTag>("tag"));
        auto design = Design("tag");
        design->GetVariable<TagsVariable>()->tags = words.text;
        tag->ApplyDesign(*design);
        ASSERT_TRUE(tag->tags) << words.text;
        EXPECT_EQ(*tag->tags, words.tags) << words.text;
    }

    const auto tag = Clone(LevelContent::GetItem<SlotTag>("tag"));
    EXPECT_FALSE(tag->HasTag("")) << "no words before a design";
    auto design = Design("tag");
    design->GetVariable<TagsVariable>()->tags = "left;top";
    tag->ApplyDesign(*design);
    // HasTag compares whole words and minds their case, so neither "Left" nor the unsplit text
    // matches.
    EXPECT_TRUE(tag->HasTag("top"));
    EXPECT_FALSE(tag->HasTag("Left"));
    EXPECT_FALSE(tag->HasTag("left;top"));
}

TEST_F(Modifiers, ASlotShowsItsTagOnlyWhenTheTagIsItsFirstModifier) {
    // A level that names no words gives the tag one empty word.
    Build({{Design("tag"), Honey(1)}, {Honey(1), Design("tag")}});
    const auto tag = At(0)->GetContent<SlotTag>();
    ASSERT_TRUE(tag);
    EXPECT_TRUE(tag->HasTag(""));
    // The tag does lie in this slot, but the honey was added before it, so the lookup finds none.
    EXPECT_EQ(At(1)->GetContent<SlotTag>(), nullptr);
}

} // namespace
} // namespace KMatchThree::ModifierTesting
