#include "board_fixture.h"

#include "framework/routines/coroutine_core.h"
#include "game/board/slot_layers.h"
#include "game/gameplay/matching_pool.h"
#include "tests/support/empty_level.h"

namespace KMatchThree::BoardTesting {
namespace {

// The entries have no outer braces because SetCatalogue adds them. The IDs are what LevelOf looks
// up, and Wall, Corner and Grid are bodies that the constructor defines.
constexpr auto catalogue = R"(
    {type: Test.Rock, ID: rock, scoreReward: 30}, {type: Test.Gap, ID: gap},
    {type: Test.Gem, ID: gem, scoreReward: 10, destroyingDelay: 0.5},
    {type: Test.Crust, ID: crust, layer: 3, scoreReward: 50, layerScoreReward: 5},
    {type: Test.Play, ID: play}, {type: Test.Play, ID: drawn, slotRenderer: Grid}, {type: KMatchThree.Core.StraightChipPhysic, ID: fall}, {type: Test.Berry, ID: berry},
    {type: KMatchThree.Core.ItemColorPalette, ID: five,
     color: {"255.0.0.255", "0.255.0.255", "0.0.255.255", "255.255.0.255", "0.255.255.255"}}, {type: KMatchThree.Core.Gravitation, ID: gravity, arrowBody: Wall},
    {type: KMatchThree.Core.Walls, ID: walls, verticalWallBody: Wall, horizontalWallBody: Wall,
     cornerBody: Corner})";

template <class T, class... Parents>
void AddStandIn(std::string_view name) {
    // The prefix gives the type name that the catalogue uses: "Rock" is registered as "Test.Rock".
    GameModule().AddClass<T, Parents...>("Test." + std::string(name));
}

} // namespace

BoardFixture::BoardFixture() {
    FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
    // Stone, Drop and Moss, named as parents here, were registered by the BoardRecords
    // constructor, which has already run.
    AddStandIn<Rock, Stone, IDestroyable, IBlocking, INearHitDestroyable, ILineBreaker>("Rock");
    AddStandIn<Gap, Rock>("Gap");
    AddStandIn<Gem, Drop, IDestroyable, IPushable>("Gem");
    AddStandIn<Crust, Moss, ILayered>("Crust");
    AddStandIn<Play, LevelGameplay>("Play");
    // The base constructor has already set a list under the same data name, so this call has to
    // come after it and before the first lookup of an item.
    SetCatalogue(catalogue);
    // Each track maps times to values: Hide takes position.y from 0 to -1 in 0.25. Rise and Wink
    // address a track named Face, which matches the child that Blinker has below.
    AddFile("clips/board.yaml", "Hide: {tracks: {.: {position.y: {0: 0, 0.25: -1}}}}\n"
                                "Selected: {wrap: loop, tracks: {.: {position.x: {0: 0, 0.25: "
                                "1}}}}\n"
                                "Rise: {tracks: {Face: {position.y: {0: 0, 0.25: 1}}}}\n"
                                "Wink: {tracks: {Face: {position.x: {0: 0, 0.25: 1}}}}");
    // The clips of a ContentAnimator map the name it plays to a clip defined above, so Blinker's
    // Awake runs Rise.
    AddFile("bodies/board.yaml", "Wall: {SlotContentBody: {}}\nCorner: {SlotContentBody: {}}\n"
                                 "Plum: {SpaceObject: {}, ContentAnimator: {clips: {Hide: Hide, "
                                 "Selected: Selected}}}\nGrid: {SlotsBody: {}}\n"
                                 "Tinted: {SpaceObject: {}, SpriteRenderer: {}, "
                                 "SpriteColorRepaint: {}}\n"
                                 "Blinker: {SpaceObject: {}, ContentAnimator: {clips: {Awake: "
                                 "Rise, Blink: Wink, Flashing: Selected}}, children: {Face: {}}}");
    Launch();
    space = Space::Create<SpaceTesting::Orchard>();
    space->SetEnabled(true);
}

// Needs at least one row, since the width is the length of the first.
std::shared_ptr<Level> BoardFixture::LevelOf(const std::vector<std::string>& rows) const {
    const int height = static_cast<int>(rows.size());
    auto level = EmptyLevel("play", {static_cast<int>(rows.front().size()), height});
    const auto item = [](std::string_view id) {
        return std::static_pointer_cast<const SlotContent>(LevelContent::GetItem<SlotContent>(id));
    };
    for (int y = 0; y < height; ++y) {
        // Text runs from the top down but y grows upwards: with three rows, y = 0 reads rows[2]
        // and y = 2 reads rows[0].
        const std::string& row = rows[static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char cell = row[static_cast<std::size_t>(x)];
            // A space leaves the coordinate out of the level, while a character that no test below
            // knows still adds a slot, just without content.
            if (cell == ' ')
                continue;
            auto slot = std::make_shared<SlotInfo>(int2(x, y));
            if (cell == 'R')
                slot->AddContent(item("rock"));
            if (cell == 'H')
                slot->AddContent(item("gap"));
            if (cell == 'b')
                slot->AddContent(item("berry"));
            // A 'c' passes this test and the next, so its slot gets the gem first and then the
            // crust.
            if (cell == '.' || cell == 'c')
                slot->AddContent(item("gem"));
            if (cell == 'c')
                slot->AddContent(item("crust"));
            level->slots.push_back(std::move(slot));
        }
    }
    return level;
}

void BoardFixture::Build(const std::vector<std::string>& rows) {
    Build(LevelOf(rows));
}

void BoardFixture::Build(std::shared_ptr<Level> level) {
    field = Field::Create(std::move(level), space);
    space->AddItem(field);
    CoroutineCore core;
    // This local core only completes the build; later frames come from Step, which updates the
    // field's own coroutines.
    std::ignore =
        core.Run(field->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
    // A logged error fails the test but does not stop it, so the test body still runs on.
    for (const auto& error : TakeErrors())
        ADD_FAILURE() << error;
}

void BoardFixture::Step(int count) {
    for (int i = 0; i < count; ++i)
        field->coroutine.Update(CoroutineCore::Loop::Update);
}

std::shared_ptr<Slot> BoardFixture::At(int x, int y) const {
    // A cell without a slot gives null. ContentAt dereferences this result, so it may only be
    // asked about cells that have one.
    const auto found = field->GetSlots()->all.find({x, y});
    return found == field->GetSlots()->all.end() ? nullptr : found->second;
}

std::shared_ptr<HitContext> BoardFixture::HitOf(std::vector<int2> cells, HitReason reason) const {
    std::vector<std::shared_ptr<Slot>> group;
    group.reserve(cells.size());
    // The group keeps the order and length of the cells, with a null entry where there is no slot.
    for (const int2 cell : cells)
        group.push_back(At(cell.X(), cell.Y()));
    return std::make_shared<HitContext>(*field->GetContext(), group, reason);
}

std::shared_ptr<MatchingPool> BoardFixture::Pool() const {
    return MatchingPool::Get(*field->GetContext());
}

} // namespace KMatchThree::BoardTesting
