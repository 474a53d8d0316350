/*
 * Exercises references from a level to catalogue items, together with the variables that carry the
 * level's design for them. A record's ID is resolved to an item, the item's kind decides which
 * variables exist, and these are read, written, cloned and finally applied to a clone of the item.
 * Variables that name cells are also checked for following slots that are moved or removed.
 */
#include "board_records.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::EndsWith;

class ContentInfos : public BoardRecords {
protected:
    // Returns the stored item itself, which is shared and const; tests that change an item clone
    // it first.
    static std::shared_ptr<const LevelContent> Item(std::string_view id) {
        return LevelContent::GetStorage().GetItemByID(id);
    }
};

TEST_F(ContentInfos, WriteTheVariablesOfTheirKindOnlyOnceTheyHaveBeenAskedFor) {
    // Each row gives an item and the keys its variables add, in the order in which they are
    // written.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"drop", {}},
        {"berry", {"info"}},
        {"jam", {"info", "layers"}},
        {"goal", {"count", "colall", "colcount"}},
        {"five", {}},
    };
    for (const auto& [id, variables] : cases) {
        ContentInfo info(Item(id));
        ASSERT_TRUE(info.Reference()) << id;
        EXPECT_EQ(info.BaseType(), &info.Reference()->GetContentBaseType());
        // This must precede the call to Variables, which brings the variables into being; writing
        // alone must not create them.
        EXPECT_THAT(KeysOf(info), ElementsAre("type", "ID")) << id;
        info.Variables();

        std::vector<std::string> keys{"type", "ID"};
        keys.insert(keys.end(), variables.begin(), variables.end());
        EXPECT_THAT(KeysOf(info), ElementsAreArray(keys)) << id;
    }

    ContentInfo berry(Item("berry"));
    berry.Variables();
    EXPECT_EQ(ValueOf(berry, "ID"), "berry");
    // A variable nobody has set holds the undecided colour, and asking for one that the item's
    // kind lacks gives null.
    EXPECT_EQ(berry.GetVariable<ColoredVariable>()->info, ItemColorInfo::Unknown);
    EXPECT_EQ(berry.GetVariable<LayeredVariable>(), nullptr);
}

TEST_F(ContentInfos, ReadTheirVariablesFromTheirOwnRecordAndKeepTheDefaultsOfMissingKeys) {
    const auto goal = Read<ContentInfo>("{type: ContentInfo, ID: goal, colall: 1, colcount: 4}");
    EXPECT_EQ(goal->GetVariable<CountVariable>()->value, 1);
    EXPECT_TRUE(goal->GetVariable<CollectionSizeVariable>()->all);
    // Once all is set, the 4 in the record is not taken and the count stays at 10. Writing agrees
    // with this: colall appears without colcount.
    EXPECT_EQ(goal->GetVariable<CollectionSizeVariable>()->count, 10);
    EXPECT_THAT(KeysOf(*goal), ElementsAre("type", "ID", "count", "colall"));

    const auto jam = Read<ContentInfo>(
        "{type: ContentInfo, ID: jam, layers: 3, info: {type: ItemColorInfo, t: 1, ID: 7}}");
    EXPECT_EQ(jam->GetVariable<ColoredVariable>()->info, ItemColorInfo::ByID(7));
    EXPECT_EQ(jam->GetVariable<LayeredVariable>()->count, 3);
    const auto copy = Clone(*jam);
    // The clone points to the same catalogue item, while its variables carry the values that were
    // read.
    EXPECT_EQ(copy->Reference(), jam->Reference());
    EXPECT_EQ(copy->GetVariable<ColoredVariable>()->info, ItemColorInfo::ByID(7));
    EXPECT_EQ(copy->GetVariable<LayeredVariable>()->count, 3);
}

TEST_F(ContentInfos, AReferenceToAMissingItemReadsWithoutVariablesAndWritesOnlyANullID) {
    // IDs are case-sensitive: the catalogue knows berry, not Berry.
    for (const std::string id : {"ghost", "Berry", ""}) {
        const auto ghost = Read<ContentInfo>("{type: ContentInfo, ID: \"" + id +
                                             "\", info: {type: ItemColorInfo, t: 1, ID: 2}}");
        ASSERT_TRUE(ghost) << id;
        EXPECT_EQ(ghost->Reference(), nullptr) << id;
        EXPECT_EQ(ghost->BaseType(), nullptr) << id;
        // The item's kind decides which variables there are, so without an item the info in the
        // record has nowhere to go and is dropped.
        EXPECT_FALSE(ghost->ExistingVariables()) << id;
        EXPECT_THAT(KeysOf(*ghost), ElementsAre("type", "ID")) << id;
        // Null, which is not the empty text.
        EXPECT_THAT(Serializator::ToRaw(ghost.get()), EndsWith("\"ID\":\n}")) << id;
        // Asking for the variables of an unresolved reference is allowed and yields an empty
        // collection.
        EXPECT_TRUE(ghost->Variables().empty());
    }
}

