/*
 * Builds small boards whose first column is fed by a generator that draws chips from weighted
 * cases, and checks what it draws, how a limiter holds a chip back, and how the generator looks
 * and turns. The helpers return functions that edit the level while Build sets it up, so
 * generator, charge, limiter and gravitation are in place before play starts. Generator and
 * limiter meet through the limiter's count: recounted when a gravity task starts, raised as a chip
 * is made, and compared with the cap when a case is drawn. Some tests let the board play this out,
 * others call the generator or raise the level's events by hand to see one step alone.
 */
#include "base/serialization/serializator.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/rect_transform.h"
#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_info.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/content/chip_generator.h"
#include "game/content/chip_limiter.h"
#include "game/content/extended_chip_generator.h"
#include "game/gameplay/gameplay_tasks.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

namespace KMatchThree::GeneratorTesting {
namespace {

using testing::ElementsAre;

// A stone never matches, so a column of them stays as it was made. Each test chip has its own
// mini icon; the default fruit shows none.
constexpr auto items = R"(
    {type: KMatchThree.Core.BlockChip, ID: Stone, body: Fruit, miniIcon: Pear},
    {type: KMatchThree.Core.CoconutCandy, ID: Candy, body: Fruit, miniIcon: Lemon},
    {type: KMatchThree.Core.SimpleChip, ID: Plum, body: Fruit, miniIcon: Grape},
    {type: KMatchThree.Core.SimpleChip, ID: Blank, body: Fruit},
    {type: KMatchThree.Core.ChipGeneratorCharge, ID: Charge})";

using Case = ExtendedChipGenerator::ECGCase;

// Makes a new ContentInfo on each call, so a test can set the variables of one design without
// touching another of the same ID.
std::shared_ptr<ContentInfo> Design(const std::string& id) {
    return std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id));
}

std::shared_ptr<Case> CaseOf(const std::string& id, float weight) {
    auto entry = std::make_shared<Case>();
    entry->info = Design(id);
    entry->weight = weight;
    return entry;
}

class MixedGenerators : public BoardGame {
protected:
    MixedGenerators() : BoardGame(items) {}

    // A mixed generator with the cases over the first column; a charge goes into its cell first.
    static std::function<void(Level&)> Feeding(ExtendedChipGenerator::Cases cases,
                                               std::vector<std::string> charge = {}) {
        // The lists are captured by value because the returned function runs inside Build, when
        // the parameters of this call are gone.
        return [cases, charge](Level& level) {
            for (const auto& slot : level.slots)
                if (slot->coordinate == int2(0, level.size.Y() - 1)) {
                    auto generator = Design("MixedGenerator");
                    generator->GetVariable<ECGCasesVariable>()->value = cases;
                    slot->AddContent(generator);
                    if (charge.empty())
                        continue;
                    auto queue = Design("Charge");
                    for (const std::string& id : charge)
                        queue->GetVariable<ChipGeneratorChargeVariable>()->chips.push_back(
                            Design(id));
                    slot->AddContent(queue);
                }
        };
    }

    static std::function<void(Level&)> Limiting(const std::string& id, int cap) {
        return [id, cap](Level& level) {
            auto limiter = Design("Limiter");
            limiter->GetVariable<ContentIDVariable>()->id = id;
            limiter->GetVariable<CountVariable>()->value = cap;
            // A limiter belongs to the level as a whole and not to a slot, hence the extensions.
            level.extensions.push_back(limiter);
        };
    }

    // Stones in those empty slots.
    static std::function<void(Level&)> Stones(std::vector<int2> cells) {
        return [cells](Level& level) {
            for (const auto& slot : level.slots)
                if (std::ranges::find(cells, slot->coordinate) != cells.end())
                    slot->AddContent(Design("Stone"));
        };
    }

    std::shared_ptr<ExtendedChipGenerator> Generator() const {
        return At({0, field->GetLevel().Height() - 1})->GetContent<ExtendedChipGenerator>();
    }
    std::shared_ptr<ChipLimiter> Limiter() const { return field->GetContext()->Get<ChipLimiter>(); }
    // An empty cell gives an empty string, so a hole shows up as a failed comparison and not as a
    // null access.
    std::string IdAt(int2 cell) const {
        const auto chip = ChipAt(cell);
        return chip ? chip->ID() : "";
    }

