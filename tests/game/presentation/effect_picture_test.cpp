/*
 * Draws effects on a five by five board of fruit and judges them by the brightness of pixels.
 * Build turns rows of letters into a level, runs the building of the stage to its end and lets the
 * board settle. A test then captures the untouched board, emits its effects, runs a set number of
 * frames and captures again. Brightness maps a board point to pixels, so it relies on the scale
 * and shift that Build gives the board's root. The checks compare with the first capture, which
 * therefore has to come before the effects.
 */
#include "../board/board_fixture.h"
#include "engine/image/image.h"
#include "game/board/item_color_palette.h"
#include "game/board/slot_layers.h"
#include "game/presentation/effect.h"
#include "game/presentation/effect_providers.h"
#include "game/presentation/line_explosion.h"
#include "tests/support/empty_level.h"
#include "tests/support/pictures.h"

namespace KMatchThree {
namespace {

using namespace BoardTesting;

// The palette's colours follow the order of the fruit names below, because Build takes a name's
// index there as its colour ID: lemon is at 2 and gets the third colour. The body names must match
// the keys of the bodies below.
constexpr auto catalogue = R"(
    {type: Test.Play, ID: play, slotRenderer: Slots, scoreEffect: ScoreEffect,
     slotHighlighter: SlotHighlighter},
    {type: KMatchThree.Core.ItemColorPalette, ID: fruit,
     color: {"242.54.74.255", "255.154.31.255", "255.223.58.255", "143.220.60.255",
             "61.132.245.255"}},
    {type: Test.Berry, ID: strawberry, body: PictureStrawberry},
    {type: Test.Berry, ID: orange, body: PictureOrange},
    {type: Test.Berry, ID: lemon, body: PictureLemon},
    {type: Test.Berry, ID: pear, body: PicturePear},
    {type: Test.Berry, ID: blueberry, body: PictureBlueberry})";

constexpr auto fruitBodies = R"(
PictureStrawberry: {SpaceObject: {}, children: {Face: {SpriteRenderer: {sprite: Strawberry}}}}
PictureOrange: {SpaceObject: {}, children: {Face: {SpriteRenderer: {sprite: Orange}}}}
PictureLemon: {SpaceObject: {}, children: {Face: {SpriteRenderer: {sprite: Lemon}}}}
PicturePear: {SpaceObject: {}, children: {Face: {SpriteRenderer: {sprite: Pear}}}}
PictureBlueberry: {SpaceObject: {}, children: {Face: {SpriteRenderer: {sprite: Blueberry}}}})";

const std::array<std::string, 5> fruits{"strawberry", "orange", "lemon", "pear", "blueberry"};

// The shipped effect bodies on a board of five by five fruit, seen from straight above.
class EffectPictures : public BoardRecords {
protected:
    EffectPictures() : BoardRecords(Drawn()) {
        platform->AddPackaged("manifest.txt", ShippedManifest(true));
        FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
        GameModule().AddClass<Play, LevelGameplay>("Test.Play");
        SetCatalogue(catalogue);
        AddFile("bodies/picture.yaml", fruitBodies);
        Launch();
        space = Space::Create<SpaceTesting::Orchard>();
        space->SetEnabled(true);
    }

