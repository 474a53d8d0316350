/*
 * Checks the description of a single slot: which content entries it accepts, in what order it
 * lists them, how it finds and removes them, and how it tells a colour. Entries come from text
 * through Describe or from AddContent with catalogue items. The first listed entry is the current
 * one, so the order of kinds also decides whose colour is read and set. Clones are compared with
 * their source to show that the list and the colour survive being copied.
 */
#include "board_records.h"
#include "game/board/design_variables.h"
#include "game/board/slot_info.h"

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class SlotInfos : public BoardRecords {
protected:
    static std::vector<std::string> IDs(const SlotInfo& slot) {
        std::vector<std::string> ids;
        for (const auto& entry : slot.Content())
            ids.push_back(entry->ID());
        return ids;
    }

    // A description at 2x3 that lists references to these items.
    static std::shared_ptr<SlotInfo> Describe(const std::vector<std::string>& ids) {
        std::string content;
        for (const std::string& id : ids)
            content += "{type: ContentInfo, ID: " + id + "}, ";
        // Each ID leaves a trailing comma, and the lone colon after it adds no entry. Without IDs
        // the text is {:}, which reads as an empty list.
        return Read<SlotInfo>("{type: SlotInfo, coordinate: 2x3, content: {" + content + ":}}");
    }

    template <class C>
    static std::shared_ptr<const C> Item(std::string_view id) {
        return LevelContent::GetItem<C>(id);
    }
};

TEST_F(SlotInfos, ListBlocksChipsModifiersGeneratorsAndThenOtherKindsWhateverTheStoredOrder) {
    // The game's own kinds are listed too; the stand-ins keep their places among them.
    const std::vector<const Type*> standIns{&TypeOf<Stone>(), &TypeOf<Drop>(), &TypeOf<Berry>(),
                                            &TypeOf<Moss>(),  &TypeOf<Jam>(),  &TypeOf<Spout>()};
    std::vector<const Type*> listed;
    std::ranges::copy_if(SlotInfo::ContentBaseTypes(), std::back_inserter(listed),
                         [&](const Type* type) { return std::ranges::count(standIns, type) > 0; });
    EXPECT_THAT(listed, ElementsAreArray(standIns));

    // Each case pairs the stored IDs with the listed ones. In the case of five, the jam and the
    // moss share a base kind and keep their stored order, while the stone moves from the last
    // place to the first.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases{
        {{"drop", "stone"}, {"stone", "drop"}},
        // A slot holds one chip, and the later one wins.
        {{"drop", "berry"}, {"berry"}},
        // It holds several modifiers, also several of one item.
        {{"moss", "moss"}, {"moss", "moss"}},
        {{"pebble", "spout", "jam", "moss", "stone"}, {"stone", "jam", "moss", "spout", "pebble"}},
        // Nothing but slot contents of the catalogue.
        {{"ghost", "goal", "five", "drop"}, {"drop"}},
        {{}, {}},
    };
    for (const auto& [stored, listed] : cases) {
        const auto slot = Describe(stored);
        EXPECT_EQ(slot->coordinate, int2(2, 3));
        EXPECT_THAT(IDs(*slot), ElementsAreArray(listed));
        EXPECT_EQ(slot->HasContent(), !listed.empty());
        const auto current = slot->GetCurrentContent();
        // With both a block and a chip in the slot the block is current, as it is listed first.
        EXPECT_EQ(current ? current->ID() : "", listed.empty() ? "" : listed.front());

        // The copy has to match the listed entries, not the stored text, which may name replaced
        // or refused ones.
        const auto copy = Clone(*slot);
        EXPECT_EQ(copy->coordinate, int2(2, 3));
        EXPECT_THAT(IDs(*copy), ElementsAreArray(listed));
    }
}

