/*
 * These tests check which chips generators make, when, and from which random stream. `Build` turns
 * rows of characters into a running board, fetches the board's `ChipGeneratorController` and
 * records each announced chip in `generated`. Most tests then call `controller->Generate()` by
 * hand, one pass at a time, so that the result doesn't depend on gravity; the last one starts the
 * gameplay and lets refilling and falling work together. `Scripted` replaces the choice of design
 * where a test must control it.
 */
#include "base/utilities/k_random.h"
#include "framework/contexts/live_context.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_time.h"
#include "game/board/color_bake.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/board/slots.h"
#include "game/content/chip_generator.h"
#include "game/game_module.h"
#include "game/gameplay/level_gameplay.h"
#include "tests/support/empty_level.h"
#include "tests/support/space_fixture.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <map>

namespace KMatchThree::GeneratorTesting {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A gameplay without moves of its own.
struct Still : LevelGameplay {
    // With no matches to play, a possible turn and no solutions, the gameplay neither removes
    // chips nor has a reason to rearrange them, so the chips on the board come from the generators
    // and the level.
    Routine Matching() override { return {}; }
    bool IsThereAnyPotentialTurns() override { return true; }
    bool IsThereAnySolutions() override { return false; }
    std::unique_ptr<ColorBake> GetColorBake() override { return nullptr; }
};

// A generator that hands out the designs that the test gives it, and then nothing.
struct Scripted : ChipGenerator {
    std::shared_ptr<ContentInfo> GetNextChipInfo() override {
        // The hook runs before the queue is looked at, so it also sees requests that end with
        // nothing to hand out.
        if (onChoose)
            onChoose();
        if (designs.empty())
            return nullptr;
        auto next = designs.front();
        designs.pop_front();
        return next;
    }

    std::deque<std::shared_ptr<ContentInfo>> designs;
    std::function<void()> onChoose;
};

// The first simple chip is not the default one, so the default generator must look for the flag.
constexpr auto catalogue = R"({items: {
    {type: Test.Still, ID: still},
    {type: KMatchThree.Core.SimpleChip, ID: plum},
    {type: KMatchThree.Core.SimpleChip, ID: chip, storageElementFlags: 2},
    {type: KMatchThree.Core.CoconutCandy, ID: coconut},
    {type: KMatchThree.Core.SimpleBlock, ID: block},
    {type: KMatchThree.Core.SimpleBlock, ID: hole, blockingType: 1},
    {type: KMatchThree.Core.DefaultChipGenerator, ID: gen},
    {type: Test.Scripted, ID: script},
    {type: KMatchThree.Core.ChipGeneratorCharge, ID: charge},
    {type: KMatchThree.Core.StraightChipPhysic, ID: fall}}})";

// The contents of a cell by its character: '.' nothing, 'c' a chip, 'B' an obstacle block, 'H' a
// hole block, 'G' a default generator, 'S' a scripted one, 'g' a generator on a chip, 'b' a
// generator on a block; ' ' is a cell without a slot.
const std::map<char, std::vector<std::string>> cells{
    {'.', {}},      {'c', {"chip"}},   {'B', {"block"}},       {'H', {"hole"}},
    {'G', {"gen"}}, {'S', {"script"}}, {'g', {"gen", "chip"}}, {'b', {"gen", "block"}}};

class Generators : public FrameworkTest {
protected:
    Generators() {
        // Classes and data are registered before `Launch`, and the space is created only after it,
        // since `Test.Orchard` must be known by then.
        RegisterGame();
        GameModule().AddClass<Still, LevelGameplay>("Test.Still");
        GameModule().AddClass<Scripted, ChipGenerator>("Test.Scripted");
        FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
        AddData("LevelContent", catalogue);
        Launch();
        // The board's clock reads the frame's delta.
        RunFrames(1);
        space = Space::Create<SpaceTesting::Orchard>();
    }
    ~Generators() override {
        if (board)
            board->Kill();
    }

    // Each call wraps the catalogue's item in a new `ContentInfo`, so a test can hold on to its
    // own design and look at it again after the chip is made.
    static std::shared_ptr<ContentInfo> Design(const std::string& id) {
        return std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
    }

