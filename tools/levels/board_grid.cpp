/*
 * Builds a level from grids of characters: one for the board, and others of the same size laid
 * over it. Fill works out walls, falling, hampers and teleports from the grids, then makes a slot
 * for each board cell that is not a gap. Rows are written from the top while y counts upward, and
 * Cells converts between the two for reading and for error positions. Flow needs the grids alone,
 * so it can help to place generators before the slots exist; afterwards it serves to check the
 * finished level.
 */
#include "tools/levels/board_grid.h"

#include "base/utilities/extensions_other.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/level.h"
#include "game/board/level_content.h"
#include "game/board/slot_info.h"
#include "game/content/chip_generator.h"
#include "game/content/slot_modifier.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace KMatchThree::Levels {
namespace {

// The catalogue's items that a grid names.
constexpr std::string_view fruitID = "Fruit";
constexpr std::string_view bombID = "Bomb";
constexpr std::string_view crateID = "Crate";
constexpr std::string_view hamperID = "Hamper";
constexpr std::string_view generatorID = "Generator";
constexpr std::string_view honeyID = "Honey";
constexpr std::string_view jellyID = "Jelly";
constexpr std::string_view basketID = "Basket";
constexpr std::string_view teleportID = "Teleport";
constexpr std::string_view tagID = "SlotTag";
// This item and the next go into the level's extensions, once for the whole board, and not into a
// slot.
constexpr std::string_view wallsID = "Walls";
constexpr std::string_view gravitationID = "Gravitation";

// The pieces of the board's own letters, beside fruit, bombs and blocks.
constexpr std::pair<char, std::string_view> pieces[] = {
    {'I', "Acorn"}, {'L', "Ladybird"}, {'V', "Mould"}};
// The special chips of the specials' grid, which take the colour of the fruit under them.
constexpr std::pair<char, std::string_view> colouredSpecials[] = {
    {'-', "LineAcross"}, {'|', "LineDown"}, {'*', "Bomb"}, {'^', "Jump"}, {'&', "Chocolate"}};
// And those without a colour, which stand over a '?'.
constexpr std::pair<char, std::string_view> colourlessSpecials[] = {
    {'j', "JumpJar"}, {'n', "Coconut"}, {'k', "ChocolateBomb"}};
// The sides of the gravity grid, toward which fruit leaves its slot.
constexpr std::pair<char, Side> fallingSides[] = {{'v', Side::Bottom}, {'.', Side::Bottom},
                                                  {'_', Side::Bottom}, {'<', Side::Left},
                                                  {'>', Side::Right},  {'^', Side::Top}};

template <std::size_t N>
std::string_view Find(const std::pair<char, std::string_view> (&table)[N], char key) {
    for (const auto& [each, id] : table)
        if (each == key)
            return id;
    // No id in the tables is empty, so callers take an empty view to mean that the key is missing.
    return {};
}

std::shared_ptr<ContentInfo> Design(std::string_view id) {
    const auto item = LevelContent::GetItem<LevelContent>(id);
    // Thrown without a position, as none is known here. Fill catches it and adds a row.
    if (!item)
        throw std::runtime_error(fmt::format("The catalogue has no item '{}'", id));
    auto design = std::make_shared<ContentInfo>(item);
    // Made now, as reading the level makes them, so that the level writes the same after a read.
    design->Variables();
    return design;
}

template <class V>
V& VariableOf(ContentInfo& design) {
    // An item may exist and still lack this kind of variable. Throwing then keeps a colour, count
    // or tag from being lost without notice.
    if (const auto found = design.GetVariable<V>())
        return *found;
    throw std::runtime_error(fmt::format("The catalogue's '{}' takes no such design", design.ID()));
}

std::shared_ptr<ContentInfo> Coloured(std::string_view id, int colour) {
    auto design = Design(id);
    VariableOf<ColoredVariable>(*design).info = ItemColorInfo::ByID(colour);
    return design;
}

std::shared_ptr<ContentInfo> Layered(std::string_view id, int layers) {
    auto design = Design(id);
    VariableOf<LayeredVariable>(*design).count = layers;
    return design;
}

// The cells of the rows, each at (x, y) with y upward, checked to be of one width.
class Cells {
public:
    Cells(const std::vector<std::string>& rows, std::string grid) : grid(std::move(grid)) {
        if (rows.empty())
            throw GridError(0, this->grid, "A grid needs a row");
        // Spaces are dropped first, so widths are compared in cells: "R G B" and "RGB" both have
        // three.
        for (const std::string& row : rows)
            cells.push_back(BoardGrid::CellsOf(row));
        for (std::size_t row = 0; row < cells.size(); ++row)
            if (cells[row].size() != cells.front().size())
                throw GridError(static_cast<int>(row), grid,
                                fmt::format("The row has {} cells where the first has {}",
                                            cells[row].size(), cells.front().size()));
    }

