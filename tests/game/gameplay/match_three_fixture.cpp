/*
 * Builds small boards of the swap mode from rows of letters, plays them with touches made by hand
 * and reads them back as rows. The constructor registers the test content and launches once; Build
 * then makes a board, killing the one before it, and Start sets it going. Press, Drag and Lift
 * raise events on the control that Build has connected to the mode, and time passes only through
 * the frame methods. Waiting is tracked by a counter that goes up whenever the field starts a wait
 * task.
 */
#include "match_three_fixture.h"

#include "framework/routines/coroutine_core.h"
#include "game/board/level.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/game_module.h"
#include "game/gameplay/gameplay_tasks.h"
#include "tests/support/empty_level.h"

namespace KMatchThree::SwapTesting {
namespace {

// The Test types are the classes registered in the constructor, and the body Lit comes from the
// file added there. The line bomb has no letter for Build to place it by, though Rows can show it.
constexpr auto catalogue = R"(
    {type: Test.Candy, ID: candy, storageElementFlags: 2, scoreReward: 10},
    {type: Test.Candy, ID: lit, storageElementFlags: 2, scoreReward: 10, body: Lit},
    {type: KMatchThree.Core.CoconutCandy, ID: coconut},
    {type: Test.Flare, ID: spark}, {type: Test.Flare, ID: pop}, {type: Test.Flare, ID: dud},
    {type: Test.Flare, ID: line}, {type: Test.Blend, ID: blend}, {type: Test.Stone, ID: stone},
    {type: KMatchThree.Core.Walls, ID: walls},
    {type: KMatchThree.Core.MatchThreeGameplay, ID: swap, hintDelay: 0})";

// The bombs of a board, by the letter that Build reads.
constexpr std::pair<char, std::string_view> bombs[] = {{'S', "spark"}, {'D', "pop"}, {'X', "dud"}};

} // namespace

// Only counts the call and ends in the same step, so an explosion of this bomb hits nothing and
// takes no time.
Routine Flare::Exploding() {
    ++explosions;
    co_return;
}

SwapBoard::SwapBoard() {
    // The classes are registered before the catalogue and the launch, since the catalogue refers
    // to them by these names.
    FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
    GameModule().AddClass<Candy, SimpleChip>("Test.Candy");
    GameModule().AddClass<Flare, BombChipBase, IColored>("Test.Flare");
    GameModule().AddClass<Blend, ChipMix>("Test.Blend");
    SetCatalogue(catalogue);
    AddFile("bodies/swap.yaml", "Lit: {SpaceObject: {}, ContentAnimator: {}}");
    Launch();
    space = Space::Create<SpaceTesting::Orchard>();
    space->SetEnabled(true);
    // The level run's score, which every board built here books its points in.
    score = std::make_shared<Score>();
    space->AddItem(score);
    control = std::make_shared<TouchControl>();
}

SwapBoard::~SwapBoard() {
    // The callback writes to this object, so it is cut off before the field is killed. The field
    // is null if no board was built.
    waitWatch.Cancel();
    if (field)
        field->Kill();
}