    // The rows top first. `adjust` may change the level before the board is built from it.
    void Build(const std::vector<std::string>& rows, std::int64_t seed = 7,
               const std::function<void(Level&)>& adjust = {}) {
        // The seed is part of the level, which lets the stream test build two different boards
        // from the same number.
        auto level = EmptyLevel(
            "still", int2(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())),
            seed);
        level->physic = "fall";
        for (int row = 0; row < static_cast<int>(rows.size()); ++row)
            for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
                if (rows[row][x] == ' ')
                    continue;
                // The first row gets the highest y: in a level of four rows, row 0 becomes y 3.
                auto slot =
                    std::make_shared<SlotInfo>(int2(x, static_cast<int>(rows.size()) - 1 - row));
                // `at` throws for a character missing from `cells`, so a typing mistake in the
                // rows stops the test. IDs are added in the order of the map, so in 'g' and 'b'
                // the generator goes in before the chip or block.
                for (const std::string& id : cells.at(rows[row][x]))
                    slot->AddContent(Design(id));
                level->slots.push_back(slot);
            }
        if (adjust)
            adjust(*level);
        board = Field::Create(level, space);
        space->AddItem(board);
        // Colour settings must be in the context before the build runs below. Tests that leave
        // `settings` null get the board's own behaviour.
        if (settings)
            board->GetContext()->SetArgument(settings);
        const Routine build = board->BuildStage();
        // The loop finishes the whole build at once; the generators have registered with the
        // controller only when it is done.
        while (build.Step()) {
        }
        board->Gameplay()->SetState(LevelGameplay::State::Playing);
        controller = board->GetContext()->Get<ChipGeneratorController>();
        ASSERT_TRUE(controller);
        // Subscribing after the build keeps chips placed by the level out of `generated`. A second
        // `Build` replaces this subscription but doesn't empty the list.
        made = board->Events()->onGenerate.Subscribe([this](Chip& chip) {
            generated.push_back(std::static_pointer_cast<Chip>(chip.shared_from_this()));
        });
        // Anything reported during the build fails the test here, so a wrong catalogue entry isn't
        // mistaken for a generator that makes nothing.
        for (const auto& error : TakeErrors())
            ADD_FAILURE() << error;
    }

    // Unlike a search, `at` throws for a cell without a slot, so these two are meant for cells
    // that the rows contain.
    std::shared_ptr<Slot> At(int x, int y) const { return board->GetSlots()->all.at(int2(x, y)); }
    std::shared_ptr<Chip> ChipAt(int x, int y) const { return At(x, y)->GetContent<Chip>(); }
    template <class G = ChipGenerator>
    std::shared_ptr<G> GeneratorAt(int x, int y) const {
        // Generators are found by the cell they stand in, not by their place in the list. The
        // result is null when no generator stands there, and also when the one there isn't a `G`.
        for (const auto& generator : controller->generators)
            if (generator->GetSlotModule()->Center() == int2(x, y))
                return std::dynamic_pointer_cast<G>(generator);
        return nullptr;
    }

    std::shared_ptr<Space> space;
    std::shared_ptr<Field> board;
    std::shared_ptr<LevelColorSettings> settings;
    std::shared_ptr<ChipGeneratorController> controller;
    std::vector<std::shared_ptr<Chip>> generated;
    Subscription made;
};

TEST_F(Generators, FillTheirEmptyCellWithTheCataloguesDefaultChipOncePerPass) {
    Build({"G", ".", "."});
    const auto generator = GeneratorAt(0, 2);
    ASSERT_TRUE(generator) << "it registers with the board's controller while the board is built";
    EXPECT_THAT(controller->generators, ElementsAre(generator));

    // The return value says whether the pass made a chip, which is why the second call, with the
    // cell still taken, must give false.
    EXPECT_TRUE(controller->Generate());
    const auto chip = ChipAt(0, 2);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->ID(), "chip") << "the flagged default, not the first simple chip";
    EXPECT_EQ(chip->emitType, SlotContent::EmitType::Generated);
    EXPECT_EQ(chip->GetField(), board);
    // The chip starts in its generator's own cell, with no offset from above.
    EXPECT_EQ(chip->Position(), At(0, 2)->Position());
    EXPECT_THAT(generated, ElementsAre(chip));

    // The cell is taken now, so the next pass makes nothing.
    EXPECT_FALSE(controller->Generate());
    EXPECT_THAT(generated, ElementsAre(chip));

    // The top row is where a new cell gets a generator by default.
    const auto& defaults = dynamic_cast<const IDefaultSlotContent&>(*generator);
    // The board has three rows, so y 2 is the top one and y 1 is already too low.
    EXPECT_TRUE(defaults.IsSuitableForNewSlot(board->GetLevel(), SlotInfo(int2(0, 2))));
    EXPECT_FALSE(defaults.IsSuitableForNewSlot(board->GetLevel(), SlotInfo(int2(0, 1))));

    generator->Kill();
    EXPECT_THAT(controller->generators, IsEmpty()) << "a generator leaves the list with the board";
}

struct CellCase {
    std::vector<std::string> rows;
    // The expected result of `Generate`; `why` is printed when a case fails, since the rows alone
    // don't say which rule was broken.
    bool makes;
    const char* why;
};

