/*
 * This fixture turns rows of characters into a running board for tests of chips and blocks. The
 * constructor registers the test classes, catalogue and bodies and then launches the framework;
 * `Build` makes a level from the rows, creates the field, adds the chosen physics and steps the
 * build to its end. After that `At` and `ChipAt` look cells up, while `Settle` and `StopAll` start
 * and end the chips' simulations. `Build` has to come before these, since they all go through
 * `board`.
 */
#include "chip_board.h"

#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/game_module.h"
#include "tests/support/empty_level.h"
#include "tests/support/pictures.h"
#include "tests/support/space_fixture.h"

namespace KMatchThree::ChipTesting {
namespace {

// The IDs here are what `IdOf` returns and what tests pass to `Put` and `Build`. `bouncy` is the
// same class as `straight` with bouncing values added, so a test can change the behaviour by the
// ID alone.
constexpr auto catalogue = R"({items: {
    {type: Test.Idle, ID: idle}, {type: Test.Spout, ID: spout},
    {type: KMatchThree.Core.SimpleChip, ID: chip, scoreReward: 10},
    {type: KMatchThree.Core.BlockChip, ID: crate, scoreReward: 30},
    {type: KMatchThree.Core.SimpleBlock, ID: block, scoreReward: 20, layerScoreReward: 5},
    {type: KMatchThree.Core.SimpleBlock, ID: hole, blockingType: 1},
    {type: KMatchThree.Core.BigSimpleBlock, ID: big, scoreReward: 40},
    {type: KMatchThree.Core.LayoutBlock, ID: rail, slotRenderer: Rails},
    {type: KMatchThree.Core.Bomb, ID: bomb, scoreReward: 25,
     explosion: {type: KMatchThree.Core.ExplosionParameters, radius: 2, force: 3}},
    {type: KMatchThree.Core.StraightChipPhysic, ID: straight},
    {type: KMatchThree.Core.RealisticChipPhysic, ID: realistic},
    {type: KMatchThree.Core.StraightChipPhysic, ID: bouncy, bouncing: 1,
     landBouncing: {type: KMatchThree.Core.ExplosionParameters, radius: 2, force: 3}}}})";

// Case matters: 'B' is a block and 'b' a bomb. An empty result means a slot without content, which
// is how '.' works, and so does any other character not listed, apart from the space that `Build`
// skips beforehand.
std::string IdOf(char cell) {
    switch (cell) {
    case 'c': return "chip";
    case 'B': return "block";
    case 'H': return "hole";
    case 'G': return "spout";
    case 'b': return "bomb";
    default: return {};
    }
}

} // namespace

ChipBoard::ChipBoard() {
    RegisterGame();
    // The catalogue below refers to these classes by the names given here, so both places must
    // keep the same spelling.
    GameModule().AddClass<Idle, LevelGameplay>("Test.Idle");
    GameModule().AddClass<Spout, SlotContent>("Test.Spout").Mark(BaseContentOrderAttribute(5));
    FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
    AddData("LevelContent", catalogue);
    AddFile("bodies/chips.yaml",
            "Berry: {SpaceObject: {}}\nPlum: {SpaceObject: {}}\n"
            "Rails: {SlotsBody: {slotRenderer: Bed}, children: {Bed: {SlotRenderer: {}}}}");
    // A chip body that the pool keeps: a face in the colour's sprite, which grows in as it wakes,
    // swells while selected and shrinks away as the chip goes, an overlay above it, and an icon
    // that pushes move.
    AddFile("atlases/pips.png", PictureOf({"RGB"}, 4).EncodePng());
    // The page is one row of three letters at 4 pixels each, so the rectangles start at x 0, 4 and
    // 8.
    AddFile("atlases/pips.yaml", "textures: {Page: {file: atlases/pips.png}}\n"
                                 "sprites: {Red: {texture: Page, rect: [0, 0, 4, 4]},"
                                 " Green: {texture: Page, rect: [4, 0, 4, 4]},"
                                 " Blue: {texture: Page, rect: [8, 0, 4, 4]}}");
    // `PipGone` leaves the face with an alpha of 0. As the pool hands the same body out again,
    // `PipAwake` sets the alpha back to 1 at its first key; without that a reused chip would stay
    // invisible.
    AddFile(
        "clips/pips.yaml",
        "PipAwake: {tracks: {Face: {scale: {0: 0.5, 0.2: 1}, SpriteRenderer.color.a: {0: 1}}}}\n"
        "PipSelected: {wrap: loop, tracks: {Face: {scale: {0: 1, 0.3: 1.3, 0.6: 1}}}}\n"
        "PipGone: {tracks: {Face: {scale: {0: 1, 0.2: 0}, SpriteRenderer.color.a: "
        "{0: 1, 0.2: 0}}}}");
    AddFile("bodies/pips.yaml",
            "Pip:\n"
            "  SlotContentBody: {}\n"
            "  ContentAnimator: {clips: {Awake: PipAwake, Selected: PipSelected, "
            "Destroying: PipGone}}\n"
            "  children:\n"
            "    Face:\n"
            "      SpriteRenderer: {sprite: Red}\n"
            "      SetSpriteRepaint: {sprites: [{colorID: 0, sprite: Red}, "
            "{colorID: 1, sprite: Green}, {colorID: 2, sprite: Blue}]}\n"
            "    Overlay: {SpriteRenderer: {}, ContentOverlay: {}}\n"
            "    Icon: {}\n");
    Launch();
    // The board's clock reads the frame's delta.
    RunFrames(1);
    space = Space::Create<SpaceTesting::Orchard>();
}

