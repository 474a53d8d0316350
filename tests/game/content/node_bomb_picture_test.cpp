/*
 * Draws node bombs on a five by five board of fruit, keeps pictures of them at work and checks
 * some of the results. The fixture launches a headless game with drawing on; Build fills the
 * board, Put swaps a fruit for a bomb and SetOff hits it. Frames of fixed length then carry the
 * nodes along between captures. One test compares pixel colours before and during the feeding, the
 * other looks at the cells emptied by the sparks.
 */
#include "../board/board_fixture.h"
#include "engine/image/image.h"
#include "game/board/hit_context.h"
#include "game/board/item_color_palette.h"
#include "game/content/chip.h"
#include "game/content/node_bomb.h"
#include "game/gameplay/chip_physic.h"
#include "game/gameplay/matching_pool.h"
#include "game/presentation/effect.h"
#include "tests/support/empty_level.h"
#include "tests/support/pictures.h"

namespace KMatchThree {
namespace {

using namespace BoardTesting;

// The digits of the boards below count through the five colours of the palette from 0, so 1 is the
// blue one that the coconut test measures.
constexpr auto catalogue = R"(
    {type: Test.Play, ID: play, slotRenderer: Slots, scoreEffect: ScoreEffect,
     slotHighlighter: SlotHighlighter},
    {type: KMatchThree.Core.ItemColorPalette, ID: fruit,
     color: {"245.48.60.255", "47.124.240.255", "134.210.50.255", "255.210.28.255",
             "160.68.224.255"}},
    {type: KMatchThree.Core.StraightChipPhysic, ID: straight},
    {type: KMatchThree.Core.SimpleChip, ID: berry, body: Fruit, scoreReward: 20,
     destroyingEffect: MatchPop},
    {type: KMatchThree.Core.ColorNodeBomb, ID: chocolate, body: Chocolate, nodeEffect: SparkNode},
    {type: KMatchThree.Core.NodeBomb, ID: coconut, body: Coconut, nodeEffect: FeedLineNode})";

// The shipped node bombs and their nodes on a board of five by five fruit, seen from above.
class NodeBombPictures : public BoardRecords {
protected:
    NodeBombPictures() : BoardRecords(Drawn()) {
        // The manifest, the classes and the catalogue are all in place before Launch; the
        // catalogue itself names Test.Play, which is registered just above it.
        platform->AddPackaged("manifest.txt", ShippedManifest(true));
        FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
        GameModule().AddClass<Play, LevelGameplay>("Test.Play");
        SetCatalogue(catalogue);
        Launch();
        space = Space::Create<SpaceTesting::Orchard>();
        space->SetEnabled(true);
    }

    // Row after row from the top, each a digit of a colour of the palette.
    void Build(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        auto level = EmptyLevel("play", {width, height});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                auto slot = std::make_shared<SlotInfo>(int2(x, y));
                slot->AddContent(
                    std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>("berry")));
                level->slots.push_back(std::move(slot));
            }
        field = Field::Create(std::move(level), space);
        space->AddItem(field);
        // The board gets a clone, and the fixture keeps it to repaint the fruit here and the bombs
        // in Put.
        palette = Clone(LevelContent::GetItem<ItemColorPalette>("fruit"));
        field->AddContent(palette);
        field->AddContent(Clone(LevelContent::GetItem<ChipPhysic>("straight")));
        CoroutineCore core;
        std::ignore =
            core.Run(field->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
        // Shifting by -1.75 * scale brings the board's point (1.75, 1.75) to the origin, the
        // middle of the picture. ColourAt repeats this scale and shift, so they have to change
        // together.
        field->Root()->SetLocalScale({scale, scale, 1});
        field->Root()->SetLocalPosition({-1.75f * scale, -1.75f * scale, 0});
        // The rows are written from the top but y grows upwards, so cell (x, y) reads row height -
        // 1 - y. With five rows, y = 0 reads the last one: "01203" gives cell (4, 0) the colour 3.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (const auto chip = At(x, y)->GetCurrentContent())
                    SlotContent::Repaint(
                        palette.get(), *chip,
                        ItemColorInfo::ByID(rows[static_cast<std::size_t>(height - 1 - y)][x] -
                                            '0'));
        field->Gameplay()->SetState(LevelGameplay::State::Playing);
        MatchingPool::Get(*field->GetContext())->Open();
        // Thirty frames of a thirtieth make one second for the new board to settle before a test
        // goes on.
        RunFrames(30, frame);
    }

    // A node bomb of the catalogue in place of the fruit there.
    std::shared_ptr<NodeBomb> Put(const std::string& id, int x, int y, int colour) {
        const auto slot = At(x, y);
        // The fruit goes first, so that the bomb enters a slot whose content has been killed.
        slot->GetCurrentContent()->HideAndKill();
        const auto bomb = Clone(LevelContent::GetItem<NodeBomb>(id));
        field->AddContent(bomb);
        slot->AddContent(bomb);
        // The zero local position leaves the bomb no offset of its own from where it is attached.
        bomb->SetLocalPosition({});
        SlotContent::Repaint(palette.get(), *bomb, ItemColorInfo::ByID(colour));
        return bomb;
    }

    void SetOff(const std::shared_ptr<NodeBomb>& bomb, int x, int y) {
        bomb->Hit(std::make_shared<HitContext>(*field->GetContext(), At(x, y), HitReason::Player));
    }

    std::shared_ptr<Slot> At(int x, int y) const { return field->GetSlots()->all.at({x, y}); }

