/*
 * Pins down which keys slot contents, the gameplay and the walls write, and what reading does to
 * fields whose keys are absent. The records come from the fixture's catalogue or from short texts,
 * and no board is built. OwnKeysOf cuts off the keys shared by level contents, so each list names
 * only what the kind itself adds.
 */
#include "board_fixture.h"
#include "game/board/walls.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAreArray;

class BoardKeys : public BoardFixture {
protected:
    // The keys written after the last "ID", which closes those of a level content.
    static std::vector<std::string> OwnKeysOf(const ISerializable& record) {
        const std::vector<std::string> keys = KeysOf(record);
        // The search runs from the back, and base() of the match points just past it: {type, ID,
        // a, b} gives {a, b}. Without an "ID" it is the beginning, and all the keys are returned.
        const auto last = std::find(keys.rbegin(), keys.rend(), "ID");
        return {last.base(), keys.end()};
    }
};

TEST_F(BoardKeys, OfSlotContentFollowTheirCapabilities) {
    // The order counts as well as the names. Berry is IColored but not IDestroyable and has
    // neither the destroying keys nor "color".
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"gem",
         {"shortName", "miniIcon", "destroyingEffect", "scoreReward", "destroyingDelay", "color"}},
        {"crust",
         {"shortName", "miniIcon", "destroyingEffect", "scoreReward", "destroyingDelay", "layer",
          "layersCount", "layerScoreReward", "layerDownEffect", "color"}},
        {"berry", {"shortName", "miniIcon"}},
        {"rock",
         {"shortName", "miniIcon", "destroyingEffect", "scoreReward", "destroyingDelay", "color",
          "breakLines"}},
    };
    for (const auto& [id, keys] : cases)
        EXPECT_THAT(OwnKeysOf(*LevelContent::GetItem<SlotContent>(id)), ElementsAreArray(keys))
            << id;
}

TEST_F(BoardKeys, OfSlotContentThatAreMissingZeroSomeAndLeaveOthers) {
    // A clone, so that the changes below stay out of the catalogue's shared item.
    const auto gem = Clone(LevelContent::GetItem<Gem>("gem"));
    gem->color = Color(1, 0, 0);
    gem->SetDestroyingEffect("Pop");
    EXPECT_FLOAT_EQ(gem->destroyingDelay, .5f);
    // The text leaves out four keys that had values: the score of 10 and the effect are reset,
    // while the delay of 0.5 and the colour stay.
    Serializator::FromTextData(*gem, "{type: Test.Gem, ID: gem, shortName: G}");
    EXPECT_EQ(gem->shortName, "G");
    EXPECT_EQ(gem->ScoreReward(), 0);
    EXPECT_EQ(gem->DestroyingEffect(), "");
    EXPECT_FLOAT_EQ(gem->destroyingDelay, .5f);
    EXPECT_EQ(gem->color, Color(1, 0, 0));

    const auto crust = Clone(LevelContent::GetItem<Crust>("crust"));
    EXPECT_EQ(crust->Layer(), 3);
    EXPECT_EQ(crust->LayerScoreReward(), 5);
    const auto rock = Read<Rock>("{type: Test.Rock, breakLines: 1}");
    EXPECT_TRUE(rock->BreakTheLine());
    // Nothing in the text sets the delay, so this is the value a new rock starts with.
    EXPECT_FLOAT_EQ(rock->destroyingDelay, .2f);
}

TEST_F(BoardKeys, OfTheGameplayAndTheWalls) {
    const auto play = Read<Play>("{type: Test.Play, nullSlotBlockingType: 1, slotRenderer: B}");
    EXPECT_THAT(
        OwnKeysOf(*play),
        ElementsAreArray({"hintDelay", "nullSlotBlockingType", "slotRenderer", "scoreEffect",
                          "slotHighlighter", "shuffleText", "shuffleFailReason"}));
    EXPECT_FLOAT_EQ(play->hintDelay, 10);
    // The enum is read from its number, 1 being Hole.
    EXPECT_EQ(play->nullSlotBlockingType, BlockingType::Hole);
    EXPECT_EQ(play->slotRenderer, "B");

    const auto walls = LevelContent::GetItem<Walls>("walls");
    EXPECT_THAT(OwnKeysOf(*walls),
                ElementsAreArray({"verticalWallBody", "horizontalWallBody", "cornerBody"}));
    EXPECT_EQ(walls->cornerBodyName, "Corner");
    // Compares addresses, since a type is described by a single Type object.
    EXPECT_EQ(&walls->GetContentBaseType(), &TypeOf<LevelExtension>());
}

} // namespace
} // namespace KMatchThree::BoardTesting
