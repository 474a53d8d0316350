#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace KMatchThree::inline Core {
class Level;
} // namespace KMatchThree::inline Core

namespace KMatchThree::Levels {

// A board written as rows of characters, one a cell, top row first. Blanks between cells are
// allowed and mean nothing:
//   R B G Y P O C W N A  a fruit chip of that colour (0 to 9: strawberry, blueberry, pear, lemon,
//                        grape, orange, cherries, watermelon, banana, pineapple)
//   r b g y p o c w n a  a bomb of that colour
//   ?                    a fruit chip whose colour the board draws
//   1 2 3                a crate with that many layers
//   H                    a hamper, which covers its cell, the one to its right and the two
//                        above them
//   _                    an empty slot
//   #                    an empty slot that a hamper covers; '_' may stand there too
//   .                    a cell without a slot
// Coats are written in rows of their own, of the same cells: a digit from 1 to 3 is a coat of
// honey with that many layers, and '.' or '_' is none. A coat lies on a slot.
struct BoardGrid {
    // Where the chip generators stand, which refill the board from above.
    enum class Generators {
        None,
        // Over every slot of the top row.
        TopRow,
        // Over every slot without a slot right above it, so that each column of the board that a
        // hole cuts in two is filled from its own top.
        ColumnTops,
    };

    static constexpr std::string_view colours = "RBGYPOCWNA";
    static constexpr std::string_view bombs = "rbgypocwna";

    // The colour ID of a chip's letter, or -1.
    static int ColourOf(char letter);
    // The cells of a row without the blanks between them.
    static std::string CellsOf(std::string_view row);

    // Gives the level the grid's size and a slot for every cell that has one, with its contents
    // from the shipped catalogue. Raises GridError for a grid that breaks the rules above.
    void Fill(Level& level) const;

    std::vector<std::string> rows;
    // None, or as many rows as the board.
    std::vector<std::string> coats;
    Generators generators = Generators::TopRow;
};

// A fault of a grid, at a row counted from 0 at the top of its rows; a fault of the coats says so.
struct GridError : std::runtime_error {
    GridError(int row, bool inCoats, const std::string& what)
        : std::runtime_error(what), row(row), inCoats(inCoats) {}

    int row;
    bool inCoats;
};

} // namespace KMatchThree::Levels