TEST_F(SlotInfos, KeepOneEntryOfAUniqueKindAndEveryDistinctEntryOfTheOthers) {
    SlotInfo slot({1, 1});
    const auto moss = std::make_shared<ContentInfo>(Item<Moss>("moss"));
    const auto otherMoss = std::make_shared<ContentInfo>(Item<Moss>("moss"));
    slot.AddContent(moss);
    // The same object counts once however often it is added, while another object for the same
    // item is an entry of its own. Three calls give two entries.
    slot.AddContent(moss);
    slot.AddContent(otherMoss);
    slot.AddContent(Item<Drop>("drop"));
    // The berry has the base kind of the drop, and a slot keeps one entry of that kind, so the
    // drop goes.
    slot.AddContent(Item<Berry>("berry"));
    // The goal is no slot content and the last entry has no item at all. Neither gets into the
    // list.
    slot.AddContent(std::make_shared<ContentInfo>(Item<LevelContent>("goal")));
    slot.AddContent(std::make_shared<ContentInfo>());
    EXPECT_THAT(IDs(slot), ElementsAre("berry", "moss", "moss"));
    // The question is about base kinds: the berry answers for Drop, and no entry has Berry itself
    // as its base.
    EXPECT_TRUE(slot.HasBaseContent<Drop>());
    EXPECT_FALSE(slot.HasBaseContent<Berry>());
    // The jam is not in the slot, but it shares its base kind with the moss. HasContent asks for
    // the very item and therefore denies it.
    EXPECT_TRUE(slot.HasBaseContent(*Item<Jam>("jam")));
    EXPECT_FALSE(slot.HasBaseContent<Stone>());
    EXPECT_TRUE(slot.HasContent(*Item<Moss>("moss")));
    EXPECT_FALSE(slot.HasContent(*Item<Jam>("jam")));
    // Of two entries for one item, the one added first is given.
    EXPECT_EQ(slot.GetContent(*Item<Moss>("moss")), moss);
    EXPECT_EQ(slot.GetContent<Berry>()->ID(), "berry");
    EXPECT_EQ(slot.GetContent<Spout>(), nullptr);

    // Entries are told apart as objects.
    slot.RemoveContent(ContentInfo(Item<Moss>("moss")));
    // The temporary entry names the same item but is not an object of this slot, so nothing was
    // removed.
    EXPECT_THAT(IDs(slot), ElementsAre("berry", "moss", "moss"));
    slot.RemoveContent(*moss);
    EXPECT_EQ(slot.GetContent(*Item<Moss>("moss")), otherMoss);
    // The predicate picks the entries that go, so this removes the berry and leaves the moss.
    slot.RemoveContent([](const ContentInfo& info) { return info.ID() != "moss"; });
    EXPECT_THAT(IDs(slot), ElementsAre("moss"));
    EXPECT_FALSE(slot.HasBaseContent<Drop>());
    slot.RemoveContent(*otherMoss);
    EXPECT_FALSE(slot.HasContent());
    EXPECT_EQ(slot.GetCurrentContent(), nullptr);
}

TEST_F(SlotInfos, TellAndSetTheColourOfTheirCurrentEntryOnly) {
    const auto slot = Read<SlotInfo>(R"({type: SlotInfo, coordinate: 0x0, content: {
        {type: ContentInfo, ID: berry, info: {type: ItemColorInfo, t: 1, ID: 4}},
        {type: ContentInfo, ID: stone}}})");
    EXPECT_EQ(slot->GetCurrentColor(), ItemColorInfo::None);
    // The stone is current although the berry is stored first, and it has no colour to set. The
    // call changes nothing and does not reach through to the berry, which keeps 4.
    slot->SetCurrentColorID(2);
    EXPECT_EQ(slot->GetContent<Berry>()->GetVariable<ColoredVariable>()->info,
              ItemColorInfo::ByID(4));

    // Without the stone the berry becomes current, and its colour shows.
    slot->RemoveContent(*slot->GetContent<Stone>());
    EXPECT_EQ(slot->GetCurrentColor(), ItemColorInfo::ByID(4));
    slot->SetCurrentColorID(3);
    EXPECT_EQ(slot->GetCurrentColor(), ItemColorInfo::ByID(3));
    slot->SetCurrentColor(ItemColorInfo::Universal);
    EXPECT_EQ(Clone(*slot)->GetCurrentColor(), ItemColorInfo::Universal);

    SlotInfo empty;
    // Setting a colour on a slot without entries is ignored, and an entry that has no colour, such
    // as the moss, reads as None.
    empty.SetCurrentColorID(3);
    EXPECT_EQ(empty.GetCurrentColor(), ItemColorInfo::None);
    empty.AddContent(Item<Moss>("moss"));
    EXPECT_EQ(empty.GetCurrentColor(), ItemColorInfo::None);
}

} // namespace
} // namespace KMatchThree::BoardTesting