    // A column to fill beside chips that hold a move and make no match with it.
    const std::vector<std::string> column{"_RBG", "_BGR", "_GRY", "_YYB"};
};

struct WeightedDraw {
    float r;
    const char* chosen;
};

TEST_F(MixedGenerators, DrawACaseByWeightAndLeaveOutTheDisabledOnes) {
    Build(column,
          {.generators = false, .adjust = Feeding({CaseOf("Stone", 3), CaseOf("Candy", 1)})});
    const auto generator = Generator();
    ASSERT_TRUE(generator);
    // r - 3 not above 0 keeps the first case.
    for (const WeightedDraw& draw :
         {WeightedDraw{0, "Stone"}, WeightedDraw{1.5f, "Stone"}, WeightedDraw{3, "Stone"},
          WeightedDraw{3.01f, "Candy"}, WeightedDraw{3.99f, "Candy"}})
        EXPECT_EQ(generator->PickCase(draw.r)->ID(), draw.chosen) << draw.r;

    // A case of weight 0 at the head wins only at exactly 0.
    generator->cases->insert(generator->cases->begin(), CaseOf("Plum", 0));
    EXPECT_EQ(generator->PickCase(0)->ID(), "Plum");
    // The draw takes each weight off r in list order and stops once the rest is not above 0. With
    // weights 0, 3 and 1, r = .001 is still above 0 after Plum and falls below it at Stone.
    EXPECT_EQ(generator->PickCase(.001f)->ID(), "Stone");

    // The entries are changed in place through the generator's own list, so the next PickCase
    // already sees them.
    for (const auto& entry : *generator->cases)
        entry->enabled = entry->info->ID() == "Candy";
    EXPECT_EQ(generator->PickCase(0)->ID(), "Candy") << "disabled cases take no share of r";
    // Only Candy's weight of 1 counts now: 1.5 - 1 leaves .5, still above 0 when the list ends.
    EXPECT_EQ(generator->PickCase(1.5f), nullptr) << "past the enabled weight nothing is left";

    // With no weight left the generator makes nothing, whatever it draws.
    for (const auto& entry : *generator->cases)
        entry->weight = 0;
    EXPECT_EQ(generator->GetNextChipInfo(), nullptr);
    generator->cases->clear();
    EXPECT_EQ(generator->GetNextChipInfo(), nullptr);
}

TEST_F(MixedGenerators, CountTheirChipWhenGravityStartsAndAsItIsMade) {
    // The stones fill the three holes of the rows, so the board starts full and with one stone
    // more than the cap of 2. The limiter counts chips that the level placed, but removes none of
    // them.
    Build({"__R", "GB_", "BGY"}, {.generators = false, .adjust = [](Level& level) {
                                      Stones({{0, 2}, {1, 2}, {2, 1}})(level);
                                      Limiting("Stone", 2)(level);
                                  }});
    const auto limiter = Limiter();
    ASSERT_TRUE(limiter);
    EXPECT_EQ(limiter->chipID, "Stone");
    EXPECT_EQ(limiter->count, 2);
    ASSERT_THAT(field->GetContext()->Get<ChipGeneratorController>()->limiters,
                ElementsAre(limiter));
    const auto stone = ChipAt({0, 2});
    ASSERT_TRUE(stone && stone->ID() == "Stone");
    EXPECT_EQ(limiter->currentCount, 3) << "the gravity of the level's start counted them";
    EXPECT_FALSE(limiter->IsAllowed(*stone));
    EXPECT_TRUE(limiter->IsAllowed(*ChipAt({2, 2}))) << "another ID is never held back";

    // A destroyed stone frees its place only at the next gravity, not at any other task.
    stone->HideAndKill();
    Frame(2);
    WaitTask waiting;
    // The event is raised by hand to show that the limiter looks at the kind of task: one stone
    // has gone, yet the count stays at 3.
    field->Events()->onStartTask.Raise(waiting);
    EXPECT_EQ(limiter->currentCount, 3);
    GravityTask gravity;
    field->Events()->onStartTask.Raise(gravity);
    EXPECT_EQ(limiter->currentCount, 2);
    // A chip is allowed only while the count is below the cap, so 2 of 2 already refuses the next
    // stone.
    EXPECT_FALSE(limiter->IsAllowed(*ChipAt({1, 2}))) << "the cap itself is reached";

    field->Events()->onGenerate.Raise(*ChipAt({2, 2}));
    EXPECT_EQ(limiter->currentCount, 2) << "a chip of another ID";
    // This stone was counted by the gravity before. Raising the event for it again still adds one,
    // which shows that onGenerate increases the count and does not recount the board.
    field->Events()->onGenerate.Raise(*ChipAt({1, 2}));
    EXPECT_EQ(limiter->currentCount, 3);

    limiter->Kill();
    // A killed limiter must leave the controller's list, or it would go on holding chips back.
    EXPECT_TRUE(field->GetContext()->Get<ChipGeneratorController>()->limiters.empty());
}

