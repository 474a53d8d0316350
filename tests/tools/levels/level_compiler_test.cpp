/*
 * Compiles short YAML sources of levels and checks either the script graph that comes out or the
 * fault that is reported. Most cases start from one sample, to which they append keys or in which
 * they replace a piece of text. The successful ones read the nodes, slots and extensions of the
 * compiled script; the failing ones look for part of a message, with the file and line it names.
 * The last two cases deal with several levels at once: their order within worlds, and the
 * documents written for the game.
 */
#include "base/serialization/serializator.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/slot_info.h"
#include "game/content/extended_chip_generator.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_complete_node.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/star_goal.h"
#include "tests/support/level_source_test.h"
#include "tools/levels/level_compiler.h"
#include "tools/levels/level_source.h"

#include <gmock/gmock.h>

namespace KMatchThree::Levels {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Lines 1 to 9: every key that a level has, and the board below them.
constexpr std::string_view sample = R"(world: Orchard
order: 2
name: Sample
stars: [100, 200, 300]
moves: 12
colours: 4
goals:
  - {goal: FruitGoal, colour: Y, count: 9}
  - {goal: CrateGoal, content: Crate, count: all}
board: |
  ? R .
  2 ? Y
)";

class LevelSources : public LevelSourceTest {
protected:
    static std::string WithMore(std::string_view more) {
        return std::string(sample) + std::string(more);
    }
};

TEST_F(LevelSources, BecomeALevelOfTheGameWithTheLaunchTheBoardAndTheEndInOneGraph) {
    const auto script = Compile(sample);
    EXPECT_EQ(script->ID, "7");
    EXPECT_EQ(script->worldName, "Orchard");
    EXPECT_EQ(script->order, 2);
    EXPECT_EQ(script->name, "Sample");
    // A star is earned once the score reaches its threshold: with 100, 200 and 300, a score of 299
    // gives two stars and 300 gives the third.
    EXPECT_EQ(script->stars->GetCount(299), 2);
    EXPECT_EQ(script->stars->GetCount(300), 3);
    EXPECT_EQ(script->colorSettings->Count(), 4);
    ASSERT_EQ(script->extensions.size(), 1u);
    EXPECT_EQ(script->extensions[0]->ID(), "Moves");
    EXPECT_EQ(script->extensions[0]->GetVariable<CountVariable>()->value, 12);

    const auto launches = script->GetNodes<OnLaunchNode>();
    const auto builds = script->GetNodes<BuildLevelNode>();
    const auto ends = script->GetNodes<LevelCompleteNode>();
    ASSERT_EQ(script->GetNodes().size(), 3u);
    ASSERT_EQ(launches.size() + builds.size() + ends.size(), 3u);
    EXPECT_EQ(ends[0]->bonusID, "BombsBonus");
    EXPECT_EQ(ends[0]->completeType, LevelCompleteNode::CompleteType::ReachGoals);
    const std::string text = Serializator::ToTextData(*script);
    // The delimiter x is needed because the expected text holds a closing bracket followed by a
    // quote, which would end a plain raw string.
    EXPECT_THAT(text, HasSubstr(R"x("(1, 0)-(2, 0)")x"));
    EXPECT_THAT(text, HasSubstr(R"x("(2, 1)-(3, 0)")x"));

    const auto& level = *builds[0]->level;
    EXPECT_EQ(level.size, int2(3, 2));
    EXPECT_EQ(level.gamePlay, "Swap");
    EXPECT_EQ(level.physic, "Straight");
    EXPECT_EQ(level.randomSeed, 0);
    // The '.' at the right of the top row is a hole and gets no slot, so a board of 3 by 2 has 6 -
    // 1 = 5 slots.
    EXPECT_EQ(level.slots.size(), 5u);
    ASSERT_EQ(level.extensions.size(), 2u);
    const auto fruit = level.extensions[0];
    EXPECT_EQ(fruit->ID(), "FruitGoal");
    // Colours count from 0 in the order R, B, G, Y, so the goal's Y is colour 3.
    EXPECT_EQ(fruit->GetVariable<ColoredVariable>()->info, ItemColorInfo::ByID(3));
    EXPECT_EQ(fruit->GetVariable<CollectionSizeVariable>()->count, 9);
    EXPECT_FALSE(fruit->GetVariable<CollectionSizeVariable>()->all);
    const auto crates = level.extensions[1];
    EXPECT_EQ(crates->GetVariable<ContentIDVariable>()->id, "Crate");
    EXPECT_TRUE(crates->GetVariable<CollectionSizeVariable>()->all);
}

