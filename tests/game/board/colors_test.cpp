/*
 * Pins down how item colours compare, match and are stored, and how level colour settings turn a
 * palette into a map from logical colour numbers to palette indices. The fixture reads settings
 * from a text record and initializes them, after which the tests inspect their count and map.
 * Random settings draw from the shared main generator, so the order in which they are created and
 * the generator is seeded decides their result.
 */
#include "base/utilities/collection_traits.h"
#include "board_records.h"
#include "game/board/item_color_palette.h"
#include "game/board/level_color_settings.h"

#include <set>

namespace KMatchThree::BoardTesting {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr ItemColorInfo none = ItemColorInfo::None;
constexpr ItemColorInfo random = ItemColorInfo::Unknown;
constexpr ItemColorInfo universal = ItemColorInfo::Universal;
constexpr ItemColorInfo three = ItemColorInfo::ByID(3);
constexpr ItemColorInfo four = ItemColorInfo::ByID(4);

TEST(ItemColorInfo, EqualsByTypeAndByTheIDOfKnownColoursOnly) {
    struct Case {
        ItemColorInfo a;
        ItemColorInfo b;
        bool equal;
        bool match;
    };
    // Equality and matching are independent: none equals none without matching it, while universal
    // matches colour 7 without being equal to it. The IDs 5, 4 and 2 on kinds other than Known
    // must be ignored by both.
    const std::vector<Case> cases{
        {three, three, true, true},
        {three, four, false, false},
        {{ItemColor::None, 5}, none, true, false},
        {{ItemColor::Universal, 4}, universal, true, true},
        {{ItemColor::KnownRandom, 2}, random, true, false},
        {universal, ItemColorInfo::ByID(7), false, true},
        {universal, random, false, false},
        {three, none, false, false},
        {random, three, false, false},
    };
    // Both relations must be symmetric, so every row is checked in both directions.
    for (const auto& [a, b, equal, match] : cases) {
        EXPECT_EQ(a == b, equal) << a.ToString() << " " << b.ToString();
        EXPECT_EQ(b == a, equal) << a.ToString() << " " << b.ToString();
        EXPECT_EQ(a.IsMatchWith(b), match) << a.ToString() << " " << b.ToString();
        EXPECT_EQ(b.IsMatchWith(a), match) << a.ToString() << " " << b.ToString();
    }

    EXPECT_TRUE(three.IsMatchWith(3));
    EXPECT_FALSE(three.IsMatchWith(4));
    EXPECT_TRUE(universal.IsMatchWith(4));
    // Zero is a real colour ID, so an undecided colour must not pass for colour 0.
    EXPECT_FALSE(random.IsMatchWith(0));
    // Known and matchable are different sets: random is known but not matchable, universal is
    // matchable but not known, and only a colour with an ID is both.
    EXPECT_TRUE(random.IsKnown() && three.IsKnown());
    EXPECT_FALSE(universal.IsKnown() || none.IsKnown());
    EXPECT_TRUE(universal.IsMatchableColor() && three.IsMatchableColor());
    EXPECT_FALSE(random.IsMatchableColor() || none.IsMatchableColor());
    EXPECT_EQ(ItemColorInfo(), random);
    EXPECT_THAT(ItemColorInfo::IDs, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
}

class Colors : public BoardRecords {
protected:
    template <class T>
    static std::shared_ptr<T> Settings(const std::string& keys) {
        // The type name comes from T, so callers pass only the remaining keys of the record.
        auto settings = Read<T>("{type: " + TypeOf<T>().FullName() + ", " + keys + "}");
        // Count and the dictionary are examined only after this step, since reading alone supplies
        // just the fields of the record.
        settings->Initialize();
        return settings;
    }

    static std::vector<std::pair<int, int>> Map(const LevelColorSettings& settings) {
        // Plain pairs let a whole map be compared with a literal list or with the map of other
        // settings.
        return {settings.dictionary.begin(), settings.dictionary.end()};
    }
};

TEST_F(Colors, AreStoredWithTheirTypeAndTheIDOfAKnownColourOnly) {
    const std::vector<std::pair<ItemColorInfo, std::vector<std::string>>> cases{
        {three, {"type", "t", "ID"}},
        {{ItemColor::Universal, 4}, {"type", "t"}},
        {{ItemColor::None, 2}, {"type", "t"}},
        {random, {"type", "t"}},
    };
    for (const auto& [color, keys] : cases) {
        EXPECT_THAT(KeysOf(color), ElementsAreArray(keys)) << color.ToString();
        const auto copy = Clone(color);
        EXPECT_EQ(copy->type, color.type);
        // An ID that is not written cannot come back: universal with ID 4 returns as universal
        // with ID 0.
        EXPECT_EQ(copy->ID, color.type == ItemColor::Known ? color.ID : 0);
    }
    EXPECT_EQ(ValueOf(universal, "t"), "2");
    EXPECT_EQ(three.ToString(), "Known_3");
    EXPECT_EQ(universal.ToString(), "Universal");
    EXPECT_EQ(random.ToString(), "KnownRandom");
    EXPECT_EQ(none.ToString(), "None");

    EXPECT_EQ(*Read<ItemColorInfo>("{type: ItemColorInfo, ID: 6, t: 1}"), ItemColorInfo::ByID(6));
    // The type decides whether the ID is taken: with t 1 the 6 is kept, with t 2 it is dropped
    // even though the record holds it.
    EXPECT_EQ(Read<ItemColorInfo>("{type: ItemColorInfo, ID: 6, t: 2}")->ID, 0);
    // Without t the colour stays as a default-constructed one, which is random.
    EXPECT_EQ(*Read<ItemColorInfo>("{type: ItemColorInfo}"), random);
}

TEST_F(Colors, PalettesDrawWhiteForAColourTheyLack) {
    const auto five = LevelContent::GetItem<ItemColorPalette>("five");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->Get(1), Color(0, 1, 0));
    // The palette holds five colours, so 5 is the first index past its end. Index -1 matters as
    // well, because Convert returns it for a logical colour without a mapping.
    EXPECT_EQ(five->Get(5), Color::white);
    EXPECT_EQ(five->Get(-1), Color::white);
    EXPECT_EQ(Clone(*five)->colors, five->colors);
    EXPECT_EQ(&five->GetContentBaseType(), &TypeOf<ItemColorPalette>());
}

TEST_F(Colors, FixedAndPresetSettingsMapToThePaletteAsFarAsItReaches) {
    // Six colours are asked for but the palette has five, so the count drops to 5 and each number
    // maps to itself.
    const auto fixed = Settings<FixedSizeColorSettings>("palette: five, count: 6");
    EXPECT_EQ(fixed->Count(), 5);
    EXPECT_THAT(Map(*fixed), ElementsAre(std::pair(0, 0), std::pair(1, 1), std::pair(2, 2),
                                         std::pair(3, 3), std::pair(4, 4)));
    // Without a count key the default of 4 applies, although the palette could give eight.
    EXPECT_EQ(Settings<FixedSizeColorSettings>("palette: eight")->Count(), 4);

    const auto preset = Settings<PresetColorSettings>("palette: eight, IDs: {7, 2, 9}");
    EXPECT_EQ(preset->Count(), 3);
    // The position in the list is the logical colour and the entry is the palette index. Index 9
    // stays in the map although the palette ends at 7; it is drawn white instead of being
    // rejected.
    EXPECT_THAT(Map(*preset), ElementsAre(std::pair(0, 7), std::pair(1, 2), std::pair(2, 9)));
    EXPECT_EQ(preset->Convert(2), 9);
    EXPECT_EQ(preset->Convert(3), -1);
    EXPECT_EQ(preset->colorPalette->Get(preset->Convert(2)), Color::white);
    // The list counts, even where the palette lacks colours for it.
    const auto longer = Settings<PresetColorSettings>("palette: five, IDs: {4, 3, 2, 1, 0, 5}");
    EXPECT_EQ(longer->Count(), 6);
    // The map is cut by the number of entries, not by their values: six IDs against five colours
    // leave five pairs. Count and the size of the dictionary can therefore differ.
    EXPECT_EQ(longer->dictionary.size(), 5);

    // An unknown palette name leaves the pointer null, and the requested count of 3 falls to 0
    // instead of promising colours that cannot be mapped.
    const auto nowhere = Settings<FixedSizeColorSettings>("palette: nowhere, count: 3");
    EXPECT_EQ(nowhere->colorPalette, nullptr);
    EXPECT_EQ(nowhere->Count(), 0);
    EXPECT_TRUE(nowhere->dictionary.empty());
}

TEST_F(Colors, RandomSettingsChooseDistinctPaletteColoursFromTheMainGenerator) {
    // The map in which every colour stands for itself, kept to show below that a full random
    // choice is still shuffled.
    const std::vector<std::pair<int, int>> eight{{0, 0}, {1, 1}, {2, 2}, {3, 3},
                                                 {4, 4}, {5, 5}, {6, 6}, {7, 7}};
    // The main generator is shared state, so it is seeded here to make the draws of the settings
    // repeatable.
    KRandom::Main() = KRandom(9);
    const auto first = Settings<RandomColorSettings>("palette: eight");
    EXPECT_TRUE(first->IsDefault());
    EXPECT_EQ(first->Count(), 4);
    std::set<int> images;
    for (const auto& [logical, palette] : Map(*first)) {
        EXPECT_TRUE(palette >= 0 && palette < 8);
        images.insert(palette);
    }
    // Four logical colours with four different images: no palette colour is chosen twice.
    EXPECT_EQ(images.size(), 4);
    const auto map = Map(*first);
    EXPECT_THAT(ToList(map | std::views::keys), ElementsAre(0, 1, 2, 3));

    // Made without seeding again, so it continues the stream after the first settings and gets
    // another map. Seeding with 9 once more then reproduces the first.
    const auto second = Settings<RandomColorSettings>("palette: eight");
    KRandom::Main() = KRandom(9);
    EXPECT_EQ(Map(*Settings<RandomColorSettings>("palette: eight")), Map(*first));
    EXPECT_NE(Map(*second), Map(*first));

    // Twelve is limited to the eight colours of the palette.
    const auto all = Settings<RandomColorSettings>("palette: eight, count: 12");
    EXPECT_EQ(all->Count(), 8);
    EXPECT_NE(Map(*all), eight);
}

TEST_F(Colors, DrawOneOfTheirFirstColoursInOneDraw) {
    const auto preset = Settings<PresetColorSettings>("palette: eight, IDs: {6, 5, 4}");
    // Shortened after initialization, so that only 6 and 5 may still be drawn.
    preset->colorIDs.pop_back();
    KRandom random(77);
    // The twin starts in the same state and makes one Range call per round. Equal last values at
    // the end show that GetRandomColorID takes exactly one draw, which keeps later draws from
    // shifting.
    KRandom twin = random;
    std::set<int> drawn;
    for (int draw = 0; draw < 40; ++draw) {
        const int id = preset->GetRandomColorID(random);
        // The result is the palette index from the list, not the logical number: a draw of 0 gives
        // 6 and a draw of 1 gives 5.
        EXPECT_EQ(id, twin.Range(0, 1) == 0 ? 6 : 5);
        drawn.insert(id);
    }
    EXPECT_EQ(random.Last(), twin.Last());
    EXPECT_THAT(drawn, ElementsAre(5, 6));
}

TEST_F(Colors, SettingsStoreTheirPaletteOnlyWhenTheyHaveOne) {
    FixedSizeColorSettings fixed;
    EXPECT_THAT(KeysOf(fixed), ElementsAre("type", "count"));
    fixed.colorPalette = LevelContent::GetItem<ItemColorPalette>("five");
    fixed.count = 2;
    EXPECT_THAT(KeysOf(fixed), ElementsAre("type", "palette", "count"));
    // The palette is written as its ID, not as a nested record.
    EXPECT_EQ(ValueOf(fixed, "palette"), "five");
    EXPECT_THAT(KeysOf(PresetColorSettings()), ElementsAre("type", "IDs"));
    EXPECT_THAT(KeysOf(RandomColorSettings()), ElementsAre("type", "count"));

    const auto copy = Clone(fixed);
    // The pointers are equal, so the clone refers to the same palette and has no copy of its own.
    EXPECT_EQ(copy->colorPalette, fixed.colorPalette);
    EXPECT_EQ(copy->count, 2);
    const auto kept = Clone(fixed);
    Serializator::FromTextData(*kept, "{palette: \"\", count: 3}");
    EXPECT_EQ(kept->colorPalette, fixed.colorPalette);
    EXPECT_TRUE(Read<PresetColorSettings>("{type: KMatchThree.Core.PresetColorSettings}")
                    ->colorIDs.empty());
}

} // namespace
} // namespace KMatchThree::BoardTesting