TEST_F(MixedGenerators, StoreTheirCasesAsALevelDesignsThem) {
    ECGCasesVariable design;
    design.value = {CaseOf("Stone", 3), CaseOf("Candy", .5f)};
    // Switched off before writing, so that the check after reading can tell a stored flag from the
    // default of a new case.
    design.value.back()->enabled = false;
    const std::string text = Serializator::ToTextData(design);
    EXPECT_THAT(text, testing::HasSubstr("ECGCases"));
    EXPECT_LT(text.find("info"), text.find("weight")) << text;

    ECGCasesVariable read;
    // The variable is filled beforehand to prove that reading replaces the list and does not
    // append to it.
    read.value = {CaseOf("Plum", 1)};
    Serializator::FromTextData(read, text);
    ASSERT_EQ(read.value.size(), 2U) << "what was there before is gone";
    EXPECT_EQ(read.value[0]->info->ID(), "Stone");
    EXPECT_EQ(read.value[0]->weight, 3);
    EXPECT_EQ(read.value[1]->info->ID(), "Candy");
    EXPECT_EQ(read.value[1]->weight, .5f);
    EXPECT_TRUE(read.value[1]->enabled) << "whether a case is enabled is never stored";

    // A generator takes the design's own list.
    auto generator = Clone(LevelContent::GetItem<ExtendedChipGenerator>("MixedGenerator"));
    auto shared = std::make_shared<ECGCasesVariable>(read);
    generator->SetupVariable(shared);
    // The same address, not an equal list: a change made through the generator's cases also
    // changes the variable it was set up with.
    EXPECT_EQ(generator->cases.get(), &shared->value);
}

// A limiter's cap and the IDs expected in the first column from y = 0 upward. The chip made first
// falls lowest, so this is also the order in which they were made.
struct Capped {
    int cap;
    std::vector<std::string> bottomUp;
};

TEST_F(MixedGenerators, PlayOutTheirChargeFirstAndThenDrawWithinTheLimitersCap) {
    // The stones' weight would make every draw a stone but for the cap; the charge's two stones
    // go out whatever the cap says, and count towards it.
    for (const Capped& capped : {Capped{1, {"Stone", "Stone", "Fruit", "Fruit"}},
                                 Capped{0, {"Stone", "Stone", "Fruit", "Fruit"}},
                                 Capped{3, {"Stone", "Stone", "Stone", "Fruit"}}}) {
        NewSpace();
        Build(column, {.generators = false, .adjust = [&capped](Level& level) {
                           Feeding({CaseOf("Fruit", 1), CaseOf("Stone", 1000)},
                                   {"Stone", "Stone"})(level);
                           Limiting("Stone", capped.cap)(level);
                       }});
        ASSERT_TRUE(Settle()) << capped.cap;
        std::vector<std::string> made;
        for (int y = 0; y < 4; ++y)
            made.push_back(IdAt({0, y}));
        EXPECT_EQ(made, capped.bottomUp) << "cap " << capped.cap;
        // The charge's two stones count even past the cap, so caps 0 and 1 both end at 2. With cap
        // 3 one more stone is drawn at count 2, and at 3 the fruit takes over.
        EXPECT_EQ(Limiter()->currentCount, std::max(2, capped.cap));
    }

    // Once a stone of the last board has gone, the count of the next gravity lets the case back in.
    EXPECT_EQ(Generator()->GetNextChipInfo()->ID(), "Fruit");
    // The last board of the loop is still standing, the one with cap 3 and three stones. Its
    // lowest chip is a stone, so killing it brings the next count to 2, below the cap.
    ChipAt({0, 0})->HideAndKill();
    Frame(2);
    GravityTask gravity;
    field->Events()->onStartTask.Raise(gravity);
    EXPECT_EQ(Limiter()->currentCount, 2);
    EXPECT_EQ(Generator()->GetNextChipInfo()->ID(), "Stone");
}