    int Width() const { return static_cast<int>(cells.front().size()); }
    int Height() const { return static_cast<int>(cells.size()); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    char At(int x, int y) const {
        // With 9 rows, y = 8 reads row 0, the top one, and y = 0 reads row 8. The caller must keep
        // x and y in range, by Contains or by the bounds of its loop.
        return cells[static_cast<std::size_t>(Height() - 1 - y)][static_cast<std::size_t>(x)];
    }
    [[noreturn]] void Fail(int y, const std::string& what) const {
        throw GridError(Height() - 1 - y, grid, what);
    }
    const std::string& Name() const { return grid; }

private:
    std::string grid;
    std::vector<std::string> cells;
};

bool IsSlot(char cell) {
    // A '_' or '#' is a slot too, one to which the board itself adds no content. The dot alone is
    // a gap.
    return cell != '.';
}

bool IsBlank(char cell) {
    return cell == '.' || cell == '_';
}

// A grid over the board, of its size, or none when it has no rows.
std::optional<Cells> Over(const Cells& board, const std::vector<std::string>& rows,
                          const std::string& name) {
    if (rows.empty())
        return std::nullopt;
    Cells grid(rows, name);
    if (grid.Height() != board.Height())
        throw GridError(0, name,
                        fmt::format("The {} have another number of rows than the board", name));
    if (grid.Width() != board.Width())
        grid.Fail(grid.Height() - 1, fmt::format("The {} have another width than the board", name));
    return grid;
}

// The cell of a grid over the board, which must be blank where the board has no slot.
char OnSlot(const Cells& grid, const Cells& board, int x, int y) {
    const char cell = grid.At(x, y);
    if (!IsBlank(cell) && !IsSlot(board.At(x, y)))
        grid.Fail(y, fmt::format("The {} in column {} lie on no slot", grid.Name(), x + 1));
    return cell;
}

// The exit of every teleport's entrance, each found once.
std::map<std::pair<int, int>, int2> TeleportExits(const Cells& teleports, const Cells& board) {
    // Capitals are entrances and small letters exits. They are kept apart and paired after the
    // scan, so it does not matter which of the two the grid shows first.
    std::map<char, std::pair<int, int>> entrances;
    std::map<char, std::pair<int, int>> exits;
    for (int y = teleports.Height() - 1; y >= 0; --y)
        for (int x = 0; x < teleports.Width(); ++x) {
            const char cell = OnSlot(teleports, board, x, y);
            if (IsBlank(cell))
                continue;
            const bool entrance = cell >= 'A' && cell <= 'Z';
            if (!entrance && (cell < 'a' || cell > 'z'))
                teleports.Fail(y, fmt::format("A teleport is a letter, not '{}'", cell));
            if (!(entrance ? entrances : exits).emplace(cell, std::pair{x, y}).second)
                teleports.Fail(
                    y, fmt::format("A second {} '{}'", entrance ? "entrance" : "exit", cell));
        }
    std::map<std::pair<int, int>, int2> found;
    for (const auto& [letter, cell] : entrances) {
        const auto exit = exits.find(static_cast<char>(letter - 'A' + 'a'));
        if (exit == exits.end())
            teleports.Fail(cell.second, fmt::format("The teleport '{}' has no exit '{}'", letter,
                                                    static_cast<char>(letter - 'A' + 'a')));
        found.emplace(cell, int2(exit->second.first, exit->second.second));
        // Paired exits are removed, so whatever remains has no entrance. With 'A', 'a' and 'b' on
        // the grid, 'b' is left over and refused below.
        exits.erase(exit);
    }
    if (!exits.empty())
        teleports.Fail(exits.begin()->second.second,
                       fmt::format("The exit '{}' has no teleport '{}'", exits.begin()->first,
                                   static_cast<char>(exits.begin()->first - 'a' + 'A')));
    return found;
}

// The cells that the hampers cover, each with the hamper's own cell.
std::map<std::pair<int, int>, std::pair<int, int>> HamperCovers(const Cells& board) {
    std::map<std::pair<int, int>, std::pair<int, int>> covered;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            if (board.At(x, y) != 'H')
                continue;
            // The 'H' stands at the bottom left of a square of two by two: one at (3, 4) covers
            // (4, 4), (3, 5) and (4, 5). As rows, that is "##" above "H#".
            for (const auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
                const int cx = x + dx;
                const int cy = y + dy;
                if (!board.Contains(cx, cy))
                    board.Fail(
                        y, fmt::format("The hamper in column {} reaches past the board", x + 1));
                const char cell = board.At(cx, cy);
                // Both characters make a slot without content of its own, so nothing from the
                // board ends up under the hamper. A '#' also claims to be covered, which Fill
                // checks against this map.
                if (cell != '_' && cell != '#')
                    board.Fail(cy, fmt::format("Column {} lies under a hamper and must be '_' or "
                                               "'#', not '{}'",
                                               cx + 1, cell));
                // Hampers at (0, 1) and (1, 0) both cover (1, 1), though neither stands on the
                // other, so the test above would let them through.
                if (!covered.emplace(std::pair{cx, cy}, std::pair{x, y}).second)
                    board.Fail(cy, fmt::format("Two hampers cover column {}", cx + 1));
            }
        }
    return covered;
}

// The walls of the walls' grid in its order, top row first, each between two slots.
std::vector<std::pair<int2, OrientationLine>> WallsOf(const std::optional<Cells>& walls,
                                                      const Cells& board) {
    std::vector<std::pair<int2, OrientationLine>> found;
    if (!walls)
        return found;
    for (int y = walls->Height() - 1; y >= 0; --y)
        for (int x = 0; x < walls->Width(); ++x) {
            const char cell = OnSlot(*walls, board, x, y);
            if (IsBlank(cell))
                continue;
            if (cell != '|' && cell != '-' && cell != 'L')
                walls->Fail(y, fmt::format("A wall is '|', '-' or 'L', not '{}'", cell));
            // '|' is the left edge of the cell, '-' its lower edge, and 'L' passes both tests.
            const bool left = cell != '-';
            const bool below = cell != '|';
            // OnSlot has already made sure of this cell, so what remains is the one across the
            // wall. That one may be off the board, so Contains has to come before At.
            if (left && (!board.Contains(x - 1, y) || !IsSlot(board.At(x - 1, y))))
                walls->Fail(y, fmt::format("The wall on the left of column {} has no slot "
                                           "beyond it",
                                           x + 1));
            if (below && (!board.Contains(x, y - 1) || !IsSlot(board.At(x, y - 1))))
                walls->Fail(y,
                            fmt::format("The wall under column {} has no slot beyond it", x + 1));
            // The flags name the movement that a wall stops: the upright line on the left stops
            // sideways movement and is therefore Horizontal. Walled asks in the same terms.
            OrientationLine flags{};
            if (left)
                flags |= OrientationLine::Horizontal;
            if (below)
                flags |= OrientationLine::Vertical;
            found.emplace_back(int2(x, y), flags);
        }
    return found;
}

// How fruit moves over the board: the side toward which each slot lets it go, and the walls that
// stop it on the way.
class Flow {
public:
    Flow(const Cells& board, const std::optional<Cells>& gravity,
         const std::vector<std::pair<int2, OrientationLine>>& walls) {
        for (const auto& [cell, flags] : walls)
            this->walls[cell] = flags;
        for (int y = 0; y < board.Height(); ++y)
            for (int x = 0; x < board.Width(); ++x) {
                // Gaps get no entry in `sides`, so a lookup there doubles as the test for a slot.
                if (!IsSlot(board.At(x, y)))
                    continue;
                // Without a gravity grid the dot stands in and means down, as a blank does in a
                // grid that is given. The dot is in the table, so the failure below, which uses
                // `gravity`, cannot happen when there is no grid.
                const char cell = gravity ? OnSlot(*gravity, board, x, y) : '.';
                const auto side =
                    std::ranges::find(fallingSides, cell, &std::pair<char, Side>::first);
                if (side == std::ranges::end(fallingSides))
                    gravity->Fail(y,
                                  fmt::format("Fruit falls 'v', '<', '>' or '^', not '{}'", cell));
                sides[int2(x, y)] = side->second;
            }
    }