TEST_F(ContentInfos, AnItemWithoutIDCannotBeReferredTo) {
    // The first item has no ID, and a reference with a null ID must not find it by comparing one
    // missing ID with another. The berry beside it shows that the catalogue itself can be
    // searched.
    SetCatalogue("{type: Test.Drop}, {type: Test.Berry, ID: berry}");
    const auto nameless = Read<ContentInfo>("{type: ContentInfo, ID:}");
    EXPECT_EQ(nameless->Reference(), nullptr);
    EXPECT_EQ(Read<ContentInfo>("{type: ContentInfo, ID: berry}")->Reference(), Item("berry"));
}

TEST_F(ContentInfos, GiveAClonedItemTheirDesignInTheirOrder) {
    const auto design =
        Read<ContentInfo>("{type: ContentInfo, ID: jam, info: {type: ItemColorInfo, t: 2}, "
                          "layers: 4}");
    // The design's reference leads to the shared catalogue item, so the design is applied to a
    // clone. The check for layer 0 below proves that the original kept its state.
    const auto jam = Clone(*std::dynamic_pointer_cast<const Jam>(design->Reference()));
    jam->ApplyDesign(*design);
    EXPECT_EQ(jam->ID(), "jam");
    EXPECT_EQ(jam->ColorInfo(), ItemColorInfo::Universal);
    EXPECT_EQ(jam->Layer(), 4);
    EXPECT_EQ(std::dynamic_pointer_cast<const Jam>(design->Reference())->Layer(), 0);

    // An uncoloured content takes a colour too, since it may still be asked for one.
    auto drop = Clone(*std::dynamic_pointer_cast<const Drop>(Item("drop")));
    auto colored = std::make_shared<ColoredVariable>();
    colored->info = ItemColorInfo::ByID(5);
    drop->SetupVariable(colored);
    // A drop offers no layer variable of its own; being given one must leave the colour set just
    // before untouched.
    drop->SetupVariable(std::make_shared<LayeredVariable>());
    EXPECT_EQ(drop->ColorInfo(), ItemColorInfo::ByID(5));
}

TEST_F(ContentInfos, VariablesOfCellsPairTheirListsAndFollowEditedSlots) {
    // Four direction keys meet three values: 2x2 takes 8, which is Bottom, the repeated 1x1 yields
    // a single pair, and 3x3 has no value left and is dropped. For the orientations, the surplus
    // value 4 is ignored.
    const auto text = R"({type: ContentInfo, ID: goal,
        directionKeys: {1x1, 2x2, 1x1, 3x3}, directionValues: {1, 8, 4},
        orientationKeys: {0x0}, orientationValues: {2, 4}})";
    EachSlotGravitationVariable gravitation;
    WallsVariable walls;
    // Both variables read the same text, each picking out only its own keys.
    Serializator::FromTextData(gravitation, text);
    Serializator::FromTextData(walls, text);
    EXPECT_THAT(gravitation.directions,
                ElementsAre(std::pair(int2(1, 1), Side::Top), std::pair(int2(2, 2), Side::Bottom)));
    EXPECT_THAT(walls.orientations,
                ElementsAre(std::pair(int2(0, 0), OrientationLine::Horizontal)));

    // Moving onto an occupied cell replaces its entry: Top arrives at 2x2 and Bottom is gone.
    gravitation.MoveSlot({1, 1}, {2, 2});
    // Nothing is stored for 5x5, so this move must not create an entry at 1x1.
    gravitation.MoveSlot({5, 5}, {1, 1});
    EXPECT_THAT(gravitation.directions, ElementsAre(std::pair(int2(2, 2), Side::Top)));
    // Source and target are the same cell here, so clearing the target before the move would lose
    // the entry.
    gravitation.MoveSlot({2, 2}, {2, 2});
    gravitation.RemoveSlot({4, 4});
    EXPECT_THAT(gravitation.directions, ElementsAre(std::pair(int2(2, 2), Side::Top)));
    const auto copy = Clone(walls);
    EXPECT_TRUE(std::ranges::equal(copy->orientations, walls.orientations));

    CoordinateVariable target;
    EXPECT_EQ(ValueOf(target, "value"), "null");
    // An unset coordinate equals the null cell, so a move from there sets it to 3x4. The next move
    // starts from 3x4 and ends at 1x2.
    target.MoveSlot(int2::Null, {3, 4});
    target.MoveSlot({3, 4}, {1, 2});
    EXPECT_EQ(ValueOf(target, "value"), "1x2");
    // Removing the slot that the coordinate names returns it to null, so it does not keep pointing
    // at a cell that is gone.
    target.RemoveSlot({1, 2});
    EXPECT_TRUE(target.value.IsNull());
}

} // namespace
} // namespace KMatchThree::BoardTesting
