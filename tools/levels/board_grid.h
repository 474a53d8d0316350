#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KMatchThree::inline Core {
class ContentInfo;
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
//   I                    an acorn, which the player brings down into a basket
//   L                    a ladybird
//   V                    mould
//   _                    an empty slot
//   #                    an empty slot that a hamper covers; '_' may stand there too
//   .                    a cell without a slot
// The other grids are written in rows of their own, of the same cells, and '.' or '_' is nothing:
//   coats      a digit from 1 to 3: a coat of honey with that many layers, on a slot
//   jelly      a digit from 1 to 2: jelly of that many layers under the cell's chip, on a slot
//   baskets    'U': a basket, where acorns are collected, on a slot
//   specials   a special chip in place of the board's fruit, whose letter gives its colour and '?'
//              draws one: '-' a line bomb across, '|' one down, '*' an area bomb, '^' a jumping
//              bomb, '&' a chocolate; and without a colour, over a '?': 'j' a jumping jar and 'n'
//              a coconut
//   teleports  an uppercase letter is a teleport's entrance, the same letter in lowercase its
//              exit; both on slots
//   tags       a letter or digit: an unseen tag of that one word, by which a script finds the
//              slot, on a slot
//   walls      '|' a wall on the cell's left edge, '-' one on its bottom edge, 'L' both; each
//              between two slots
//   gravity    the side toward which fruit leaves the slot: 'v' down, '<' left, '>' right, '^'
//              up; '.' and '_' are down. With this grid the level gets a Gravitation extension
//              that lists every slot.
struct BoardGrid {
    // Where the chip generators stand, which refill the board.
    enum class Generators {
        None,
        // Over every slot of the top row.
        TopRow,
        // Where fruit enters each column or row as it falls: over every slot into which no
        // neighbour drops fruit, through no wall. So each column of the board that a hole or a
        // wall cuts in two is filled from its own top, and a row whose fruit falls sideways from
        // its upstream end.
        ColumnTops,
    };

    static constexpr std::string_view colours = "RBGYPOCWNA";
    static constexpr std::string_view bombs = "rbgypocwna";

    // The colour ID of a chip's letter, or -1.
    static int ColourOf(char letter);
    // The cells of a row without the blanks between them.
    static std::string CellsOf(std::string_view row);

    // Gives the level the grid's size and a slot for every cell that has one, with its contents
    // from the shipped catalogue, and adds the walls and the gravitation to its extensions. Raises
    // GridError for a grid that breaks the rules above, and for fruit that goes round in a loop or
    // never reaches a slot.
    void Fill(Level& level) const;

    std::vector<std::string> rows;
    // Each none, or as many rows as the board.
    std::vector<std::string> coats;
    std::vector<std::string> jelly;
    std::vector<std::string> baskets;
    std::vector<std::string> specials;
    std::vector<std::string> teleports;
    std::vector<std::string> tags;
    std::vector<std::string> walls;
    std::vector<std::string> gravity;
    Generators generators = Generators::TopRow;
    // The design of each generator; the catalogue's plain "Generator" when there is none.
    std::function<std::shared_ptr<ContentInfo>()> generator;
};

// A fault of a grid, at a row counted from 0 at the top of its rows, in the grid of that name
// ("coats", "jelly", ...) or in the board's, whose name is empty.
struct GridError : std::runtime_error {
    GridError(int row, std::string grid, const std::string& what)
        : std::runtime_error(what), row(row), grid(std::move(grid)) {}

    int row;
    std::string grid;
};

} // namespace KMatchThree::Levels