// The cases of a generator, the mini icons it should show from left to right, and the horizontal
// anchor of each, from 0 at the left end to 1 at the right.
struct Icons {
    ExtendedChipGenerator::Cases cases;
    std::vector<std::string> sprites;
    std::vector<float> anchors;
};

TEST_F(MixedGenerators, ShowTheirSpecialChipsHeaviestFirstAlongTheShelfsLowerEdge) {
    // In the last table the fruit is heaviest but has no mini icon, so it takes no place. Plum and
    // Candy tie at 2 and keep their order in the list, ahead of Stone with 1. Three icons spread
    // over 0, .5 and 1, while a single one stands in the middle.
    const std::vector<Icons> tables{
        {{CaseOf("Fruit", 5), CaseOf("Blank", 3)}, {}, {}},
        {{CaseOf("Fruit", 5), CaseOf("Stone", 1)}, {"Pear"}, {.5f}},
        {{CaseOf("Stone", 1), CaseOf("Fruit", 9), CaseOf("Plum", 2), CaseOf("Candy", 2)},
         {"Grape", "Lemon", "Pear"},
         {0, .5f, 1}},
    };
    for (const Icons& table : tables) {
        NewSpace();
        Build(column, {.generators = false, .adjust = Feeding(table.cases)});
        const auto body = Generator()->Body();
        if (table.sprites.empty()) {
            EXPECT_FALSE(body) << "only plain and default chips";
            continue;
        }
        ASSERT_TRUE(body);
        // The body holds four renderers however many icons are needed, and the spare ones are
        // switched off. Without Inactive::Include the search would pass over those and the count
        // of 4 would fail.
        const auto renderers =
            body->Object().Find("Icons")->GetComponentsInChildren<SpriteRenderer>(
                Inactive::Include);
        ASSERT_EQ(renderers.size(), 4U);
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            const bool shown = i < table.sprites.size();
            EXPECT_EQ(renderers[i]->Object().IsActiveSelf(), shown) << i;
            if (!shown)
                continue;
            EXPECT_EQ(renderers[i]->sprite->name, table.sprites[i]) << i;
            const RectTransform& rectangle = *renderers[i]->Object().Rectangle();
            // Equal anchors with zero offsets pin the icon to a single point, and y = 0 puts that
            // point on the lower edge.
            EXPECT_EQ(rectangle.AnchorMin(), Vector2(table.anchors[i], 0)) << i;
            EXPECT_EQ(rectangle.AnchorMax(), Vector2(table.anchors[i], 0)) << i;
            EXPECT_EQ(rectangle.OffsetMin(), Vector2()) << i;
            EXPECT_EQ(rectangle.OffsetMax(), Vector2()) << i;
        }
    }
}

// The side to which the generator's slot lets chips fall, and the direction expected of the
// generator.
struct Facing {
    Side fall;
    float direction;
};

TEST_F(MixedGenerators, TurnTowardTheSideTheirChipsFallTo) {
    // Above the top row there is no slot to fall into, which leaves it unturned.
    for (const Facing& facing :
         {Facing{Side::Bottom, 0}, Facing{Side::Right, -270}, Facing{Side::Top, 0}}) {
        NewSpace();
        Build({"___", "___", "___"},
              {.generators = false, .adjust = [&facing](Level& level) {
                   Feeding({CaseOf("Stone", 1)})(level);
                   auto gravitation = Design("Gravitation");
                   // The key must be the generator's own cell, {0, 2} at the top of a column of
                   // three; the fall of other slots is not what it turns by.
                   gravitation->GetVariable<EachSlotGravitationVariable>()->directions[int2(0, 2)] =
                       facing.fall;
                   level.extensions.push_back(gravitation);
               }});
        // Compares the plain number and not the heading: -270 points the same way as 90, but 90
        // would fail here.
        EXPECT_EQ(Generator()->Direction(), facing.direction) << Sides::ToAngle(facing.fall);
    }
}

} // namespace
} // namespace KMatchThree::GeneratorTesting