    Side SideOf(int2 cell) const { return sides.at(cell); }

    // The slot into which the cell's fruit falls, or none.
    std::optional<int2> Target(int2 cell) const {
        const Side side = SideOf(cell);
        const int2 next = cell + side;
        // The board's edge, a gap and a wall each end the fall. Fruit at (2, 5) that falls to the
        // bottom has (2, 4) as its next cell.
        if (!sides.contains(next) || Walled(cell, side))
            return std::nullopt;
        return next;
    }

    // Whether a neighbour drops its fruit into the cell.
    bool IsFed(int2 cell) const {
        // Looks at the neighbours on the straight sides and not just above, since gravity can
        // bring fruit in sideways or from below. Teleports do not count as feeding here.
        return std::ranges::any_of(Sides::straight, [&](Side side) {
            const int2 near = cell + side;
            return sides.contains(near) && Target(near) == cell;
        });
    }

private:
    bool Walled(int2 cell, Side side) const {
        // A wall is kept at the cell on the right of its edge or above it.
        const bool beyond = side == Side::Right || side == Side::Top;
        // Moving right from (2, 5) and moving left from (3, 5) both read the entry of (3, 5), so
        // one wall stops both ways. Falling from (2, 5) reads the entry of (2, 5) itself.
        const int2 at = beyond ? cell + side : cell;
        const OrientationLine across = side == Side::Left || side == Side::Right
                                           ? OrientationLine::Horizontal
                                           : OrientationLine::Vertical;
        const auto wall = walls.find(at);
        return wall != walls.end() && OverlapFlag(wall->second, across);
    }