TEST_F(Generators, MakeNothingInATakenCellOrInOneThatANeighbourDropsChipsInto) {
    // The generator is at the top of the second column; a cell beside it never drops into it.
    const std::vector<CellCase> cases{
        {{".G", ".."}, true, "a free cell at the head of its column"},
        {{".g", ".."}, false, "its cell holds a chip"},
        {{".b", ".."}, false, "its cell holds a block"},
        {{".c", ".G", ".."}, false, "chips from above fall into its cell"},
        {{".B", ".G", ".."}, true, "an obstacle above stops what would fall"},
        {{".H", ".G", ".."}, false, "a hole above lets chips through"},
    };
    for (const CellCase& cell : cases) {
        Build(cell.rows);
        // Each case draws exactly one generator, so `front()` below is the one being tested.
        ASSERT_EQ(controller->generators.size(), 1U);
        const auto slot = controller->generators.front()->GetSlotModule()->Slot();
        // Only the case with a chip in the generator's cell has something here; in the others it
        // is null. Comparing pointers afterwards shows that the old chip wasn't swapped for a new
        // one.
        const auto before = slot->GetContent<Chip>();
        EXPECT_EQ(controller->Generate(), cell.makes) << cell.why;
        EXPECT_EQ(generated.size(), cell.makes ? 1U : 0U) << cell.why;
        if (!cell.makes)
            EXPECT_EQ(slot->GetContent<Chip>(), before) << cell.why;
        // The loop builds a new board for every case, so the old one is killed and the list
        // emptied; otherwise the counts would add up across cases.
        board->Kill();
        generated.clear();
    }
}

TEST_F(Generators, HandOutTheirChargeFirstAndAnswerTheRequestThatFindsItEmpty) {
    std::shared_ptr<ChipGeneratorChargeVariable> queue;
    // The charge is put in through `adjust` because it must belong to the level's design before
    // the board is made. `queue` keeps a pointer to the design's variable, so the test can see
    // what the board does to it.
    Build({"G", "."}, 7, [&queue](Level& level) {
        auto charge = Design("charge");
        queue = charge->GetVariable<ChipGeneratorChargeVariable>();
        queue->chips = {Design("plum"), Design("coconut")};
        // `Build` adds slots from the top row down, so the first one is the top cell at (0, 1),
        // where the generator stands.
        level.slots.front()->AddContent(charge);
    });
    const auto charge = At(0, 1)->GetAllContent().front();
    ASSERT_TRUE(std::dynamic_pointer_cast<ChipGeneratorCharge>(charge));

    // This local list hides the fixture's subscription of the same name, which stays active.
    std::vector<std::string> made;
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(controller->Generate()) << pass;
        made.push_back(ChipAt(0, 1)->ID());
        // Killing the chip frees the cell; otherwise the next pass would find it taken and make
        // nothing. The first two passes use up the charge, and the third falls back to the
        // generator's own default.
        ChipAt(0, 1)->Kill();
    }
    EXPECT_THAT(made, ElementsAre("plum", "coconut", "chip"));
    EXPECT_FALSE(charge->IsAlive()) << "the request after its queue ran out took it away";
    // Only the generator is left, so both the last chip and the spent charge have gone from the
    // slot.
    EXPECT_THAT(At(0, 1)->GetAllContent(), ElementsAre(GeneratorAt(0, 1)));
    EXPECT_THAT(queue->chips, IsEmpty()) << "the charge hands out the design's own list";
}

TEST_F(Generators, LeaveTheirCellEmptyWhenTheyHaveNoDesign) {
    Build({"S", "."});
    // The scripted generator was given no designs, so it answers null. The pass must then report
    // false and announce nothing, instead of making a chip without a design.
    EXPECT_FALSE(controller->Generate());
    EXPECT_EQ(ChipAt(0, 1), nullptr);
    EXPECT_THAT(generated, IsEmpty());
}

TEST_F(Generators, AnnounceEachChipBeforeTheNextGeneratorChooses) {
    // Whoever counts the chips, as a limiter does, must know of the first before the second is
    // chosen, or both could pass one cap.
    Build({"SS", ".."});
    std::vector<std::size_t> known;
    // Each hook notes how many chips were announced when its generator was asked. The expected 0
    // and 1 mean choose, announce, choose, announce; choosing for both first would give 0 and 0.
    for (const int x : {0, 1}) {
        const auto generator = GeneratorAt<Scripted>(x, 1);
        generator->designs = {Design("plum")};
        generator->onChoose = [this, &known] { known.push_back(generated.size()); };
    }
    EXPECT_TRUE(controller->Generate());
    EXPECT_THAT(known, ElementsAre(0U, 1U));
    EXPECT_THAT(generated, ElementsAre(ChipAt(0, 1), ChipAt(1, 1)));
}

