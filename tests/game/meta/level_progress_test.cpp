/*
 * Checks how the best scores of levels are stored per world and how they survive being written as
 * text and read back. A module hands out its worlds by name, and a world keeps one record for each
 * level ID. The tests fill a module through these calls or read it from text, then look at the
 * records directly and through the score queries.
 */
#include "base/serialization/serializator.h"
#include "game/game_module.h"
#include "game/meta/level_progress.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace KMatchThree::Meta {
namespace {

using testing::HasSubstr;

class LevelProgress : public FrameworkTest {
protected:
    LevelProgress() { RegisterGame(); }
};

TEST_F(LevelProgress, ReadsBackWhatItWritesUnderTheFullNamesAlsoForTheWorldWithoutAName) {
    LevelProgressModule progress;
    progress.GetWorldPropgress("Orchard", true)->SetBestScore("2", 120);
    progress.GetWorldPropgress("Orchard", true)->SetBestScore("1", 80);
    progress.GetWorldPropgress("", true)->SetBestScore("7", 5);
    progress.successCount = 3;

    const std::string text = Serializator::ToTextData(progress);
    EXPECT_THAT(text, HasSubstr("KMatchThree.Meta.LevelProgressModule"));
    EXPECT_THAT(text, HasSubstr("KMatchThree.Meta.LevelProgressModule+World"));
    EXPECT_THAT(text, HasSubstr("KMatchThree.Meta.LevelProgressModule+Level"));
    EXPECT_LT(text.find("worlds"), text.find("successCount"));

    const auto read = Serializator::FromTextData<LevelProgressModule>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->successCount, 3);
    const auto orchard = read->GetWorldPropgress("Orchard", false);
    ASSERT_TRUE(orchard);
    ASSERT_EQ(orchard->levels.size(), 2);
    // Records keep the order in which they were added: "2" was scored before "1", so it comes
    // first, with no sorting by ID.
    EXPECT_EQ(orchard->levels[0]->ID, "2");
    EXPECT_EQ(orchard->GetBestScore("1"), 80);
    const auto unnamed = read->GetWorldPropgress("", false);
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->GetBestScore("7"), 5);
    EXPECT_EQ(Serializator::ToTextData(*read), text);
}

TEST_F(LevelProgress, ReadsTheShortNamesAndComparesLevelIDsExactly) {
    // The types stand here without their namespace and outer class, and a level's record goes by
    // LevelProgress, while the written text names it LevelProgressModule+Level.
    const auto read = Serializator::FromTextData<LevelProgressModule>(
        R"ks({type: LevelProgressModule, worlds: {Orchard: {type: World, levels: {
            {type: LevelProgress, ID: "01", score: 40}, {type: LevelProgress, ID: "3", score: 0}}}},
            successCount: 2})ks");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->successCount, 2);
    const auto world = read->GetWorldPropgress("Orchard", false);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->GetBestScore("01"), 40);
    EXPECT_TRUE(world->Complete("01"));
    // IDs are compared as text, not as numbers: "01" has a score, "1" has none.
    EXPECT_EQ(world->GetBestScore("1"), 0);
    EXPECT_FALSE(world->Complete("1"));
    // A record of 0 counts as no record.
    EXPECT_TRUE(world->GetLevel("3"));
    EXPECT_FALSE(world->Complete("3"));
}

TEST_F(LevelProgress, AddsAWorldOnlyWhenAskedToAndSetsScoresAsGiven) {
    LevelProgressModule progress;
    EXPECT_FALSE(progress.GetWorldPropgress("Orchard", false));
    EXPECT_TRUE(progress.worlds.empty());

    const auto world = progress.GetWorldPropgress("Orchard", true);
    ASSERT_TRUE(world);
    EXPECT_EQ(progress.GetWorldPropgress("Orchard", false), world);
    world->SetBestScore("1", 300);
    // The lower score replaces the higher one, in the same record. SetBestScore doesn't compare,
    // so a caller that wants to keep the best has to do that first.
    world->SetBestScore("1", 20);
    EXPECT_EQ(world->GetBestScore("1"), 20);
    EXPECT_EQ(world->levels.size(), 1);
}

} // namespace
} // namespace KMatchThree::Meta