    // Row after row from the top, each a letter of a fruit: s, o, l, p, b.
    void Build(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        auto level = EmptyLevel("play", {static_cast<int>(rows.front().size()), height});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < level->size.X(); ++x) {
                // Rows are written from the top while y counts from the bottom: with five rows, y
                // = 0 reads rows[4]. The rows have to be as long as the first one, which sets the
                // width.
                const char letter = rows[static_cast<std::size_t>(height - 1 - y)][x];
                // The index in this string is also the index in the fruit names, so both must keep
                // one order: 'p' gives 3, the pear.
                const auto kind = static_cast<int>(std::string_view("solpb").find(letter));
                auto slot = std::make_shared<SlotInfo>(int2(x, y));
                slot->AddContent(std::static_pointer_cast<const SlotContent>(
                    LevelContent::GetItem<SlotContent>(fruits[static_cast<std::size_t>(kind)])));
                level->slots.push_back(std::move(slot));
            }
        // The level is moved away here, so its slots have to be complete by now.
        field = Field::Create(std::move(level), space);
        space->AddItem(field);
        field->AddContent(Clone(LevelContent::GetItem<ItemColorPalette>("fruit")));
        CoroutineCore core;
        std::ignore =
            core.Run(field->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
        // No screen area holds the board, so it is placed in the middle of the space's view, about
        // as large as on a phone.
        field->Root()->SetLocalScale({scale, scale, 1});
        // Five cells of 0.7 are 3.5 wide, so a shift by half of that puts the board's middle at
        // the origin. Scaled by 2.4 the board fills 8.4 of the 10 units in view.
        field->Root()->SetLocalPosition({-1.75f * scale, -1.75f * scale, 0});
        for (const auto& [cell, slot] : field->GetSlots()->all)
            if (const auto berry = std::dynamic_pointer_cast<Berry>(slot->GetCurrentContent()))
                berry->SetColorInfo(ItemColorInfo::ByID(
                    static_cast<int>(std::ranges::find(fruits, berry->ID()) - fruits.begin())));
        RunFrames(30, frame);
    }

    std::shared_ptr<Slot> At(int x, int y) const { return field->GetSlots()->all.at({x, y}); }

    // The mean brightness of the square of pixels around a point of the board.
    static float Brightness(const Image& picture, Vector2 point, int half = 12) {
        // The space's camera sees 10 units over 600 pixels around the origin, with y down the
        // picture.
        const float x = (point.x - 1.75f) * scale;
        const float y = (point.y - 1.75f) * scale;
        // The point (1.75, 1.75) lands on the origin and so on pixel (300, 300). One board unit is
        // 2.4 * 60 = 144 pixels, which makes a cell about 100 pixels wide.
        const auto px = static_cast<int>((x + 5) / 10 * 600);
        const auto py = static_cast<int>((5 - y) / 10 * 600);
        float sum = 0;
        int count = 0;
        for (int y = py - half; y <= py + half; ++y)
            for (int x = px - half; x <= px + half; ++x) {
                const Color32 pixel = picture.At(x, y);
                // The channels are added, not averaged, so brightness runs from 0 for black to 765
                // for white. The margins of 30, 20 and 3 in the tests are on that scale.
                sum += static_cast<float>(pixel.r + pixel.g + pixel.b);
                ++count;
            }
        return sum / static_cast<float>(count);
    }

    // Static, because its result is needed to construct the base class, before this object exists.
    static HeadlessOptions Drawn() {
        return {.width = 600, .height = 600, .draw = true, .packagedFolder = ShippedPackage()};
    }

    static constexpr float frame = 1.f / 30;
    static constexpr float scale = 2.4f;
    std::shared_ptr<SpaceTesting::Orchard> space;
    std::shared_ptr<Field> field;
};

