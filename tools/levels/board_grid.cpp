#include "tools/levels/board_grid.h"

#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/level.h"
#include "game/board/level_content.h"
#include "game/board/slot_info.h"

#include <fmt/format.h>

#include <map>
#include <optional>

namespace KMatchThree::Levels {
namespace {

// The catalogue's items that a grid names.
constexpr std::string_view fruitID = "Fruit";
constexpr std::string_view bombID = "Bomb";
constexpr std::string_view crateID = "Crate";
constexpr std::string_view hamperID = "Hamper";
constexpr std::string_view generatorID = "Generator";
constexpr std::string_view honeyID = "Honey";

std::shared_ptr<ContentInfo> Design(std::string_view id) {
    const auto item = LevelContent::GetItem<LevelContent>(id);
    if (!item)
        throw std::runtime_error(fmt::format("The catalogue has no item '{}'", id));
    auto design = std::make_shared<ContentInfo>(item);
    // Made now, as reading the level makes them, so that the level writes the same after a read.
    design->Variables();
    return design;
}

template <class V>
V& VariableOf(ContentInfo& design) {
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
    Cells(const std::vector<std::string>& rows, bool inCoats) : inCoats(inCoats) {
        if (rows.empty())
            throw GridError(0, inCoats, "A grid needs a row");
        for (const std::string& row : rows)
            cells.push_back(BoardGrid::CellsOf(row));
        for (std::size_t row = 0; row < cells.size(); ++row)
            if (cells[row].size() != cells.front().size())
                throw GridError(static_cast<int>(row), inCoats,
                                fmt::format("The row has {} cells where the first has {}",
                                            cells[row].size(), cells.front().size()));
    }

    int Width() const { return static_cast<int>(cells.front().size()); }
    int Height() const { return static_cast<int>(cells.size()); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    char At(int x, int y) const {
        return cells[static_cast<std::size_t>(Height() - 1 - y)][static_cast<std::size_t>(x)];
    }
    [[noreturn]] void Fail(int y, const std::string& what) const {
        throw GridError(Height() - 1 - y, inCoats, what);
    }

private:
    bool inCoats;
    std::vector<std::string> cells;
};

bool IsSlot(char cell) {
    return cell != '.';
}

// The cells that the hampers cover, each with the hamper's own cell.
std::map<std::pair<int, int>, std::pair<int, int>> HamperCovers(const Cells& board) {
    std::map<std::pair<int, int>, std::pair<int, int>> covered;
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x) {
            if (board.At(x, y) != 'H')
                continue;
            for (const auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}}) {
                const int cx = x + dx;
                const int cy = y + dy;
                if (!board.Contains(cx, cy))
                    board.Fail(
                        y, fmt::format("The hamper in column {} reaches past the board", x + 1));
                const char cell = board.At(cx, cy);
                if (cell != '_' && cell != '#')
                    board.Fail(cy, fmt::format("Column {} lies under a hamper and must be '_' or "
                                               "'#', not '{}'",
                                               cx + 1, cell));
                if (!covered.emplace(std::pair{cx, cy}, std::pair{x, y}).second)
                    board.Fail(cy, fmt::format("Two hampers cover column {}", cx + 1));
            }
        }
    return covered;
}

bool HasGenerator(const Cells& board, BoardGrid::Generators generators, int x, int y) {
    switch (generators) {
    case BoardGrid::Generators::None: return false;
    case BoardGrid::Generators::TopRow: return y == board.Height() - 1;
    case BoardGrid::Generators::ColumnTops:
        return !board.Contains(x, y + 1) || !IsSlot(board.At(x, y + 1));
    }
    return false;
}

void AddContent(SlotInfo& slot, const Cells& board, int x, int y) {
    const char cell = board.At(x, y);
    if (const int colour = BoardGrid::ColourOf(cell); colour >= 0)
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

void AddCoat(SlotInfo& slot, const Cells& coats, int x, int y, bool isSlot) {
    const char coat = coats.At(x, y);
    if (coat == '.' || coat == '_')
        return;
    if (coat < '1' || coat > '3')
        coats.Fail(y, fmt::format("A coat is a number of layers from 1 to 3, not '{}'", coat));
    if (!isSlot)
        coats.Fail(y, fmt::format("The coat in column {} lies on no slot", x + 1));
    slot.AddContent(Layered(honeyID, coat - '0'));
}

} // namespace

int BoardGrid::ColourOf(char letter) {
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
    const Cells board(rows, false);
    std::optional<Cells> coatCells;
    if (!coats.empty()) {
        coatCells.emplace(coats, true);
        if (coatCells->Height() != board.Height())
            throw GridError(0, true, "The coats have another number of rows than the board");
        if (coatCells->Width() != board.Width())
            coatCells->Fail(coatCells->Height() - 1, "The coats have another width than the board");
    }
    const auto covered = HamperCovers(board);
    level.size = int2(board.Width(), board.Height());
    level.slots.clear();
    // Top row first, as the rows are written.
    for (int y = board.Height() - 1; y >= 0; --y)
        for (int x = 0; x < board.Width(); ++x) {
            const char cell = board.At(x, y);
            if (cell == '#' && !covered.contains({x, y}))
                board.Fail(y, fmt::format("Column {} is '#' but no hamper covers it", x + 1));
            auto slot = std::make_shared<SlotInfo>(int2(x, y));
            if (IsSlot(cell)) {
                AddContent(*slot, board, x, y);
                if (HasGenerator(board, generators, x, y))
                    slot->AddContent(Design(generatorID));
            }
            if (coatCells)
                AddCoat(*slot, *coatCells, x, y, IsSlot(cell));
            if (IsSlot(cell))
                level.slots.push_back(std::move(slot));
        }
}

} // namespace KMatchThree::Levels