TEST_F(LevelSources, OverrideTheBoardsSetupTheBonusAndTheEnd) {
    const auto script =
        Compile(WithMore("seed: 42\nphysic: Realistic\nbonus: none\ncomplete: NoMoves\n"
                         "coats: |\n  . . .\n  1 . 2\n"));
    const auto& level = *script->GetNodes<BuildLevelNode>()[0]->level;
    EXPECT_EQ(level.randomSeed, 42);
    EXPECT_EQ(level.physic, "Realistic");
    // Slots are stored row by row from the top, without the holes. The top row gives slots 0 and
    // 1, so slot 2 is the left cell of the bottom row, where the coats have their 1. The coat
    // comes last in the slot's content.
    EXPECT_EQ(level.slots[2]->Content().back()->ID(), "Honey");
    const auto end = script->GetNodes<LevelCompleteNode>()[0];
    EXPECT_EQ(end->bonusID, "");
    EXPECT_EQ(end->completeType, LevelCompleteNode::CompleteType::NoMoves);
}

TEST_F(LevelSources, DrawTheGeneratorsChipsFromWeightedCasesWithinTheLimits) {
    const auto script =
        Compile(WithMore("generator: [{piece: Fruit, weight: 20}, {piece: Bomb, weight: 1}]\n"
                         "limits: [{piece: Bomb, count: 2}]\n"));
    const auto& level = *script->GetNodes<BuildLevelNode>()[0]->level;
    // The top of every column, and the cell under the hole of the top row.
    std::vector<std::string> generators;
    // Makes one text for each content entry with weighted cases: the slot's coordinate, then the
    // ID and weight of its cases, as in '(0, 1) Fruit:20 Bomb:1'. Coordinates count upward, so y
    // is 1 in the top row and 0 in the bottom one, and the texts come in the order of the slots.
    for (const auto& slot : level.slots)
        for (const auto& entry : slot->Content())
            if (const auto cases = entry->GetVariable<ECGCasesVariable>()) {
                std::string text = slot->coordinate.ToString();
                for (const auto& each : cases->value)
                    text += fmt::format(" {}:{}", each->info->ID(), each->weight);
                generators.push_back(text);
            }
    EXPECT_THAT(generators, ElementsAre("(0, 1) Fruit:20 Bomb:1", "(1, 1) Fruit:20 Bomb:1",
                                        "(2, 0) Fruit:20 Bomb:1"));
    ASSERT_EQ(level.extensions.size(), 3u);
    EXPECT_EQ(level.extensions[2]->ID(), "Limiter");
    EXPECT_EQ(level.extensions[2]->GetVariable<ContentIDVariable>()->id, "Bomb");
    EXPECT_EQ(level.extensions[2]->GetVariable<CountVariable>()->value, 2);
}

// The source counts columns from 1 and slot coordinates count from 0, so column 3 is x = 2. No row
// is given, which leaves it to the compiler to find the column's generator.
TEST_F(LevelSources, ChargeTheGeneratorAtTheTopOfAColumn) {
    const auto script = Compile(WithMore("charges: [{column: 3, pieces: [Bomb, Fruit]}]\n"));
    const auto& level = *script->GetNodes<BuildLevelNode>()[0]->level;
    // Column 3 has a hole in its top row, so its generator stands in the cell under it.
    std::vector<std::string> charges;
    for (const auto& slot : level.slots)
        for (const auto& entry : slot->Content())
            if (const auto charge = entry->GetVariable<ChipGeneratorChargeVariable>()) {
                std::string text = slot->coordinate.ToString();
                for (const auto& chip : charge->chips)
                    text += " " + chip->ID();
                charges.push_back(text);
            }
    EXPECT_THAT(charges, ElementsAre("(2, 0) Bomb Fruit"));
}