TEST_F(EffectPictures, AMatchLightsUpItsCellsPopsAndRaisesItsPointsInItsColour) {
    Build({"blops", "psblo", "ssslp", "olpbs", "pbsol"});
    const Image before = platform->Capture();
    KeepPicture(before, "effects_board");

    // The highlight holds the matching pool while it flashes, so the pool has to be open before
    // Highlight is called.
    MatchingPool::Get(*field->GetContext())->Open();
    const std::vector<std::shared_ptr<Slot>> match{At(0, 2), At(1, 2), At(2, 2)};
    field->Highlight(match, At(1, 2));
    for (const auto& slot : match)
        Effect::Emit(
            *field, "MatchPop", slot->Position(),
            MakeEffectCallbacks(RepaintEffectLogicProvider::Callback(ItemColorInfo::ByID(0))));
    RunFrames(2, frame);
    KeepPicture(platform->Capture(), "effects_pop");
    At(1, 2)->GetCurrentContent()->ShowScoreEffect(30, ItemColorInfo::ByID(0));
    RunFrames(3, frame);
    const Image during = platform->Capture();
    KeepPicture(during, "effects_match");
    RunFrames(3, frame);
    const Image spread = platform->Capture();
    KeepPicture(spread, "effects_spread");

    // The light starts in the centre cell and spreads over the match; a cell away from it stays
    // as it was.
    const auto corner = [](const Slot& slot) { return slot.Position() + Vector2(0, -.28f); };
    // The sample lies 0.28 below the cell's centre and reaches 4 pixels, about 0.03, further. That
    // stays inside the 0.35 between the centre and the edge, so a neighbour's light is not
    // measured.
    const auto shines = [&](const Image& picture, const Slot& slot) {
        return Brightness(picture, corner(slot), 4) > Brightness(before, corner(slot), 4) + 30;
    };
    // Five frames after the highlight, at about 0.17 s, the light has reached the centre cell but
    // not its left neighbour; after eight, at about 0.27 s, it covers the three cells.
    EXPECT_TRUE(shines(during, *At(1, 2)));
    EXPECT_FALSE(shines(during, *At(0, 2)));
    for (const auto& slot : match)
        EXPECT_TRUE(shines(spread, *slot)) << slot->coordinate.X();
    EXPECT_NEAR(Brightness(spread, At(4, 0)->Position()), Brightness(before, At(4, 0)->Position()),
                3);

    // Two more seconds outlast the effects. The fruit was never hit, so the cell must look as it
    // did before.
    RunFrames(60, frame);
    const Image after = platform->Capture();
    KeepPicture(after, "effects_after");
    EXPECT_NEAR(Brightness(after, At(1, 2)->Position() + Vector2(.25f, -.25f), 4),
                Brightness(before, At(1, 2)->Position() + Vector2(.25f, -.25f), 4), 3);
    EXPECT_TRUE(field->GetContext()->GetAll<Effect>().ToList().empty());
}

TEST_F(EffectPictures, ALineBombSendsAWaveAlongEachOfItsLines) {
    Build({"blops", "psblo", "olslp", "olpbs", "pbsol"});
    const Image before = platform->Capture();
    auto lines = std::make_shared<LinedExplosionLogicProvider::Lines>();
    // The callback shares the list with the effect. The lines are added after Emit and are picked
    // up in the frames that follow.
    Effect::Emit(*field, "LineExplosion", At(2, 2)->Position(),
                 MakeEffectCallbacks(LinedExplosionLogicProvider::Callback(lines)));
    for (const Side side : {Side::Right, Side::Left, Side::Top, Side::Bottom}) {
        lines->push_back(std::make_shared<LinedExplosionLogicProvider::LineInfo>(side, 0));
        lines->back()->size = 2;
    }
    // The fronts are one cell out after 0.05 s, and two after 0.1 s.
    RunFrames(3, frame);
    const Image running = platform->Capture();
    KeepPicture(running, "effects_line");
    for (const int2 cell : {int2(3, 2), int2(1, 2), int2(2, 3), int2(2, 1)})
        EXPECT_GT(Brightness(running, At(cell.X(), cell.Y())->Position() + Vector2(0, -.28f), 4),
                  Brightness(before, At(cell.X(), cell.Y())->Position() + Vector2(0, -.28f), 4) +
                      20)
            << cell.X() << ", " << cell.Y();
    // The diagonal is left alone.
    EXPECT_NEAR(Brightness(running, At(3, 3)->Position()), Brightness(before, At(3, 3)->Position()),
                3);
    // The test still holds the list here, so the effect has to end because its waves are through,
    // not because the list was released.
    RunFrames(30, frame);
    EXPECT_TRUE(field->GetContext()->GetAll<Effect>().ToList().empty());
}

} // namespace
} // namespace KMatchThree
