#pragma once

#include "base/serialization/serializator.h"
#include "framework/spaces/space.h"
#include "game/board/color_bake.h"
#include "game/board/field.h"
#include "game/board/level.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/block.h"
#include "game/content/chip.h"
#include "game/gameplay/chip_physic.h"
#include "game/gameplay/level_gameplay.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace KMatchThree::ChipTesting {

// A gameplay without moves of its own.
struct Idle : LevelGameplay {
    // The chips keep the colours they draw for themselves.
    std::unique_ptr<ColorBake> GetColorBake() override { return nullptr; }
    Routine Matching() override { return {}; }
    bool IsThereAnyPotentialTurns() override { return true; }
    bool IsThereAnySolutions() override { return false; }
};

// A chip generator, which only marks where generators stand.
struct Spout : SlotContent {
    const Type& GetContentBaseType() const override { return TypeOf<Spout>(); }
    bool IsUniqueContent() const override { return true; }
};

// A running board drawn from rows of characters, the top row first: '.' an empty slot, 'c' a
// chip, 'b' a bomb, 'B' an obstacle block, 'H' a hole block, 'G' a generator, and ' ' a cell
// without a slot.
class ChipBoard : public FrameworkTest {
protected:
    ChipBoard();
    ~ChipBoard() override;

    // Builds the board as a level would, adds the physics and lets the turn loop play.
    // `adjust` may change the level before the board is built from it.
    void Build(const std::vector<std::string>& rows, const std::string& physic = "straight",
               const std::function<void(Level&)>& adjust = {});

    std::shared_ptr<Slot> At(int x, int y) const;
    std::shared_ptr<Chip> ChipAt(int x, int y) const;
    // A copy of the catalogue item, on the board and in the slot.
    template <class T>
    std::shared_ptr<T> Put(const std::string& id, int x, int y) {
        const auto copy = Clone(LevelContent::GetItem<T>(id));
        board->AddContent(copy);
        At(x, y)->AddContent(copy);
        return copy;
    }
    std::vector<std::shared_ptr<Chip>> AllChips() const;
    // Steps the board's core with the frame's delta until every chip rests at its slot's centre.
    // False when that takes longer than the limit.
    bool Settle(int limit = 600);
    // Ends every simulation, as the gravity task does.
    void StopAll();
    std::shared_ptr<Chip::SlotLocker> Locker() const;

    std::shared_ptr<Space> space;
    std::shared_ptr<Field> board;
    std::shared_ptr<ChipPhysic> physic;
};

} // namespace KMatchThree::ChipTesting