    // The mean colour of the square of pixels around a point of the board.
    static Vector3 ColourAt(const Image& picture, Vector2 point, int half = 3) {
        // The space's camera sees 10 units over 600 pixels around the origin, with y down the
        // picture.
        const float x = (point.x - 1.75f) * scale;
        const float y = (point.y - 1.75f) * scale;
        // The board's point 1.75 becomes 0 here and then (0 + 5) / 10 * 600 = 300, the middle
        // column. The row is counted from 5 downwards, because picture rows grow down while y
        // grows up.
        const auto px = static_cast<int>((x + 5) / 10 * 600);
        const auto py = static_cast<int>((5 - y) / 10 * 600);
        Vector3 sum;
        int count = 0;
        // With half = 3 the square is 7 by 7, a mean over 49 pixels, so a single odd pixel weighs
        // little.
        for (int y = py - half; y <= py + half; ++y)
            for (int x = px - half; x <= px + half; ++x) {
                const Color32 pixel = picture.At(x, y);
                sum += Vector3(pixel.r, pixel.g, pixel.b);
                ++count;
            }
        return sum / static_cast<float>(count);
    }
    // How much bluer a point is in one picture than in the other.
    static float Bluer(const Image& picture, const Image& before, Vector2 point) {
        const Vector3 now = ColourAt(picture, point);
        const Vector3 was = ColourAt(before, point);
        // Blue minus red is compared, so a change that adds equally to both cancels out. A point
        // going from red 200, blue 100 to red 100, blue 180 gives 80 - (-100) = 180.
        return (now.z - now.x) - (was.z - was.x);
    }

    // This is static because the constructor calls it for the base class, before the fixture's own
    // members exist. ColourAt relies on the size of 600 by 600.
    static HeadlessOptions Drawn() {
        return {.width = 600, .height = 600, .draw = true, .packagedFolder = ShippedPackage()};
    }

    static constexpr float frame = 1.f / 30;
    static constexpr float scale = 2.4f;
    std::shared_ptr<SpaceTesting::Orchard> space;
    std::shared_ptr<Field> field;
    std::shared_ptr<ItemColorPalette> palette;
};

TEST_F(NodeBombPictures, ACoconutFeedsALineToEveryChipOfItsColour) {
    Build({"01234", "12301", "23012", "30120", "01203"});
    const auto coconut = Put("coconut", 2, 2, 0);
    RunFrames(10, frame);
    // Taken after the bomb has been placed and before it is hit, so that the later difference
    // comes from the blast and not from the bomb's arrival.
    const Image before = platform->Capture();
    KeepPicture(before, "nodes_coconut");
    // Mixed with a blueberry, it feeds the blueberries.
    const auto blueberry = std::make_shared<SimpleChip>();
    // This chip never enters the board; it only gives the coconut the colour to look for, and so
    // has to be handed over before the hit.
    blueberry->SetColorInfo(ItemColorInfo::ByID(1));
    coconut->PrepareMixWith(blueberry);
    SetOff(coconut, 2, 2);
    // It goes after a fifth of a second, and its lines grow by 3 to 9 units a second.
    RunFrames(9, frame);
    const Image feeding = platform->Capture();
    KeepPicture(feeding, "nodes_feed_line");
    // Near the bomb every line has come out in the blueberries' colour, on its way to its chip.
    int lit = 0;
    // These are the six cells with a 1 in the grid: the top row "01234" has it at x = 1, which is
    // cell (1, 4).
    for (const int2 cell :
         {int2(1, 4), int2(0, 3), int2(4, 3), int2(3, 2), int2(2, 1), int2(1, 0)}) {
        const Vector2 from = At(2, 2)->Position();
        const Vector2 way = At(cell.X(), cell.Y())->Position() - from;
        // The way is cut to a length of .45, so near and far chips are sampled at the same
        // distance from the bomb. None of the cells is the bomb's own, so the length is not zero.
        const Vector2 point = from + way * (.45f / std::sqrt(way.x * way.x + way.y * way.y));
        lit += Bluer(feeding, before, point) > 60 ? 1 : 0;
    }
    // One of the six points may miss its line, as the lines grow at different speeds.
    EXPECT_GE(lit, 5);
    RunFrames(40, frame);
    KeepPicture(platform->Capture(), "nodes_feed_after");
    EXPECT_FALSE(coconut->IsAlive());
}

TEST_F(NodeBombPictures, AChocolateSendsSparksOfItsColour) {
    Build({"01234", "12301", "23012", "30120", "01203"});
    // Unlike the coconut it needs no partner: its own colour, 2, picks the targets.
    const auto chocolate = Put("chocolate", 2, 2, 2);
    RunFrames(10, frame);
    KeepPicture(platform->Capture(), "nodes_chocolate");
    SetOff(chocolate, 2, 2);
    RunFrames(6, frame);
    // The pictures fall 8, 10, 12 and 14 frames after the hit, roughly .27 to .47 seconds.
    for (int shot = 0; shot < 4; ++shot) {
        RunFrames(2, frame);
        KeepPicture(platform->Capture(), "nodes_sparks_" + std::to_string(shot));
    }
    RunFrames(40, frame);
    KeepPicture(platform->Capture(), "nodes_sparks_after");
    EXPECT_FALSE(chocolate->IsAlive());
    // These are the cells with a 2 in the grid, such as (2, 4) in the top row "01234"; each has to
    // be empty once the sparks are done.
    for (const int2 cell : {int2(2, 4), int2(1, 3), int2(0, 2), int2(4, 2), int2(3, 1), int2(2, 0)})
        EXPECT_EQ(At(cell.X(), cell.Y())->GetCurrentContent(), nullptr)
            << cell.X() << ", " << cell.Y();
}

} // namespace
} // namespace KMatchThree
