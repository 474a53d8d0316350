/*
 * Judges whether a board is ready for the next move and renders its state as text. IsSettled and
 * Report both walk the chips through ChipsOf, and Report ends with the rows that Grid builds, one
 * CellOf letter per slot. The functions keep no state of their own, so an answer holds for the
 * moment of the call and has to be asked for again once frames have run.
 */
#include "tools/play/board_watch.h"

#include "framework/pages/page.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/content/block.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/gameplay/gameplay_tasks.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/matching_pool.h"
#include "tools/levels/board_grid.h"

#include <fmt/format.h>

namespace KMatchThree::Play {
namespace {

char CellOf(const Slot& slot) {
    const auto content = slot.GetCurrentContent();
    // Crates are tested before the general Block, which would otherwise claim them as '#'. The
    // digit is counted up from '0', so a crate of 2 layers shows as '2'; this holds for 0 to 9
    // layers.
    if (const auto crate = std::dynamic_pointer_cast<SimpleBlock>(content))
        return static_cast<char>('0' + crate->Layer());
    if (std::dynamic_pointer_cast<Block>(content))
        return '#';
    const auto chip = slot.GetContent<Chip>();
    // No chip and a chip without a known colour both become -1, which fails the range check below
    // and falls through to '*' or '_'.
    const int colour = chip && chip->ColorInfo().IsKnown() ? chip->ColorInfo().ID : -1;
    using Letters = Levels::BoardGrid;
    // A bomb keeps the colour's index and only switches the alphabet, so the two letter tables
    // have to list the colours in the same order.
    if (colour >= 0 && colour < static_cast<int>(Letters::colours.size()))
        return (std::dynamic_pointer_cast<Bomb>(content)
                    ? Letters::bombs
                    : Letters::colours)[static_cast<std::size_t>(colour)];
    return content ? '*' : '_';
}

} // namespace

bool IsSettled(LevelGameplay& gameplay, const Field& field) {
    // An ended level counts as settled before any other test, so a caller that waits on this
    // function also stops when no further move will come.
    if (gameplay.IsLevelComplete() || gameplay.IsLevelFailed())
        return true;
    if (!gameplay.IsWaitingForPlayerTurn() || !gameplay.AllowExternalTasks() ||
        gameplay.GetNextTask())
        return false;
    // The flag stays up until the wait takes its next step, even after a move has ended it.
    const auto wait = std::dynamic_pointer_cast<WaitTask>(gameplay.GetCurrentTask());
    if (!wait || !wait->waitMove)
        return false;
    // A chip that has left the board for good, such as a collected ingredient, is not waited for.
    for (const auto& chip : ChipsOf(field))
        if (chip->GetSlotModule() && chip->GetSlotModule()->HasSlot() &&
            (chip->IsFalling() || chip->IsSimulating() || chip->LocalPosition() != Vector2() ||
             !chip->FallingPath().empty()))
            return false;
    return true;
}

std::vector<std::shared_ptr<Chip>> ChipsOf(const Field& field) {
    std::vector<std::shared_ptr<Chip>> chips;
    for (const auto& chip : field.GetContext()->GetAll<Chip>())
        chips.push_back(chip);
    return chips;
}

// Counts y down from Height() - 1, so on a board 2 high the first string holds y = 1 and the last
// y = 0.
std::vector<std::string> Grid(const Field& field) {
    std::vector<std::string> rows;
    const Level& level = field.GetLevel();
    const auto& slots = field.GetSlots()->all;
    for (int y = level.Height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < level.Width(); ++x) {
            const auto found = slots.find(int2(x, y));
            // The space goes in front of every letter but the first, so a row of 3 cells is 5
            // characters long with none trailing.
            row += (row.empty() ? "" : " ") +
                   std::string(1, found == slots.end() ? '.' : CellOf(*found->second));
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Report(LevelGameplay& gameplay, const Field& field) {
    const auto current = gameplay.GetCurrentTask();
    std::string report =
        "current task: " + (current ? current->ToString() : std::string("none")) + "\n";
    report += "queued tasks:";
    for (const auto& task : gameplay.InternalTasks())
        report += " " + task->ToString();
    report += fmt::format("\nexternal tasks: {}\nstate: {}\n", gameplay.ExternalTasks().size(),
                          static_cast<int>(gameplay.GetState()));
    // Without a pool in the context the line is left out of the report.
    if (const auto pool = MatchingPool::Get(*field.GetContext()))
        report += fmt::format("matching pool: {}, {}\n", pool->IsOpen() ? "open" : "closed",
                              pool->IsEmpty() ? "no tickets out" : "tickets out");
    report += "moving chips:";
    // Unlike IsSettled, this also lists chips that have no slot; they print as "(no slot)".
    for (const auto& chip : ChipsOf(field))
        if (chip->IsFalling() || chip->IsSimulating() || chip->LocalPosition() != Vector2()) {
            const auto* const module = chip->GetSlotModule();
            const auto home = module ? module->Slot() : nullptr;
            report += fmt::format(" {}{} at ({}, {}){}", chip->ID(),
                                  home ? home->coordinate.ToString() : std::string("(no slot)"),
                                  chip->LocalPosition().x, chip->LocalPosition().y,
                                  chip->IsFalling() ? " falling" : "");
        }
    report += fmt::format("\npage tokens: {}, pages animating: {}\n",
                          Page::HasActiveAnimations() ? "out" : "none",
                          Page::IsAnimating() ? "yes" : "no");
    for (const std::string& row : Grid(field))
        report += row + "\n";
    return report;
}

} // namespace KMatchThree::Play
