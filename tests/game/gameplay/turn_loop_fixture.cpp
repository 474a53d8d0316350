/*
 * Builds a small board with the scripted gameplay on it and drives its turn loop by hand. The
 * constructor registers the test classes and launches the game, Build makes the field and colours
 * its chips, and the step helpers then advance the field's coroutines while the clock stands still
 * until a test sets it.
 */
#include "turn_loop_fixture.h"

#include "framework/routines/coroutine_core.h"
#include "game/board/slot_layers.h"
#include "tests/support/empty_level.h"

#include <fmt/core.h>

namespace KMatchThree::GameplayTesting {

Routine Mode::Resolve() {
    // With no group left the pass ends before it takes a ticket, so it counts as one that
    // destroyed nothing.
    if (matches.empty())
        co_return;
    const std::vector<int> cells = matches.front();
    matches.pop_front();
    const auto ticket = MatchingPool::Get(*Context())->Use();
    // The ticket lives as long as this coroutine, past the last chip's removal. The loop yields at
    // least once, even when nothing holds the matching.
    do
        co_yield NextStep;
    while (holdMatching);
    for (const int x : cells)
        if (const auto content = GetSlots()->all.at({x, 0})->GetCurrentContent())
            content->HideAndKill();
}

int Mode::ColourAt(int x, int y) const {
    const auto content = GetSlots()->all.at({x, y})->GetCurrentContent();
    return content ? content->ColorInfo().ID : -1;
}

// The results are copied out because the pop destroys the front list. A run with no list left is
// still traced but yields nothing.
Routine Echo::React() {
    std::vector<Reactor::Result> results;
    if (!runs.empty()) {
        results = runs.front();
        runs.pop_front();
    }
    if (trace)
        trace->push_back(name);
    for (const Reactor::Result result : results)
        co_yield result;
}

TurnLoop::TurnLoop(std::string scene) {
    FrameworkModule().AddClass<SpaceTesting::Orchard, Space>("Test.Orchard");
    GameModule().AddClass<Mode, LevelGameplay>("Test.Mode");
    SetCatalogue("{type: KMatchThree.Core.SimpleChip, ID: bead},"
                 "{type: Test.Mode, ID: mode, body: Turns, hintDelay: 0}");
    AddFile("bodies/turns.yaml", R"(
SpaceCamera: {SpaceObject: {}, Camera: {}}
Turns: {SpaceObject: {}, ContentSound: {clips: {Shuffle: Shuffle, Failed: Failed}}}
Praise: {ObjectTag: {tag: Feedback}, WorldLabel: {}})");
    for (const char* const name : {"Shuffle", "Failed"})
        AddFile(fmt::format("Sounds/{}.ogg", name), "OggS");
    AddData("Sounds", "{items: {{type: Sound, ID: Shuffle, path: Shuffle},"
                      "{type: Sound, ID: Failed, path: Failed}}}");
    Launch(std::move(scene));
    space = Space::Create<SpaceTesting::Orchard>();
    space->SetEnabled(true);
}

// The subscriptions go first: their lambdas may capture locals of the test body, which are gone by
// now, and killing the field must not call them.
TurnLoop::~TurnLoop() {
    subscriptions.clear();
    if (field)
        field->Kill();
}

void TurnLoop::Build(const std::vector<std::vector<int>>& rows,
                     std::shared_ptr<ChipPhysic> physic) {
    // Rows are given from the top while y counts from the bottom. In a board of three rows, y = 0
    // reads rows[2] and y = 2 reads rows[0].
    const int height = static_cast<int>(rows.size());
    auto level = EmptyLevel("mode", {static_cast<int>(rows.front().size()), height});
    const auto bead =
        std::static_pointer_cast<const SlotContent>(LevelContent::GetItem<SlotContent>("bead"));
    for (int y = 0; y < height; ++y) {
        const auto& row = rows[static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            auto slot = std::make_shared<SlotInfo>(int2(x, y));
            if (row[static_cast<std::size_t>(x)] >= 0)
                slot->AddContent(bead);
            level->slots.push_back(std::move(slot));
        }
    }
    space->time->SetTime(1);
    field = Field::Create(std::move(level), space);
    space->AddItem(field);
    if (physic)
        field->AddContent(physic);
    CoroutineCore core;
    std::ignore =
        core.Run(field->BuildStage(), CoroutineOptions::Complete | CoroutineOptions::Immediate);
    mode = std::dynamic_pointer_cast<Mode>(field->Gameplay());
    ASSERT_TRUE(mode);
    // The colours come after the build, since the gameplay must exist to reach the slots and its
    // colour bake is null.
    for (int y = 0; y < height; ++y) {
        const auto& row = rows[static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x)
            if (const int colour = row[static_cast<std::size_t>(x)]; colour >= 0)
                mode->GetSlots()->all.at({x, y})->GetCurrentContent()->SetColorInfo(
                    ItemColorInfo::ByID(colour));
    }
    subscriptions.push_back(field->Events()->onStartTask.Subscribe(
        [this](LevelGameplayTask& task) { tasks.push_back(task.ToString()); }));
    for (const auto& error : TakeErrors())
        ADD_FAILURE() << error;
}

void TurnLoop::Step(int count) {
    for (int i = 0; i < count; ++i)
        field->coroutine.Update(CoroutineCore::Loop::Update);
}

bool TurnLoop::StepUntil(const std::function<bool()>& condition, int count) {
    // The condition is checked before each step and once more after the last, so one that already
    // holds costs no step.
    for (int i = 0; i < count; ++i) {
        if (condition())
            return true;
        Step();
    }
    return condition();
}

} // namespace KMatchThree::GameplayTesting
