#pragma once

#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/level_content.h"
#include "game/board/slot_content.h"
#include "game/board/slot_info.h"
#include "game/board/slot_module.h"
#include "game/gameplay/level_gameplay.h"
#include "game/gameplay/score.h"
#include "tests/support/board_game.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::ObstacleTesting {

// What a test puts into a cell of the level before the board is built: a catalogue content,
// with so many layers when it has them.
struct Placed {
    int2 cell;
    std::string id;
    int layers = 0;
};

// A chip replaces the cell's chip; a block or a slot modifier lies beside it.
inline void Place(Level& level, const std::vector<Placed>& contents) {
    for (const Placed& placed : contents) {
        const auto slot = std::ranges::find(level.slots, placed.cell, &SlotInfo::coordinate);
        if (slot == level.slots.end()) {
            ADD_FAILURE() << "no slot at " << placed.cell.ToString();
            continue;
        }
        auto design = std::make_shared<ContentInfo>(LevelContent::GetItem<LevelContent>(placed.id));
        if (placed.layers > 0)
            design->GetVariable<LayeredVariable>()->count = placed.layers;
        (*slot)->AddContent(design);
    }
}

// The board's contents of class T that lie in a slot.
template <class T>
std::vector<std::shared_ptr<T>> InSlots(const Field& field) {
    std::vector<std::shared_ptr<T>> found;
    for (auto& content : field.GetContext()->GetAll<T>().ToList())
        if (const SlotModule* const module = content->GetSlotModule(); module && module->HasSlot())
            found.push_back(std::move(content));
    return found;
}

// The cells of those contents, in the board's order.
template <class T>
std::vector<int2> CellsOf(const Field& field) {
    std::vector<int2> cells;
    for (const auto& content : InSlots<T>(field))
        cells.push_back(content->GetSlotModule()->Center());
    return cells;
}

} // namespace KMatchThree::ObstacleTesting