    std::unordered_map<int2, Side> sides;
    std::unordered_map<int2, OrientationLine> walls;
};

bool HasGenerator(const Cells& board, const Flow& flow, BoardGrid::Generators generators, int x,
                  int y) {
    switch (generators) {
    case BoardGrid::Generators::None: return false;
    // Goes by the row alone, whatever the gravity and the gaps are.
    case BoardGrid::Generators::TopRow: return y == board.Height() - 1;
    // A slot beneath a gap or a wall is not fed from above, so it can get a generator too, and one
    // column may hold several.
    case BoardGrid::Generators::ColumnTops: return !flow.IsFed(int2(x, y));
    }
    return false;
}

// Fruit that went round in a loop would never come to rest, and a slot that no fruit reaches
// would stay empty for good. `grid` names the cells in the message: the gravity's or the board's.
void CheckFlow(const Level& level, const Flow& flow, const Cells& grid,
               const std::map<std::pair<int, int>, int2>& exits, bool generated) {
    for (const auto& slot : level.slots) {
        // The set starts anew for each slot, so paths that merge are not taken for a loop. A '>'
        // at (0, 0) beside a '<' at (1, 0) leads back to (0, 0), whose second insert fails.
        std::unordered_set<int2> passed;
        for (std::optional<int2> cell = slot->coordinate; cell; cell = flow.Target(*cell))
            if (!passed.insert(*cell).second)
                grid.Fail(cell->Y(), fmt::format("The fruit of column {} goes round in a loop",
                                                 cell->X() + 1));
    }
    // With other placings of generators, slots without a supply are allowed and loops alone are
    // refused.
    if (!generated)
        return;
    std::unordered_set<int2> reached;
    std::vector<int2> open;
    const auto reach = [&](int2 cell) {
        // A cell is listed on its first visit only, so the search ends even where paths meet or
        // teleports lead in a circle.
        if (reached.insert(cell).second)
            open.push_back(cell);
    };
    for (const auto& slot : level.slots)
        if (std::ranges::any_of(slot->Content(), [](const auto& content) {
                // Goes by the type of the catalogue's item and not by its id, so a generator from
                // the caller's own function can count as well.
                return std::dynamic_pointer_cast<const ChipGenerator>(content->Reference()) !=
                       nullptr;
            }))
            reach(slot->coordinate);
    while (!open.empty()) {
        const int2 cell = open.back();
        open.pop_back();
        if (const auto next = flow.Target(cell))
            reach(*next);
        if (const auto exit = exits.find({cell.X(), cell.Y()}); exit != exits.end())
            reach(exit->second);
    }
    // Fill puts no generator at a teleport's exit, so a closed circle shows up here. With 'a' at
    // the top of a plain column and 'A' at its foot, the column has no generator, and none of its
    // slots is reached.
    for (const auto& slot : level.slots)
        if (!reached.contains(slot->coordinate))
            grid.Fail(slot->coordinate.Y(), fmt::format("No fruit reaches the slot in column {}",
                                                        slot->coordinate.X() + 1));
}

// The special chip of the specials' grid in place of the board's fruit.
void AddSpecial(SlotInfo& slot, const Cells& specials, const Cells& board, int x, int y) {
    const char special = specials.At(x, y);
    const char cell = board.At(x, y);
    if (const std::string_view id = Find(colourlessSpecials, special); !id.empty()) {
        if (cell != '?')
            specials.Fail(y, fmt::format("'{}' has no colour, and stands over a '?', not '{}'",
                                         special, cell));
        slot.AddContent(Design(id));
        return;
    }
    const std::string_view id = Find(colouredSpecials, special);
    if (id.empty())
        specials.Fail(y, fmt::format("A grid of specials has no cell '{}'", special));
    // Over a '?' the design keeps the colour settings it was made with; over a letter it takes
    // that letter's colour. The fruit itself is not added, as Fill calls either this or AddContent
    // for a slot.
    if (cell == '?')
        slot.AddContent(Design(id));
    else if (const int colour = BoardGrid::ColourOf(cell); colour >= 0)
        slot.AddContent(Coloured(id, colour));
    else
        specials.Fail(y, fmt::format("The special '{}' stands over a fruit or a '?', not '{}'",
                                     special, cell));
}

bool IsExit(const std::map<std::pair<int, int>, int2>& exits, int x, int y) {
    return std::ranges::any_of(exits, [&](const auto& exit) { return exit.second == int2(x, y); });
}

void AddContent(SlotInfo& slot, const Cells& board, int x, int y) {
    const char cell = board.At(x, y);
    // The first match wins, so a character in `pieces` would hide the same one among the colours
    // or bombs. A bomb's position in `bombs` is its colour number. A '2' makes a crate of two
    // layers, and '_' and '#' fall through without adding anything.
    if (const std::string_view piece = Find(pieces, cell); !piece.empty())
        slot.AddContent(Design(piece));
    else if (const int colour = BoardGrid::ColourOf(cell); colour >= 0)
        slot.AddContent(Coloured(fruitID, colour));
    else if (const std::size_t bomb = BoardGrid::bombs.find(cell); bomb != std::string_view::npos)
        slot.AddContent(Coloured(bombID, static_cast<int>(bomb)));
    else if (cell == '?')
        slot.AddContent(Design(fruitID));
    else if (cell >= '1' && cell <= '3')
        slot.AddContent(Layered(crateID, cell - '0'));
    else if (cell == 'H')
        slot.AddContent(Design(hamperID));
    else if (cell != '_' && cell != '#')
        board.Fail(y, fmt::format("A grid has no cell '{}'", cell));
}

// Layers of the grid's content, as many as its digit, up to `most`.
void AddLayers(SlotInfo& slot, const Cells& grid, const Cells& board, int x, int y,
               std::string_view id, char most) {
    const char layers = OnSlot(grid, board, x, y);
    if (IsBlank(layers))
        return;
    // `most` is a character, so the digits compare directly: for jelly, '2' passes and '3' is
    // refused. The count is then '2' - '0' = 2.
    if (layers < '1' || layers > most)
        grid.Fail(y, fmt::format("The {} are a number of layers from 1 to {}, not '{}'",
                                 grid.Name(), most, layers));
    slot.AddContent(Layered(id, layers - '0'));
}

// Acorns that could never be collected would make their level one that nobody wins.
void CheckBaskets(const Cells& board, const std::optional<Cells>& baskets) {
    for (int y = board.Height() - 1; y >= 0; --y)
        for (int x = 0; x < board.Width(); ++x)
            if (board.At(x, y) == 'I' && !baskets)
                board.Fail(y, "An acorn needs a basket to be collected in, and the board has none");
}

void AddBasket(SlotInfo& slot, const Cells& baskets, const Cells& board, int x, int y) {
    const char basket = OnSlot(baskets, board, x, y);
    if (IsBlank(basket))
        return;
    if (basket != 'U')
        baskets.Fail(y, fmt::format("A basket is 'U', not '{}'", basket));
    slot.AddContent(Design(basketID));
}

// A script finds a slot's tag as its first modifier, so the tag keeps its cell to itself.
void AddTag(SlotInfo& slot, const Cells& tags, const Cells& board, int x, int y) {
    const char tag = OnSlot(tags, board, x, y);
    if (IsBlank(tag))
        return;
    // The cast is needed because isalnum is undefined for most negative values, and a char outside
    // ASCII can be negative.
    if (!std::isalnum(static_cast<unsigned char>(tag)))
        tags.Fail(y, fmt::format("A tag is a letter or a digit, not '{}'", tag));
    // This sees what the slot holds so far, so the tag has to be added after the other contents.
    for (const auto& content : slot.Content())
        if (std::dynamic_pointer_cast<const SlotModifier>(content->Reference()))
            tags.Fail(y, fmt::format("The tag in column {} shares its cell with the {} there",
                                     x + 1, content->ID()));
    auto design = Design(tagID);
    VariableOf<TagsVariable>(*design).tags = std::string(1, tag);
    slot.AddContent(std::move(design));
}

} // namespace