// Takes the top row first. A space leaves no slot, a digit is a plain chip of that colour, u a
// coconut, # a stone, and S, D and X are bombs; another character, such as a dot, makes an empty
// slot. There must be at least one row, and none shorter than the first.
void SwapBoard::Build(const std::vector<std::string>& rows) {
    if (field)
        field->Kill();
    stories.clear();
    waitWatch.Cancel();
    const int height = static_cast<int>(rows.size());
    auto level = EmptyLevel("swap", {static_cast<int>(rows.front().size()), height});
    const auto item = [](std::string_view id) {
        return std::static_pointer_cast<const SlotContent>(LevelContent::GetItem<SlotContent>(id));
    };
    // Turns y, counted from the bottom, into an index from the top: on three rows, y = 0 reads
    // rows[2].
    const auto cellAt = [&rows, height](int x, int y) {
        return rows[static_cast<std::size_t>(height - 1 - y)][static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < level->size.X(); ++x) {
            const char cell = cellAt(x, y);
            if (cell == ' ')
                continue;
            auto slot = std::make_shared<SlotInfo>(int2(x, y));
            // Only the kind of chip is set here; its colour follows once the live chip exists.
            if (std::isdigit(cell))
                slot->AddContent(item(plainChip));
            if (cell == 'u')
                slot->AddContent(item("coconut"));
            if (cell == '#')
                slot->AddContent(item("stone"));
            for (const auto& [letter, id] : bombs)
                if (cell == letter)
                    slot->AddContent(item(id));
            level->slots.push_back(std::move(slot));
        }

    // The last chance to change the level, as it is moved into the field right after this.
    if (design)
        design(*level);
    field = Field::Create(std::move(level), space);
    space->AddItem(field);
    CoroutineCore core;
    // Runs the building to its end here, without frames, because the lines below need the slots
    // and their content.
    std::ignore =
        core.Run(field->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
    // WorldOf computes with the same origin and scale, so touches land on the cells they are meant
    // for.
    Field::FieldTransform{origin, scale}.Apply(*field->Root());
    mode = std::dynamic_pointer_cast<MatchThreeGameplay>(field->Gameplay());
    ASSERT_TRUE(mode);
    const int width = field->GetLevel().size.X();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char cell = cellAt(x, y);
            // Blank cells are sorted out first, because At throws where there is no slot.
            const auto content = cell == ' ' ? nullptr : At(x, y)->GetCurrentContent();
            if (std::isdigit(cell))
                content->SetColorInfo(ItemColorInfo::ByID(cell - '0'));
            // Goes by the content and not the letter, so a bomb placed by the design gets colour 9
            // too, and the default activation unless its cell is marked S or D.
            if (const auto bomb = std::dynamic_pointer_cast<BombChipBase>(content)) {
                bomb->SetColorInfo(ItemColorInfo::ByID(9));
                bomb->activationType = cell == 'S'   ? BombActivationType::Swap
                                       : cell == 'D' ? BombActivationType::DoubleTap
                                                     : BombActivationType::Default;
            }
        }
    mode->SetupControl(*control);
    // Subscribed before Start, so the very first wait is counted. The counter is not reset between
    // boards; RunToWait compares it with its earlier value.
    waitWatch = field->Events()->onStartTask.Subscribe([this](LevelGameplayTask& task) {
        if (dynamic_cast<WaitTask*>(&task))
            ++waits;
    });
    // Errors collected while the board was being built fail the test here, where they arose.
    for (const auto& error : TakeErrors())
        ADD_FAILURE() << error;
}

void SwapBoard::Start() {
    field->Start();
    ASSERT_TRUE(Settle());
}

void SwapBoard::Frame(int count) {
    RunFrames(count);
}

// Waits for a new wait to begin; one that is already running does not count. Gives false if none
// starts within the given number of frames.
bool SwapBoard::RunToWait(int count) {
    const int before = waits;
    for (int i = 0; i < count && waits == before; ++i)
        Frame();
    return waits > before;
}

bool SwapBoard::Settle(int count) {
    // A wait that has just been ended still reads as one until the loop's next step.
    Frame();
    for (int i = 0; i < count; ++i) {
        // The mode can be waiting for the player while a swap is still under way, so both are
        // checked.
        if (mode->IsWaitingForPlayerTurn() && !mode->swapping)
            return true;
        Frame();
    }
    return mode->IsWaitingForPlayerTurn();
}

// Writes the board in the letters that Build reads, top row first, so the result can be compared
// with the rows a test passed in. Missing or dead content becomes a dot.
std::vector<std::string> SwapBoard::Rows() const {
    const Level& level = field->GetLevel();
    std::vector<std::string> rows;
    for (int y = level.size.Y() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < level.size.X(); ++x) {
            const auto found = mode->GetSlots()->all.find({x, y});
            if (found == mode->GetSlots()->all.end()) {
                row += ' ';
                continue;
            }
            const auto content = found->second->GetCurrentContent();
            if (!content || !content->IsAlive()) {
                row += '.';
            } else if (std::dynamic_pointer_cast<Candy>(content)) {
                row += static_cast<char>('0' + content->ColorInfo().ID);
            } else if (std::dynamic_pointer_cast<CoconutCandy>(content)) {
                row += 'u';
            } else if (content->ID() == "line") {
                // Asked before the general bomb branch, which would show this bomb as X.
                row += 'L';
            } else if (const auto bomb = std::dynamic_pointer_cast<BombChipBase>(content)) {
                row += content->ID() == "spark" ? 'S' : content->ID() == "pop" ? 'D' : 'X';
            } else {
                row += '#';
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<Slot> SwapBoard::At(int x, int y) const {
    return mode->GetSlots()->all.at({x, y});
}

// The half steps lead to the middle of the cell. The offset is added before scaling, so it is
// measured in the board's own units and not in those of the world.
Vector2 SwapBoard::WorldOf(int x, int y, Vector2 offset) {
    const Vector2 local = Vector2(x + .5f, y + .5f) * Slot::Offset + offset;
    return origin + local * scale;
}

// Watches all slots while the frames run and gives the first one the chip is added to, even if it
// moves on later. Null means that it entered no slot in that time.
int2 SwapBoard::DestinationOf(const std::shared_ptr<Chip>& chip, int frames) {
    int2 destination = int2::Null;
    std::vector<Subscription> watches;
    for (const auto& [coordinate, slot] : mode->GetSlots()->all)
        watches.push_back(slot->onAddContent.Subscribe(
            [&destination, &chip, at = coordinate](SlotContent& content) {
                if (&content == chip.get() && destination.IsNull())
                    destination = at;
            }));
    Frame(frames);
    return destination;
}

void SwapBoard::Press(Vector2 world, int finger) {
    // Starts from an empty story, so nothing of the finger's earlier touch is carried over.
    TouchStory& story = stories[finger] = {};
    story.fingerId = finger;
    story.beginTime = FrameTime::Now();
    story.beginWorldPosition = world;
    story.currentWorldPosition = world;
    control->onTouchBegin.Raise(story);
    control->onTouch.Raise(story);
}

void SwapBoard::Drag(Vector2 world, int finger) {
    TouchStory& story = stories[finger];
    // The step is worked out before the position is overwritten; the other way round it would
    // always be zero.
    story.deltaWorldPosition = world - story.currentWorldPosition;
    story.currentWorldPosition = world;
    control->onTouch.Raise(story);
}

void SwapBoard::Lift(int finger) {
    TouchStory& story = stories[finger];
    // The last position is reported once more before the end is raised, and the step of the last
    // drag still stands in the story.
    control->onTouch.Raise(story);
    story.endTime = FrameTime::Now();
    story.endWorldPosition = story.currentWorldPosition;
    control->onTouchEnd.Raise(story);
}

} // namespace KMatchThree::SwapTesting