TEST_F(LevelSources, GiveTheBoardGravityAndWallsAfterItsGoalsAndChargeAGeneratorByItsCell) {
    // In the gravity grid '<' makes a cell fall to the left, and '.' leaves it falling down. In
    // the walls grid '|' puts a wall on the left of its cell, here between columns 1 and 2 of the
    // bottom row. The rows of a charge count from the top, so column 2, row 2 is the cell (1, 0).
    std::string yaml = WithMore("gravity: |\n  < < .\n  . . .\nwalls: |\n  . . .\n  . | .\n"
                                "charges: [{column: 2, row: 2, pieces: [Bomb]}]\n");
    // Replacing a length of 0 inserts, so the star goal lands between the sample's two goals. The
    // extensions keep that order of the goals.
    yaml.replace(yaml.find("  - {goal: CrateGoal"), 0, "  - {goal: StarGoal, count: 2}\n");
    const auto script = Compile(yaml);
    const auto& level = *script->GetNodes<BuildLevelNode>()[0]->level;
    std::vector<std::string> extensions;
    for (const auto& extension : level.extensions)
        extensions.push_back(extension->ID());
    EXPECT_THAT(extensions,
                ElementsAre("FruitGoal", "StarGoal", "CrateGoal", "Gravitation", "Walls"));

    // The goal asks for the stars that the level gives it.
    const auto goal = Clone(*level.extensions[1]->Reference());
    goal->ApplyDesign(*level.extensions[1]);
    EXPECT_EQ(std::dynamic_pointer_cast<StarGoal>(goal)->starCount, 2);

    // The top row falls to the left, so its generator stands at its right end, by the hole;
    // the charge goes to the generator of the cell named, under it.
    std::vector<std::string> generated;
    for (const auto& slot : level.slots)
        for (const auto& entry : slot->Content())
            if (entry->ID() == "Generator" || entry->ID() == "Charge")
                generated.push_back(slot->coordinate.ToString() + ' ' + entry->ID());
    // A generator stands in each cell that no other cell falls into. (0, 1) is fed by (1, 1) and
    // has none, while (0, 0) and (1, 0) get their own because the cells above them now fall
    // sideways. In a charged slot the charge comes ahead of the generator.
    EXPECT_THAT(generated, ElementsAre("(1, 1) Generator", "(0, 0) Generator", "(1, 0) Charge",
                                       "(1, 0) Generator", "(2, 0) Generator"));
}

// The key 'boosters' adds an extension to the script, after the moves, while 'fieldBoosters' adds
// one to the level of the build node, after its goals. The word 'all' and a list of IDs give
// different extensions.
TEST_F(LevelSources, OfferBoostersBeforeTheLevelAndOnItsBoard) {
    const auto plain = Compile(sample);
    EXPECT_EQ(plain->extensions.size(), 1u);

    const auto all = Compile(WithMore("boosters: all\nfieldBoosters: all\n"));
    ASSERT_EQ(all->extensions.size(), 2u);
    EXPECT_EQ(all->extensions[1]->ID(), "LevelBoosterSetAll");
    const auto& board = *all->GetNodes<BuildLevelNode>()[0]->level;
    EXPECT_EQ(board.extensions.back()->ID(), "FieldBoosterSetAll");

    const auto listed = Compile(WithMore("boosters: [Bombs]\n"));
    ASSERT_EQ(listed->extensions.size(), 2u);
    EXPECT_EQ(listed->extensions[1]->ID(), "LevelBoosterSet");
    EXPECT_THAT(listed->extensions[1]->GetVariable<BoosterSetVariable>()->IDs,
                ElementsAre("Bombs"));
}