int BoardGrid::ColourOf(char letter) {
    // The position in `colours` is the colour's number, so the letter at position 2 gives 2. The
    // -1 lets callers use this to test whether a cell is a fruit letter at all.
    const std::size_t colour = colours.find(letter);
    return colour == std::string_view::npos ? -1 : static_cast<int>(colour);
}

std::string BoardGrid::CellsOf(std::string_view row) {
    std::string cells;
    for (const char cell : row)
        if (cell != ' ')
            cells += cell;
    return cells;
}

void BoardGrid::Fill(Level& level) const {
    // The steps from here to the exits finish before the level is changed, so a fault in them
    // leaves it as it was. Their order follows need: Flow takes the walls, and placing the
    // generators takes both Flow and the exits.
    const Cells board(rows, "");
    const std::optional<Cells> coatCells = Over(board, coats, "coats");
    const std::optional<Cells> jellyCells = Over(board, jelly, "jelly");
    const std::optional<Cells> basketCells = Over(board, baskets, "baskets");
    const std::optional<Cells> specialCells = Over(board, specials, "specials");
    const std::optional<Cells> teleportCells = Over(board, teleports, "teleports");
    const std::optional<Cells> tagCells = Over(board, tags, "tags");
    const std::optional<Cells> wallCells = Over(board, walls, "walls");
    const std::optional<Cells> gravityCells = Over(board, gravity, "gravity");
    const auto wallList = WallsOf(wallCells, board);
    const Flow flow(board, gravityCells, wallList);
    const auto covered = HamperCovers(board);
    CheckBaskets(board, basketCells);
    const auto exits = teleportCells ? TeleportExits(*teleportCells, board)
                                     : std::map<std::pair<int, int>, int2>();
    level.size = int2(board.Width(), board.Height());
    // The slots are replaced, whereas the extensions at the end are added to those the level
    // already has. The level should therefore come without gravity or walls of its own.
    level.slots.clear();
    // Top row first, as the rows are written.
    for (int y = board.Height() - 1; y >= 0; --y)
        for (int x = 0; x < board.Width(); ++x)
            try {
                // The try encloses a single cell, so a fault from the catalogue can be given the
                // row of the cell being built.
                const char cell = board.At(x, y);
                if (cell == '#' && !covered.contains({x, y}))
                    board.Fail(y, fmt::format("Column {} is '#' but no hamper covers it", x + 1));
                if (!IsSlot(cell)) {
                    // The steps below read most of these grids at slots alone, so a mark over a
                    // gap has to be caught here. The teleports are not listed because
                    // TeleportExits has already put each of their cells through OnSlot.
                    for (const auto* const grid :
                         {&coatCells, &jellyCells, &basketCells, &specialCells, &tagCells,
                          &wallCells, &gravityCells})
                        if (*grid)
                            OnSlot(**grid, board, x, y);
                    continue;
                }
                auto slot = std::make_shared<SlotInfo>(int2(x, y));
                if (specialCells && !IsBlank(specialCells->At(x, y)))
                    AddSpecial(*slot, *specialCells, board, x, y);
                else
                    AddContent(*slot, board, x, y);
                // A teleport's exit is fed by its entrance.
                if (HasGenerator(board, flow, generators, x, y) && !IsExit(exits, x, y))
                    slot->AddContent(generator ? generator() : Design(generatorID));
                if (coatCells)
                    AddLayers(*slot, *coatCells, board, x, y, honeyID, '3');
                if (jellyCells)
                    AddLayers(*slot, *jellyCells, board, x, y, jellyID, '2');
                if (basketCells)
                    AddBasket(*slot, *basketCells, board, x, y);
                // The content goes into the entrance's slot and holds the exit's coordinates. The
                // exit's own slot gets no mark and merely goes without a generator.
                if (const auto exit = exits.find({x, y}); exit != exits.end()) {
                    auto teleport = Design(teleportID);
                    VariableOf<CoordinateVariable>(*teleport).value = exit->second;
                    slot->AddContent(std::move(teleport));
                }
                if (tagCells)
                    AddTag(*slot, *tagCells, board, x, y);
                level.slots.push_back(std::move(slot));
            } catch (const GridError&) {
                // A GridError brings its own position, so it goes on unchanged, where the clause
                // below would report the board.
                throw;
            } catch (const std::runtime_error& error) {
                // A catalogue without the item of a cell.
                board.Fail(y, error.what());
            }
    // Needs the finished slots, since it finds the generators among their contents. Faults are
    // shown on the gravity grid when there is one, as its characters steer the fruit.
    CheckFlow(level, flow, gravityCells ? *gravityCells : board, exits,
              generators == Generators::ColumnTops);
    try {
        if (gravityCells) {
            auto design = Design(gravitationID);
            auto& directions = VariableOf<EachSlotGravitationVariable>(*design).directions;
            // Each slot gets an entry, including those that fall down because their gravity cell
            // is blank. Without a gravity grid the extension is left out.
            for (const auto& slot : level.slots)
                directions[slot->coordinate] = flow.SideOf(slot->coordinate);
            level.extensions.push_back(std::move(design));
        }
        if (!wallList.empty()) {
            auto design = Design(wallsID);
            auto& orientations = VariableOf<WallsVariable>(*design).orientations;
            for (const auto& [cell, flags] : wallList)
                orientations[cell] = flags;
            level.extensions.push_back(std::move(design));
        }
    } catch (const GridError&) {
        throw;
    } catch (const std::runtime_error& error) {
        // The extensions belong to no single cell, so the fault is put on the top row, row 0.
        board.Fail(board.Height() - 1, error.what());
    }
}

} // namespace KMatchThree::Levels