ChipBoard::~ChipBoard() {
    // A test may end without having called `Build`, and then there is no board to kill.
    if (board)
        board->Kill();
}

void ChipBoard::Build(const std::vector<std::string>& rows, const std::string& physicID,
                      const std::function<void(Level&)>& adjust) {
    // The width is taken from the first row, so `rows` must not be empty and the rows should be
    // equally long.
    auto level = EmptyLevel(
        "idle", int2(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
            const char cell = rows[row][x];
            if (cell == ' ')
                continue;
            // Rows are written top first while y grows upwards, hence the flip: of three rows, row
            // 0 gets y 2 and row 2 gets y 0.
            auto slot =
                std::make_shared<SlotInfo>(int2(x, static_cast<int>(rows.size()) - 1 - row));
            if (const std::string id = IdOf(cell); !id.empty())
                slot->AddContent(
                    std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(id)));
            level->slots.push_back(slot);
        }
    // By now the slots are filled in but the field doesn't exist yet, so changes made here reach
    // the board as part of its design.
    if (adjust)
        adjust(*level);
    board = Field::Create(level, space);
    space->AddItem(board);
    // The physics comes first, so that every chip finds it.
    physic = Clone(LevelContent::GetItem<ChipPhysic>(physicID));
    board->AddContent(physic);
    // The build is a routine; stepping it in a loop completes it within this call, without running
    // frames.
    const Routine build = board->BuildStage();
    while (build.Step()) {
    }
    board->Gameplay()->SetState(LevelGameplay::State::Playing);
}

std::shared_ptr<Slot> ChipBoard::At(int x, int y) const {
    // `find` is used so that a cell without a slot, or one outside the board, gives null instead
    // of an exception.
    const auto found = board->GetSlots()->all.find(int2(x, y));
    return found == board->GetSlots()->all.end() ? nullptr : found->second;
}

std::shared_ptr<Chip> ChipBoard::ChipAt(int x, int y) const {
    const auto slot = At(x, y);
    return slot ? slot->GetContent<Chip>() : nullptr;
}

std::vector<std::shared_ptr<Chip>> ChipBoard::AllChips() const {
    std::vector<std::shared_ptr<Chip>> chips;
    // The result is a list of its own that shares ownership, so callers can walk it while the
    // board changes and the chips in it stay allocated.
    for (const auto& chip : board->GetContext()->GetAll<Chip>())
        chips.push_back(chip);
    return chips;
}

bool ChipBoard::Settle(int limit) {
    // Only the chips present now are started here, but every step below collects the list again,
    // so chips that appear later must come to rest too.
    for (const auto& chip : AllChips())
        chip->StartSimulation();
    for (int step = 0; step < limit; ++step) {
        board->ForceUpdate();
        bool still = true;
        // Standing still for a moment isn't enough: a chip must also be stable, sit at offset zero
        // in its slot and have no path left. A board without chips counts as settled after the
        // first step.
        for (const auto& chip : AllChips())
            still = still && !chip->IsFalling() && chip->IsStable() &&
                    chip->LocalPosition() == Vector2() && chip->FallingPath().empty();
        if (still)
            return true;
    }
    return false;
}

void ChipBoard::StopAll() {
    for (const auto& chip : AllChips())
        chip->StopSimulation();
    // One more update lets the board's core act on the stops before the test looks at the result.
    board->ForceUpdate();
}

std::shared_ptr<Chip::SlotLocker> ChipBoard::Locker() const {
    return board->GetContext()->GetArgument<Chip::SlotLocker>();
}

} // namespace KMatchThree::ChipTesting