TEST_F(LevelSources, NameTheFileAndLineOfEveryFault) {
    const std::vector<std::pair<std::string, std::string>> faults = {
        {WithMore("mvoes: 3\n"), "7.yaml:13: Unknown key 'mvoes'"},
        {"world: Orchard\norder: [1\n", "7.yaml:3: "},
        {"world: Orchard\n", "7.yaml:1: The key 'order' is missing"},
        {WithMore("coats: |\n  . . .\n  . 4 .\n"), "7.yaml:15: The coats are a number"},
        {std::string(sample) + "  ? ? Z\n", "7.yaml:13: A grid has no cell 'Z'"},
        {std::string(sample) + "  ? ? p\n",
         "7.yaml:13: The level has 4 colours, RBGY, and so no 'p'"},
        {WithMore("gameplay: Tetris\n"), "7.yaml:13: The catalogue has no gameplay 'Tetris'"},
        {WithMore("bonus: Crate\n"), "7.yaml:13: The catalogue has no bonus 'Crate'"},
        {WithMore("complete: Soon\n"), "7.yaml:13: 'Soon' is none of"},
        {WithMore("jelly: |\n  . . 1\n  . . .\n"), "7.yaml:14: The jelly in column 3 lie on no"},
        {WithMore("specials: |\n  . . .\n  * ? .\n"),
         "7.yaml:15: The special '*' stands over a fruit or a '?', not '2'"},
        {WithMore("generator: [{piece: Crate, weight: 1}]\n"), "7.yaml:13: 'Crate' is no chip"},
        {WithMore("generator: [{piece: Fruit, weight: 0}]\n"), "7.yaml:13: 0 is not from 1"},
        {WithMore("generator: [{piece: Fruit, wieght: 1}]\n"), "7.yaml:13: Unknown key 'wieght'"},
        {WithMore("limits: [{piece: Bomb, count: 2}]\n"), "7.yaml:13: Limits hold back"},
        {WithMore("charges: [{column: 4, pieces: [Bomb]}]\n"), "7.yaml:13: 4 is not from 1 to 3"},
        {WithMore("charges: [{column: 1, pieces: [Crate]}]\n"), "7.yaml:13: 'Crate' is no chip"},
        {WithMore("charges: [{column: 1, pieces: []}]\n"), "7.yaml:13: A charge needs a piece"},
        {WithMore("charges: [{column: 1, pieces: [Bomb]}, {column: 1, pieces: [Bomb]}]\n"),
         "7.yaml:13: Column 1 has a charge already"},
        {WithMore("boosters: some\n"), "7.yaml:13: 'boosters' is 'all' or a list of boosters"},
        {WithMore("boosters: [Bombs, Bombs]\n"), "7.yaml:13: 'Bombs' comes twice"},
        {WithMore("boosters: [Crate]\n"), "7.yaml:13: The catalogue has no booster 'Crate'"},
        {WithMore("boosters: []\n"), "7.yaml:13: A list of boosters needs a booster"},
        {WithMore("fieldBoosters: [Bombs]\n"), "7.yaml:13: 'Bombs' is used before the level"},
        {WithMore("gravity: |\n  . . .\n  > < .\n"),
         "7.yaml:15: The fruit of column 1 goes round in a loop"},
        {WithMore("walls: |\n  | . .\n  . . .\n"),
         "7.yaml:14: The wall on the left of column 1 has no slot beyond it"},
        {WithMore("charges: [{column: 3, row: 1, pieces: [Bomb]}]\n"),
         "7.yaml:13: Column 3 has no generator in row 1 to charge"},
    };
    for (const auto& [yaml, fault] : faults)
        EXPECT_THAT(FaultOf(yaml), HasSubstr(fault));

    // The keys above the board, each changed in turn.
    const std::vector<std::pair<std::string, std::string>> changes = {
        {"moves: 12", "moves: 1"},
        {"stars: [100, 200, 300]", "stars: [100, 100, 300]"},
        {"colours: 4", "colours: 11"},
        {"colour: Y", "colour: P"},
        {"colour: Y", "colour: Yellow"},
        {"FruitGoal", "Crate"},
        {", colour: Y", ""},
        {"count: 9", "count: 9, layers: 2"},
        {"content: Crate", "content: Lid"},
        {"FruitGoal, colour: Y, count: 9", "MatchGoal, count: all"},
        {"board: |", "bored: |"},
        {"FruitGoal, colour: Y, count: 9", "StarGoal, count: 4"},
    };
    // Matched to the changes by index, so both lists must keep the same length and order. Some
    // limits follow from other values: the second star must be above the first, so after 100 it
    // starts from 101. 'P' and 'Yellow' fail differently, the one for lying outside this level's
    // four colours, the other for being no colour at all.
    const std::vector<std::string> expected = {
        "7.yaml:5: 1 is not from 2",
        "7.yaml:4: 100 is not from 101",
        "7.yaml:6: 11 is not from 3 to 10",
        "7.yaml:8: The level has 4 colours, RBGY, and so no 'P'",
        "7.yaml:8: 'Yellow' is not one of the colours",
        "7.yaml:8: The catalogue has no goal 'Crate'",
        "7.yaml:8: 'FruitGoal' needs a 'colour'",
        "7.yaml:8: 'FruitGoal' takes no 'layers'",
        "7.yaml:9: The catalogue has no slot content 'Lid'",
        "7.yaml:8: 'MatchGoal' counts matches, and needs a number",
        "7.yaml:10: Unknown key 'bored'",
        "7.yaml:8: 4 is not from 1 to 3",
    };
    for (std::size_t index = 0; index < changes.size(); ++index) {
        std::string yaml(sample);
        yaml.replace(yaml.find(changes[index].first), changes[index].first.size(),
                     changes[index].second);
        EXPECT_THAT(FaultOf(yaml), HasSubstr(expected[index])) << changes[index].second;
    }

    // Only swaps score matches: a match goal of another mode could never be reached.
    std::string chained(sample);
    chained.replace(chained.find("FruitGoal, colour: Y, count: 9"),
                    std::string_view("FruitGoal, colour: Y, count: 9").size(),
                    "MatchGoal, count: 5");
    chained.insert(chained.find("goals:"), "gameplay: Chain\n");
    EXPECT_THAT(
        FaultOf(chained),
        HasSubstr("7.yaml:9: 'MatchGoal' counts the matches of swaps, and the mode 'Chain'"));
}