struct ColourCase {
    ItemColorInfo designed;
    ItemColorInfo made;
};

TEST_F(Generators, GiveAChipThePaletteColourThatTheLevelMapsItsDesignedColourTo) {
    auto preset = std::make_shared<PresetColorSettings>();
    // Logical colour 2 maps to palette colour 5. Colour 7 has no entry, so it comes out as -1
    // instead of keeping its number.
    preset->dictionary = {{0, 3}, {2, 5}};
    settings = preset;
    const std::vector<ColourCase> cases{
        {ItemColorInfo::ByID(2), ItemColorInfo::ByID(5)},
        {ItemColorInfo::ByID(7), ItemColorInfo::ByID(-1)},
        // The universal colour is no logical colour, and stays what it is.
        {ItemColorInfo::Universal, ItemColorInfo::Universal},
    };
    for (const ColourCase& colour : cases) {
        Build({"S", "."});
        auto design = Design("plum");
        // The colour is set on the design and not on a chip, so the mapping has to happen while
        // the chip is being made.
        design->GetVariable<ColoredVariable>()->info = colour.designed;
        GeneratorAt<Scripted>(0, 1)->designs = {design};
        ASSERT_TRUE(controller->Generate());
        EXPECT_EQ(ChipAt(0, 1)->ColorInfo(), colour.made) << colour.designed.ToString();
        // If the mapped colour were written back, a design used twice would be mapped twice, and
        // the second chip would look up 5 instead of 2.
        EXPECT_EQ(design->GetVariable<ColoredVariable>()->info, colour.designed)
            << "the level's design is left as it was";
        board->Kill();
    }
}

TEST_F(Generators, DrawFromAStreamThatOnlyTheSeedAndTheirCellDecide) {
    // Reads the stream's position without moving it, so it can be called as often as needed
    // between draws.
    const auto streamAt = [this](int x, int y) { return GeneratorAt(x, y)->Random().Last(); };
    Build({"GG", ".."}, 11);
    const std::int64_t left = streamAt(0, 1);
    const std::int64_t right = streamAt(1, 1);
    EXPECT_NE(left, right);
    // The stream is named after the cell, so the same seed and coordinates give the same numbers
    // whatever else is on the board. The text, including the space after the comma, is part of the
    // key: changing it changes every generated level.
    EXPECT_EQ(left, KRandom(11).NewRandom("Generator_(0, 1)").Last());

    // Each chip takes a draw, so the next choice comes from further along.
    ASSERT_TRUE(controller->Generate());
    // A second stream started from the noted position and moved on by one draw must land where the
    // generator is after making one chip.
    KRandom advanced(right);
    advanced.Next();
    EXPECT_EQ(streamAt(1, 1), advanced.Last());

    // Chips added to the board ahead of the generators change the order of additions, but not
    // the generators' streams.
    board->Kill();
    // The same seed and cells as before, but now each generator shares its cell with a chip from
    // the level.
    Build({"gg", ".."}, 11);
    EXPECT_EQ(streamAt(0, 1), left);
    EXPECT_EQ(streamAt(1, 1), right);
}

TEST_F(Generators, RefillAColumnWhileGravityRunsAtMostOnceATenthOfASecond) {
    Build({"G", ".", ".", "."});
    std::vector<float> times;
    const auto timing = board->Events()->onGenerate.Subscribe([this, &times](Chip& /*chip*/) {
        // The time comes from the gameplay's own clock, the one that advances with the updates
        // below, so the speed of the machine doesn't matter.
        times.push_back(board->Gameplay()->Time().AbsoluteTime());
    });
    board->Gameplay()->Start();
    // The cap of 600 updates ends the loop if gravity never comes to rest, and the assertion after
    // it reports that.
    for (int step = 0; step < 600 && !board->Gameplay()->IsWaitingForPlayerTurn(); ++step)
        board->ForceUpdate();
    ASSERT_TRUE(board->Gameplay()->IsWaitingForPlayerTurn()) << "gravity never ended";

    // One chip for each of the four cells: the generator must stop once the column is full.
    ASSERT_EQ(times.size(), 4U);
    // Starts at 1 because each time is compared with the one before it. The small allowance covers
    // rounding in the float subtraction.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], .1f - 1e-4f) << i;
    for (int y = 0; y < 4; ++y) {
        const auto chip = ChipAt(0, y);
        ASSERT_TRUE(chip) << y;
        EXPECT_EQ(chip->Position(), At(0, y)->Position()) << "it fell all the way, " << y;
    }
}

} // namespace
} // namespace KMatchThree::GeneratorTesting