// Within a world the orders start at 1 and go up by one: 1 and 3 leave a gap at 2, two levels of
// order 1 collide, and a lone level of order 2 is refused too. The levels may be passed in any
// order.
TEST_F(LevelSources, ComeInTheOrderOfTheirWorldsAndNumbersWithoutAGap) {
    const auto compiled = [](std::string id, std::string world, int order) {
        const std::string yaml =
            fmt::format("world: {}\norder: {}\nstars: [1, 2, 3]\nmoves: 5\ncolours: 3\n"
                        "board: |\n  ? ? ?\n",
                        world, order);
        const DataNode source = DataNode::Parse(yaml, id + ".yaml");
        return CompiledLevel{source, CompileLevel(source, id)};
    };
    const auto ids = [](const std::vector<std::shared_ptr<LevelScriptOrdered>>& scripts) {
        std::vector<std::string> found;
        for (const auto& script : scripts)
            found.push_back(script->ID);
        return found;
    };
    EXPECT_THAT(ids(InPreviewOrder({compiled("a", "Grove", 2), compiled("b", "Orchard", 1),
                                    compiled("c", "Grove", 1)})),
                ElementsAre("c", "a", "b"));

    // Gives a text even when nothing is thrown, so a fault that fails to come shows as a mismatch
    // with 'no fault'. An exception other than DataError passes through and fails the test.
    const auto faultOf = [](std::vector<CompiledLevel> levels) {
        try {
            InPreviewOrder(std::move(levels));
        } catch (const DataError& error) {
            return std::string(error.what());
        }
        return std::string("no fault");
    };
    EXPECT_THAT(faultOf({compiled("a", "Grove", 1), compiled("b", "Grove", 3)}),
                HasSubstr("b.yaml:2: The world 'Grove' has a gap here, where the order 2"));
    EXPECT_THAT(faultOf({compiled("a", "Grove", 1), compiled("b", "Grove", 1)}),
                HasSubstr("b.yaml:2: The world 'Grove' has a second level of its order here"));
    EXPECT_THAT(faultOf({compiled("a", "Grove", 2)}), HasSubstr("a.yaml:2: The world 'Grove' has"));
}

TEST_F(LevelSources, WriteDocumentsThatTheGameReadsBackAndPreviewsOfTheirHeaders) {
    const std::string second = WithMore("");
    std::string first = second;
    first.replace(first.find("order: 2"), 8, "order: 1");
    const auto files = CompileLevels({{"levels/12.yaml", second}, {"levels/3.yaml", first}});
    ASSERT_EQ(files.size(), 3u);
    // The level documents come in the order of the input, each named after its source, and the
    // previews come last. Inside the previews the order of the levels decides instead, so 3, of
    // order 1, stands before 12.
    EXPECT_EQ(files[0].path, "LevelScriptOrdered/level_12.ks");
    EXPECT_EQ(files[1].path, "LevelScriptOrdered/level_3.ks");
    EXPECT_EQ(files[2].path, "LevelScriptOrdered/LevelsPreview.ks");

    const auto level = LevelScriptBase::Load<LevelScriptOrdered>(files[0].text, false);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->GetNodes().size(), 3u);
    EXPECT_EQ(level->Connections().size(), 2u);
    ASSERT_EQ(level->GetNodes<BuildLevelNode>().size(), 1u);
    EXPECT_EQ(level->GetNodes<BuildLevelNode>()[0]->level->extensions.size(), 2u);

    LevelScriptOrderedPreviews previews;
    Serializator::FromTextData(previews, files[2].text);
    ASSERT_EQ(previews.scripts.size(), 2u);
    EXPECT_EQ(previews.scripts[0]->ID, "3");
    EXPECT_EQ(previews.scripts[1]->ID, "12");
    // A preview keeps header values such as the stars but has no nodes; the graph stays in the
    // level's own document.
    EXPECT_TRUE(previews.scripts[1]->IsPreview());
    EXPECT_TRUE(previews.scripts[1]->GetNodes().empty());
    EXPECT_EQ(previews.scripts[1]->stars->Third, 300);
}

} // namespace
} // namespace KMatchThree::Levels
