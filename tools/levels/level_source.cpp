/*
 * Builds a level script from the parsed source of one level, and puts finished scripts in the
 * order of the previews. CompileLevel checks the keys, fills the script's header and passes each
 * board through BoardOf, which lays out the grid and then adds goals, limits and boosters;
 * AddNodes finally joins the boards into a chain of nodes. Faults are raised at the node of the
 * source that caused them, or at the row of a grid. Names are looked up in the catalogue behind
 * LevelContent, so it has to be loaded before CompileLevel runs.
 */
#include "tools/levels/level_source.h"

#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/item_color_palette.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/level_content.h"
#include "game/board/slot_content.h"
#include "game/board/slot_info.h"
#include "game/board/slot_layers.h"
#include "game/content/booster.h"
#include "game/content/chip.h"
#include "game/content/chip_generator.h"
#include "game/content/chip_limiter.h"
#include "game/content/extended_chip_generator.h"
#include "game/content/level_booster.h"
#include "game/gameplay/chip_physic.h"
#include "game/gameplay/level_gameplay.h"
#include "game/scripts/combinations_goal.h"
#include "game/scripts/complete_bonus.h"
#include "game/scripts/entry_nodes.h"
#include "game/scripts/field_nodes.h"
#include "game/scripts/level_complete_node.h"
#include "game/scripts/level_goal.h"
#include "game/scripts/level_limitation.h"
#include "game/scripts/level_script_ordered.h"
#include "game/scripts/moves_node.h"
#include "game/scripts/star_goal.h"
#include "game/scripts/wait_nodes.h"
#include "tools/levels/board_grid.h"
#include "tools/levels/script_steps.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace KMatchThree::Levels {
namespace {

// Fewer colours would leave the board full of ready lines, and the palette has ten.
constexpr int minColours = 3;
constexpr int maxColours = 10;
// A count of 1 or less gives the limitation's own 15 moves.
constexpr int minMoves = 2;

// An empty text fails here, so Item does not look up an empty ID and RowsOf does not start from an
// empty grid.
std::string Text(const DataNode& node) {
    const std::string& text = node.Text();
    if (text.empty())
        node.Fail("Expected a text");
    return text;
}

// Both bounds are allowed values. Callers subtract from the result or cast it without a check of
// their own, so the range given here is what keeps those sums valid.
int Number(const DataNode& node, int min, int max) {
    const int value = node.Int();
    if (value < min || value > max)
        node.Fail(fmt::format("{} is not from {} to {}", value, min, max));
    return value;
}

// A lookup that finds nothing becomes an error at the node that holds the name, so callers use the
// result without testing it for null. The kind serves only to word the message.
template <class T>
std::shared_ptr<const T> Item(const DataNode& node, std::string_view kind) {
    const std::string id = Text(node);
    const auto item = LevelContent::GetItem<T>(id);
    if (!item)
        node.Fail(fmt::format("The catalogue has no {} '{}'", kind, id));
    return item;
}

// The place of a row of a grid that is written as a block below its key.
[[noreturn]] void FailAtRow(const DataNode& grid, int row, std::string_view message) {
    const std::string where = grid.Where();
    const std::size_t colon = where.rfind(':');
    const int line = std::stoi(where.substr(colon + 1)) + 1 + row;
    throw DataError(fmt::format("{}:{}: {}", where.substr(0, colon), line, message));
}

// Splits the block at its newlines. A last line counts with or without its newline, so 'ab\ncd'
// and 'ab\ncd\n' both give two rows. An empty line in the middle stays as an empty row, which
// keeps the row numbers in step with the lines that FailAtRow reports.
std::vector<std::string> RowsOf(const DataNode& grid) {
    std::vector<std::string> rows;
    std::string row;
    for (const char character : Text(grid))
        if (character == '\n')
            rows.push_back(std::exchange(row, {}));
        else
            row += character;
    if (!row.empty())
        rows.push_back(row);
    return rows;
}

// A level with N colours has the first N letters of BoardGrid::colours. With 4 colours 'Y', at
// index 3, passes, and 'P', at index 4, is refused. A text of more or less than one letter gives
// -1 and fails as no colour.
int ColourOf(const DataNode& node, int colours) {
    const std::string& letter = node.Text();
    const int colour = letter.size() == 1 ? BoardGrid::ColourOf(letter.front()) : -1;
    if (colour < 0)
        node.Fail(fmt::format("'{}' is not one of the colours {}", letter, BoardGrid::colours));
    if (colour >= colours)
        node.Fail(fmt::format("The level has {} colours, {}, and so no '{}'", colours,
                              BoardGrid::colours.substr(0, static_cast<std::size_t>(colours)),
                              letter));
    return colour;
}

// A chip or bomb of a colour that the level lacks would stand on the board in no colour at all.
void CheckColours(const DataNode& grid, const std::vector<std::string>& rows, int colours) {
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (const char cell : rows[row]) {
            // Whatever is neither a chip's nor a bomb's letter keeps -1 and passes, blanks between
            // cells included. A bomb's colour is its place in BoardGrid::bombs, so 'p' counts as 4
            // just as 'P' does, and both fail in a level of 4 colours.
            int colour = BoardGrid::ColourOf(cell);
            if (const std::size_t bomb = BoardGrid::bombs.find(cell); bomb != std::string::npos)
                colour = static_cast<int>(bomb);
            if (colour >= colours)
                FailAtRow(
                    grid, static_cast<int>(row),
                    fmt::format("The level has {} colours, {}, and so no '{}'", colours,
                                BoardGrid::colours.substr(0, static_cast<std::size_t>(colours)),
                                cell));
        }
}

// The catalogue's chip that a node names.
std::shared_ptr<const SlotContent> ChipOf(const DataNode& node) {
    // The lookup takes any slot content and the cast then narrows it to chips, so that an ID
    // missing from the catalogue and an ID of something other than a chip get different messages.
    const auto piece = Item<SlotContent>(node, "piece");
    if (!std::dynamic_pointer_cast<const Chip>(piece))
        node.Fail(fmt::format("'{}' is no chip", piece->ID()));
    return piece;
}

// The catalogue's chip that a `piece` key names.
std::shared_ptr<const SlotContent> Piece(const DataNode& node) {
    return ChipOf(node.At("piece"));
}

// The mixed generators that stand in for the plain ones, each with the weighted cases of the
// list, or none for a level without one.
std::function<std::shared_ptr<ContentInfo>()> MixedGenerator(const DataNode* list) {
    // An empty function tells the grid that there is no design of its own, and it then places the
    // catalogue's plain generator.
    if (!list)
        return {};
    const auto generator = LevelContent::GetItem<ExtendedChipGenerator>(Defaults::generator);
    if (!generator)
        list->Fail(fmt::format("The catalogue has no generator '{}'", Defaults::generator));
    std::vector<std::pair<std::shared_ptr<const SlotContent>, int>> cases;
    // The cases are read and checked once, before any generator is placed, so a fault in the list
    // is reported at its own entry and not from inside BoardGrid::Fill.
    for (const DataNode& entry : list->Items()) {
        entry.AllowKeys({"piece", "weight"});
        cases.emplace_back(Piece(entry), Number(entry.At("weight"), 1, 1000));
    }
    if (cases.empty())
        list->Fail("A generator needs a case");
    // The function holds copies of the pointer and the cases, because it outlives this call inside
    // the grid. Every call makes a new design with new case entries, so generators on different
    // slots share the catalogue's items but no design that one of them could change.
    return [generator, cases] {
        auto design = std::make_shared<ContentInfo>(generator);
        auto& list = design->GetVariable<ECGCasesVariable>()->value;
        for (const auto& [piece, weight] : cases) {
            auto entry = std::make_shared<ExtendedChipGenerator::ECGCase>();
            entry->info = std::make_shared<ContentInfo>(piece);
            entry->info->Variables();
            entry->weight = static_cast<float>(weight);
            list.push_back(std::move(entry));
        }
        return design;
    };
}

// The caps on pieces of the board, which only mixed generators keep to.
std::vector<std::shared_ptr<ContentInfo>> Limits(const DataNode& source) {
    std::vector<std::shared_ptr<ContentInfo>> limits;
    const DataNode* const list = source.Find("limits");
    if (!list)
        return limits;
    // For a second board this looks at the merged source from NextBoard, so limits of its own can
    // go with a generator that comes from the first board.
    if (!source.Find("generator"))
        list->Fail("Limits hold back a mixed generator, and the level has no 'generator'");
    const auto limiter = LevelContent::GetItem<ChipLimiter>(Defaults::limiter);
    if (!limiter)
        list->Fail(fmt::format("The catalogue has no limiter '{}'", Defaults::limiter));
    for (const DataNode& entry : list->Items()) {
        entry.AllowKeys({"piece", "count"});
        // All caps refer to the same limiter of the catalogue, and each entry has a design of its
        // own to carry its piece and count.
        auto design = std::make_shared<ContentInfo>(limiter);
        design->GetVariable<ContentIDVariable>()->id = Piece(entry)->ID();
        design->GetVariable<CountVariable>()->value = Number(entry.At("count"), 1, 999);
        limits.push_back(std::move(design));
    }
    return limits;
}

// The charges that some generators hand out before their own chips, each in its order. A charge
// names a column, counted from 1 at the left, whose topmost generator takes it, or a column and a
// row, counted from 1 at the top, for the generator in that cell, as where fruit falls sideways.
void AddCharges(Level& level, const DataNode& source) {
    const DataNode* const list = source.Find("charges");
    if (!list)
        return;
    const auto charge = LevelContent::GetItem<ChipGeneratorCharge>(Defaults::charge);
    if (!charge)
        list->Fail(fmt::format("The catalogue has no charge '{}'", Defaults::charge));
    // The test looks at the catalogue item behind the design, so content of any class derived from
    // ChipGenerator can take a charge.
    const auto isGenerator = [](const auto& content) {
        return std::dynamic_pointer_cast<const ChipGenerator>(content->Reference()) != nullptr;
    };
    std::set<std::shared_ptr<SlotInfo>> charged;
    for (const DataNode& entry : list->Items()) {
        entry.AllowKeys({"column", "row", "pieces"});
        const DataNode& column = entry.At("column");
        const int x = Number(column, 1, level.Width()) - 1;
        const DataNode* const row = entry.Find("row");
        // Sources count rows from the top and slots count Y from the bottom. On a board 9 high,
        // row 1 is Y 8 and row 9 is Y 0. Without a row the -1 is not compared with anything.
        const int y = row ? level.Height() - Number(*row, 1, level.Height()) : -1;
        // The column's topmost generator, where the refill of the column starts, or the cell's.
        std::shared_ptr<SlotInfo> top;
        // Of the slots that match, the one with the highest Y wins. In a column with generators at
        // Y 8 and Y 3 a charge without a row goes to Y 8, and the lower one can be reached only by
        // naming its row.
        for (const auto& slot : level.slots)
            if (slot->coordinate.X() == x && (!row || slot->coordinate.Y() == y) &&
                (!top || slot->coordinate.Y() > top->coordinate.Y()) &&
                std::ranges::any_of(slot->Content(), isGenerator))
                top = slot;
        const DataNode& where = row ? *row : column;
        if (!top)
            where.Fail(row ? fmt::format("Column {} has no generator in row {} to charge", x + 1,
                                         level.Height() - y)
                           : fmt::format("Column {} has no generator to charge", x + 1));
        // The set holds slots and not the numbers from the source, so it also catches two entries
        // that reach one generator in different ways, such as column 2 alone and column 2 with row
        // 1 when its topmost generator stands in row 1.
        if (!charged.insert(top).second)
            where.Fail(row ? fmt::format("Column {} has a charge in row {} already", x + 1,
                                         level.Height() - y)
                           : fmt::format("Column {} has a charge already", x + 1));
        auto design = std::make_shared<ContentInfo>(charge);
        auto& chips = design->GetVariable<ChipGeneratorChargeVariable>()->chips;
        for (const DataNode& piece : entry.At("pieces").Items()) {
            auto chip = std::make_shared<ContentInfo>(ChipOf(piece));
            chip->Variables();
            chips.push_back(std::move(chip));
        }
        if (chips.empty())
            entry.At("pieces").Fail("A charge needs a piece");
        top->AddContent(std::move(design));
    }
}

// The named sets of cells under `layers`, each a grid of the board's size in which `x` marks the
// layer's cells, every one of them on a slot. The board starts with the layer that `start` names,
// or with the whole of it, the layer `all`.
void AddLayers(Level& level, const DataNode& source) {
    // Board puts the layer of all slots into the list before it calls this function, and the code
    // relies on finding it at the front. It gets its ID before the loop, so that 'start' can name
    // it even when the source has no layers.
    const auto everything = level.layers.front();
    everything->ID = std::string(Defaults::everyLayer);
    const DataNode* const layers = source.Find("layers");
    if (layers && (!layers->IsMap() || layers->Entries().empty()))
        layers->Fail("Layers are a map of names, each over a grid of the board's size");
    if (layers)
        for (const DataNode::Entry& entry : layers->Entries()) {
            const std::string& name = entry.key.Text();
            if (name == Defaults::everyLayer)
                entry.key.Fail(fmt::format("The layer '{}' is the whole board already", name));
            if (std::ranges::any_of(level.layers,
                                    [&](const auto& layer) { return layer->ID == name; }))
                entry.key.Fail(fmt::format("A second layer '{}'", name));
            const std::vector<std::string> rows = RowsOf(entry.value);
            // The number of rows is checked before any cell is read, because the Y of a cell below
            // is counted back from the board's height.
            if (static_cast<int>(rows.size()) != level.Height())
                FailAtRow(
                    entry.value, 0,
                    fmt::format("The layer '{}' has another number of rows than the board", name));
            std::vector<std::shared_ptr<SlotInfo>> cells;
            for (std::size_t row = 0; row < rows.size(); ++row) {
                const std::string marks = BoardGrid::CellsOf(rows[row]);
                const auto fail = [&](const std::string& message) {
                    FailAtRow(entry.value, static_cast<int>(row), message);
                };
                if (static_cast<int>(marks.size()) != level.Width())
                    fail(fmt::format("The row has {} cells, and the board {}", marks.size(),
                                     level.Width()));
                for (std::size_t x = 0; x < marks.size(); ++x) {
                    // Only '.' leaves a cell out. The other grids also take '_' for nothing, but
                    // here it fails as a wrong mark.
                    if (marks[x] == '.')
                        continue;
                    if (marks[x] != 'x')
                        fail(fmt::format("A layer marks its cells with 'x', not '{}'", marks[x]));
                    // Row 0 is the top of the grid and has the highest Y: on a board 9 high, row 0
                    // becomes Y 8 and row 8 becomes Y 0.
                    const int2 cell(static_cast<int>(x),
                                    level.Height() - 1 - static_cast<int>(row));
                    const auto slot = std::ranges::find_if(
                        level.slots, [&](const auto& each) { return each->coordinate == cell; });
                    if (slot == level.slots.end())
                        fail(fmt::format("The layer '{}' in column {} lies on no slot", name,
                                         x + 1));
                    cells.push_back(*slot);
                }
            }
            if (cells.empty())
                entry.value.Fail(fmt::format("The layer '{}' has no cell", name));
            // In the level's order of slots, as a layer read from the document has them.
            std::ranges::sort(cells, {}, [&](const auto& slot) {
                // The cells were collected row by row from the top, which need not be the order of
                // level.slots. The sort key is a slot's index in that list, found again for each
                // comparison.
                return std::ranges::find(level.slots, slot) - level.slots.begin();
            });
            auto layer = std::make_shared<SlotLayer>();
            layer->ID = name;
            layer->SetSelection(std::move(cells));
            level.layers.push_back(std::move(layer));
        }
    if (const DataNode* const start = source.Find("start")) {
        const auto layer = std::ranges::find_if(
            level.layers, [&](const auto& each) { return each->ID == start->Text(); });
        if (layer == level.layers.end())
            start->Fail(fmt::format("The level has no layer '{}'", start->Text()));
        // The old default is cleared before the new one is set. With 'start: all' both lines touch
        // the same layer, and in the other order the board would be left with no layer to start
        // with.
        everything->isDefault = false;
        (*layer)->isDefault = true;
    }
}

// The steps build on each other: the grid gives the level its size and slots, the charges then
// look for generators on those slots, and the layers pick cells from them.
std::shared_ptr<Level> Board(const DataNode& source, int colours) {
    auto level = std::make_shared<Level>();
    // Without the key, the default ID is wrapped in a node made from the source, so that Item can
    // report a default missing from the catalogue in the same way as a wrong name.
    level->gamePlay = Item<LevelGameplay>(source.Find("gameplay")
                                              ? *source.Find("gameplay")
                                              : source.WithText(std::string(Defaults::gameplay)),
                                          "gameplay")
                          ->ID();
    level->physic =
        Item<ChipPhysic>(source.Find("physic") ? *source.Find("physic")
                                               : source.WithText(std::string(Defaults::physic)),
                         "chip physic")
            ->ID();
    // Without a seed the level keeps the value that a new Level starts with.
    if (const DataNode* const seed = source.Find("seed"))
        level->randomSeed = Number(*seed, 0, std::numeric_limits<int>::max());
    auto everything = std::make_shared<AllSlotsLayer>();
    everything->isDefault = true;
    level->layers.push_back(std::move(everything));

    const DataNode& board = source.At("board");
    // The generators are set to ColumnTops here, not left at the grid's default of TopRow, so that
    // parts of a column below a hole or a wall are refilled too.
    BoardGrid grid{.rows = RowsOf(board),
                   .generators = BoardGrid::Generators::ColumnTops,
                   .generator = MixedGenerator(source.Find("generator"))};
    // This has to be checked here, because Fill is not told how many colours the level has.
    CheckColours(board, grid.rows, colours);
    // The grids over the board, each under its key.
    const std::pair<std::string_view, std::vector<std::string>*> overlays[] = {
        {"coats", &grid.coats},       {"jelly", &grid.jelly},         {"baskets", &grid.baskets},
        {"specials", &grid.specials}, {"teleports", &grid.teleports}, {"tags", &grid.tags},
        {"walls", &grid.walls},       {"gravity", &grid.gravity}};
    // A key that is left out leaves its grid empty, which BoardGrid reads as a grid that is not
    // there.
    for (const auto& [key, rows] : overlays)
        if (const DataNode* const overlay = source.Find(key))
            *rows = RowsOf(*overlay);
    try {
        grid.Fill(*level);
    } catch (const GridError& error) {
        // The name in the error is the key of the overlay in the source, so the keys in the table
        // above must stay the same as the names that BoardGrid uses in its errors. An empty name
        // stands for the board.
        FailAtRow(error.grid.empty() ? board : source.At(error.grid), error.row, error.what());
    }
    // The size is known only once Fill has set it from the rows.
    if (level->Width() > Level::maxSize || level->Height() > Level::maxSize)
        board.Fail(fmt::format("A board is at most {} cells wide and high", Level::maxSize));
    AddCharges(*level, source);
    AddLayers(*level, source);
    return level;
}

// The key by which a level gives a design variable of this kind, or empty for one it cannot give.
std::string_view KeyOf(const ContentInfoVariable& variable) {
    // The first kind that fits decides the key. Two kinds share 'count', as a source does not need
    // to tell a plain count from the size of a collection.
    if (dynamic_cast<const CountVariable*>(&variable) ||
        dynamic_cast<const CollectionSizeVariable*>(&variable))
        return "count";
    if (dynamic_cast<const ColoredVariable*>(&variable))
        return "colour";
    if (dynamic_cast<const ContentIDVariable*>(&variable))
        return "content";
    if (dynamic_cast<const LayeredVariable*>(&variable))
        return "layers";
    return {};
}

// The branches cover the same kinds as KeyOf, and the two must change together. A kind known only
// to KeyOf would have its key accepted here without anything being set.
void SetVariable(ContentInfoVariable& variable, const DataNode& value, int colours) {
    if (auto* const count = dynamic_cast<CountVariable*>(&variable)) {
        count->value = Number(value, 1, 999);
    } else if (auto* const size = dynamic_cast<CollectionSizeVariable*>(&variable)) {
        // The word 'all' sets only the flag and leaves the count alone. Any other value has to be
        // a number from 1 to 999.
        size->all = value.IsScalar() && value.Text() == "all";
        if (!size->all)
            size->count = Number(value, 1, 999);
    } else if (auto* const colour = dynamic_cast<ColoredVariable*>(&variable)) {
        colour->info = ItemColorInfo::ByID(ColourOf(value, colours));
    } else if (auto* const content = dynamic_cast<ContentIDVariable*>(&variable)) {
        content->id = Item<SlotContent>(value, "slot content")->ID();
    } else if (auto* const layers = dynamic_cast<LayeredVariable*>(&variable)) {
        layers->count = Number(value, 1, 3);
    }
}

// The catalogue item named under `idKey`, with every design that it takes given by the other keys.
std::shared_ptr<ContentInfo> Design(const std::shared_ptr<const LevelContent>& item,
                                    const DataNode& node, std::string_view idKey, int colours) {
    // The check goes both ways: each key has to match a variable of the item, and each variable
    // has to be given by a key. For an item that takes a count and a colour, a source with only
    // 'count' passes the first loop and fails in the second with the message that it needs a
    // 'colour'.
    auto design = std::make_shared<ContentInfo>(item);
    std::set<std::string, std::less<>> given;
    for (const DataNode::Entry& entry : node.Entries()) {
        const std::string& key = entry.key.Text();
        // This key names the item itself, and the caller has read it already.
        if (key == idKey)
            continue;
        const auto& variables = design->Variables();
        const auto variable = std::ranges::find_if(
            variables, [&](const auto& each) { return each && KeyOf(*each) == key; });
        if (variable == variables.end())
            entry.key.Fail(fmt::format("'{}' takes no '{}'", item->ID(), key));
        SetVariable(**variable, entry.value, colours);
        given.insert(key);
    }
    // A variable for which KeyOf has no key could not be set by any source, so the item is refused
    // here instead of going into the level with that variable untouched.
    for (const auto& variable : design->Variables()) {
        const std::string_view key = variable ? KeyOf(*variable) : std::string_view();
        if (key.empty())
            node.Fail(fmt::format("'{}' takes a design that a level cannot give", item->ID()));
        if (!given.contains(key))
            node.Fail(fmt::format("'{}' needs a '{}'", item->ID(), key));
    }
    return design;
}

std::vector<std::shared_ptr<ContentInfo>> Goals(const DataNode& source, int colours) {
    std::vector<std::shared_ptr<ContentInfo>> goals;
    const DataNode* const list = source.Find("goals");
    if (!list)
        return goals;
    for (const DataNode& goal : list->Items()) {
        const auto item = Item<LevelGoal>(goal.At("goal"), "goal");
        // It would count all as its default number of matches.
        const DataNode* const count = goal.Find("count");
        if (count && count->IsScalar() && count->Text() == "all" &&
            std::dynamic_pointer_cast<const CombinationsGoal>(item))
            count->Fail(fmt::format("'{}' counts matches, and needs a number", item->ID()));
        // A level has three stars, and a goal of none would be reached at once.
        if (count && std::dynamic_pointer_cast<const StarGoal>(item))
            Number(*count, 1, 3);
        // Design itself takes any count from 1 to 999, and 'all' for a collection, so the narrower
        // rules for single goals stand before it.
        goals.push_back(Design(item, goal, "goal", colours));
    }
    return goals;
}

// The first board's limitation and the node that sets the second board's moves both read their
// number here, so both keep to the range from 2 to 999.
int MovesOf(const DataNode& moves) {
    return Number(moves, minMoves, 999);
}

std::shared_ptr<ContentInfo> Moves(const DataNode& moves) {
    const auto item = LevelContent::GetItem<LevelLimitation>(Defaults::moves);
    if (!item)
        moves.Fail(fmt::format("The catalogue has no limitation '{}'", Defaults::moves));
    auto design = std::make_shared<ContentInfo>(item);
    // The limitation comes from the catalogue, and its variables depend on the item found there,
    // so a missing count is reported instead of being written through a null pointer.
    const auto count = design->GetVariable<CountVariable>();
    if (!count)
        moves.Fail(fmt::format("'{}' takes no number of moves", Defaults::moves));
    count->value = MovesOf(moves);
    return design;
}

// The lower bound of each score after the first is the score before it plus one, so the scores
// have to rise. For [100, 100, 300] the second fails, as 100 is not from 101 upwards, and the
// error points at that score.
std::shared_ptr<LevelStars> Stars(const DataNode& node) {
    const auto& items = node.Items();
    if (items.size() != 3)
        node.Fail("Stars are three scores: [first, second, third]");
    const int first = Number(items[0], 1, std::numeric_limits<int>::max());
    const int second = Number(items[1], first + 1, std::numeric_limits<int>::max());
    const int third = Number(items[2], second + 1, std::numeric_limits<int>::max());
    return std::make_shared<LevelStars>(first, second, third);
}

// There are three cases: no key gives the default bonus, 'none' gives an empty ID, and any other
// text has to be a bonus of the catalogue. The word is tested before the lookup, so a catalogue
// bonus with the ID 'none' could not be chosen.
std::string BonusOf(const DataNode& source) {
    const DataNode* const bonus = source.Find("bonus");
    if (!bonus)
        return Item<CompleteBonus>(source.WithText(std::string(Defaults::bonus)), "bonus")->ID();
    if (bonus->Text() == "none")
        return {};
    return Item<CompleteBonus>(*bonus, "bonus")->ID();
}

LevelCompleteNode::CompleteType CompleteTypeOf(const DataNode& source) {
    using CompleteType = LevelCompleteNode::CompleteType;
    const DataNode* const complete = source.Find("complete");
    if (!complete)
        return CompleteType::ReachGoals;
    // The text must match exactly, capitals included, so 'force' is refused. A new type needs an
    // entry here and a place in the message below.
    static const std::map<std::string, CompleteType, std::less<>> types = {
        {"ReachGoals", CompleteType::ReachGoals},
        {"NoMoves", CompleteType::NoMoves},
        {"Force", CompleteType::Force},
    };
    const auto found = types.find(complete->Text());
    if (found == types.end())
        complete->Fail(
            fmt::format("'{}' is none of ReachGoals, NoMoves and Force", complete->Text()));
    return found->second;
}

// The boosters that a level offers under the key: `all`, or a list of booster IDs, each of the kind
// that the set is for. Null without the key.
std::shared_ptr<ContentInfo> BoosterSet(const DataNode& source, std::string_view key,
                                        std::string_view all, std::string_view listed,
                                        bool beforeTheLevel) {
    const DataNode* const node = source.Find(key);
    if (!node)
        return nullptr;
    // A missing set is reported at the key that asked for it, as the source itself does not name
    // the set.
    const auto set = [&](std::string_view id) {
        const auto item = LevelContent::GetItem<LevelContent>(id);
        if (!item)
            node->Fail(fmt::format("The catalogue has no booster set '{}'", id));
        return std::make_shared<ContentInfo>(item);
    };
    if (node->IsScalar()) {
        if (node->Text() != "all")
            node->Fail(fmt::format("'{}' is 'all' or a list of boosters", key));
        return set(all);
    }
    std::vector<std::string> ids;
    for (const DataNode& entry : node->Items()) {
        const auto booster = Item<Booster>(entry, "booster");
        const bool isLevelBooster =
            std::dynamic_pointer_cast<const LevelBooster>(booster) != nullptr;
        // The two flags must agree: for 'boosters' each entry has to be a LevelBooster, and for
        // 'fieldBoosters' none may be. The message says where the refused booster is used.
        if (isLevelBooster != beforeTheLevel)
            entry.Fail(fmt::format("'{}' is used {}", booster->ID(),
                                   isLevelBooster ? "before the level" : "on the board"));
        if (std::ranges::find(ids, booster->ID()) != ids.end())
            entry.Fail(fmt::format("'{}' comes twice", booster->ID()));
        ids.push_back(booster->ID());
    }
    if (ids.empty())
        node->Fail("A list of boosters needs a booster; leave the key out for none");
    // The set is made only after the whole list has passed, and its IDs keep the order of the
    // source.
    auto design = set(listed);
    const auto variable = design->GetVariable<BoosterSetVariable>();
    if (!variable)
        node->Fail(fmt::format("'{}' takes no list of boosters", listed));
    variable->IDs = std::move(ids);
    return design;
}

// The shape that every level has: the launch builds the board, and the board ends the level. A
// level of two boards waits for the first board's goals, gives the level the second board's moves
// and builds the second in place of the first, which then ends the level.
void AddNodes(LevelScriptOrdered& script, const DataNode& source, std::shared_ptr<Level> level,
              const DataNode* next, std::shared_ptr<Level> nextLevel) {
    // The nodes 1 to 3 are the same in both shapes of level, and a second board adds 4 to 6. The
    // ids follow the order of creation and not the order of play, which the connections alone
    // decide.
    auto launch = std::make_shared<OnLaunchNode>();
    launch->id = 1;
    auto build = std::make_shared<BuildLevelNode>();
    build->id = 2;
    build->level = std::move(level);
    auto complete = std::make_shared<LevelCompleteNode>();
    complete->id = 3;
    // The bonus and the way of completing come from the first board's source in both shapes, since
    // NextBoard refuses these keys in the second.
    complete->bonusID = BonusOf(source);
    complete->completeType = CompleteTypeOf(source);
    script.AddNode(launch);
    script.AddNode(build);
    script.AddNode(complete);
    script.Connect(launch->outputPort, build->triggerPort);
    // With one board the chain is 1, 2, 3. The steps of the script are added after that, when the
    // board's node is already part of the script and connected.
    if (!next) {
        script.Connect(build->outputPort, complete->triggerPort);
        AddSteps(script, source, *build);
        return;
    }
    // With two boards the chain runs 1, 2, 4, 5, 6, 3: launch, first board, wait for its goals,
    // set the moves, second board, complete. The moves are set before the second board is built.
    auto goals = std::make_shared<WaitGoalsReachedNode>();
    goals->id = 4;
    auto moves = std::make_shared<SetMovesNode>();
    moves->id = 5;
    // The key is there even if the second board leaves it out, because NextBoard then copies it
    // from the first, where CompileLevel has already read it.
    moves->count = MovesOf(next->At("moves"));
    auto second = std::make_shared<BuildLevelNode>();
    second->id = 6;
    second->level = std::move(nextLevel);
    script.AddNode(goals);
    script.AddNode(moves);
    script.AddNode(second);
    script.Connect(build->outputPort, goals->triggerPort);
    script.Connect(goals->outputPort, moves->triggerPort);
    script.Connect(moves->outputPort, second->triggerPort);
    script.Connect(second->outputPort, complete->triggerPort);
    // Each board's steps come from its own source and go with its own build node. NextBoard does
    // not copy 'script', so the first board's steps are not added a second time.
    AddSteps(script, source, *build);
    AddSteps(script, *next, *second);
}

// The keys of a level's source. Those of a second board are checked against the same list, so
// that whatever a board can say, the second can say as well.
void AllowBoardKeys(const DataNode& node) {
    // A new key belongs in this list, and also needs a decision in NextBoard: refused there as one
    // for the whole level, copied from the first board, or, if it is in neither list, left to each
    // board alone.
    node.AllowKeys({"world",     "order",     "name",     "stars",    "moves",         "colours",
                    "goals",     "board",     "coats",    "jelly",    "baskets",       "specials",
                    "teleports", "generator", "limits",   "charges",  "seed",          "gameplay",
                    "physic",    "bonus",     "complete", "boosters", "fieldBoosters", "tags",
                    "layers",    "start",     "script",   "walls",    "gravity",       "next"});
}

// The second board's source: its own keys, and those of the first board's that it leaves out and
// that suit any board of the level. The grids, charges, layers and steps belong to the shape of a
// board, so they never come from the first; limits come with the generator they hold back.
DataNode NextBoard(const DataNode& source, const DataNode& next) {
    if (!next.IsMap() || next.Entries().empty())
        next.Fail("'next' is a map of the second board's keys, with its own 'board'");
    AllowBoardKeys(next);
    for (const std::string_view key :
         {"world", "order", "name", "stars", "colours", "bonus", "complete", "boosters"})
        if (const DataNode* const found = next.Find(key))
            found->Fail(fmt::format("'{}' holds for the whole level, and stands at its top", key));
    if (const DataNode* const deeper = next.Find("next"))
        deeper->Fail("A level has at most two boards");
    // The result is not used. The key is asked for here because the first board's grid is not
    // copied, so the second has to bring its own.
    next.At("board");
    std::vector<DataNode::Entry> entries = next.Entries();
    for (const std::string_view key :
         {"moves", "goals", "gameplay", "physic", "seed", "generator", "limits", "fieldBoosters"}) {
        // The second board's own key wins. If it has a generator but no limits, the first board's
        // limits stay behind, as they belong to the other generator. If it has neither, both are
        // copied and stay together.
        if (next.Find(key) || (key == "limits" && next.Find("generator")))
            continue;
        // A key that the first board lacks as well adds nothing, and the second board then gets
        // the same default as any board without it.
        for (const DataNode::Entry& entry : source.Entries())
            if (entry.key.Text() == key)
                entries.push_back(entry);
    }
    return next.WithEntries(std::move(entries));
}

// A board's record, with its goals, limits and the boosters used on it.
std::shared_ptr<Level> BoardOf(const DataNode& source, int colours) {
    auto level = Board(source, colours);
    // The goals come first, before the walls and the gravitation of the board.
    auto goals = Goals(source, colours);
    // The extensions end up in a fixed order: goals, then what the grid added, then limits, then
    // the boosters for the board. Board has already run by now, so the goals have to be inserted
    // at the front and not appended.
    level->extensions.insert(level->extensions.begin(), goals.begin(), goals.end());
    for (auto& limit : Limits(source))
        level->extensions.push_back(std::move(limit));
    if (auto offer = BoosterSet(source, "fieldBoosters", Defaults::fieldBoosterSetAll,
                                Defaults::fieldBoosterSet, false))
        level->extensions.push_back(std::move(offer));
    return level;
}

} // namespace

// The header is read before the boards, and the number of colours with it, because the cells of
// the grid and the colours of the goals are both checked against that number. Both boards get the
// same number, so a chip's colour holds for the whole level.
std::shared_ptr<LevelScriptOrdered> CompileLevel(const DataNode& source, const std::string& id) {
    AllowBoardKeys(source);
    auto script = std::make_shared<LevelScriptOrdered>();
    script->ID = id;
    script->worldName = Text(source.At("world"));
    script->order = Number(source.At("order"), 1, std::numeric_limits<int>::max());
    if (const DataNode* const name = source.Find("name"))
        script->name = Text(*name);
    script->stars = Stars(source.At("stars"));

    const int colours = Number(source.At("colours"), minColours, maxColours);
    auto settings = std::make_shared<FixedSizeColorSettings>();
    settings->colorPalette = LevelContent::GetItem<ItemColorPalette>(Defaults::palette);
    if (!settings->colorPalette)
        source.Fail(fmt::format("The catalogue has no palette '{}'", Defaults::palette));
    settings->count = colours;
    script->colorSettings = std::move(settings);

    // The limitation belongs to the script and takes the first board's moves. Those of a second
    // board go into a node instead, which gives them out during play.
    script->extensions.push_back(Moves(source.At("moves")));
    if (auto offer = BoosterSet(source, "boosters", Defaults::levelBoosterSetAll,
                                Defaults::levelBoosterSet, true))
        script->extensions.push_back(std::move(offer));
    auto level = BoardOf(source, colours);
    if (const DataNode* const given = source.Find("next")) {
        // The merged source stays alive until the end of this branch, so the pointer passed to
        // AddNodes is good for the whole call. It also feeds BoardOf, which then treats the second
        // board like the first.
        const DataNode next = NextBoard(source, *given);
        AddNodes(*script, source, std::move(level), &next, BoardOf(next, colours));
    } else {
        AddNodes(*script, source, std::move(level), nullptr, nullptr);
    }
    return script;
}

// Worlds rank by their first appearance among the sources and not by name: levels from the worlds
// B, A, B put both levels of B before the one of A. So the order of the sources decides the order
// of the worlds.
std::vector<std::shared_ptr<LevelScriptOrdered>> InPreviewOrder(std::vector<CompiledLevel> levels) {
    std::vector<std::string> worlds;
    for (const CompiledLevel& level : levels)
        if (std::ranges::find(worlds, level.script->worldName) == worlds.end())
            worlds.push_back(level.script->worldName);
    const auto rank = [&](const CompiledLevel& level) {
        const auto world = std::ranges::find(worlds, level.script->worldName) - worlds.begin();
        return std::pair(world, level.script->order);
    };
    // The sort is stable, so of two levels with the same world and order the one given first stays
    // in front, and the error below falls on the later one.
    std::ranges::stable_sort(levels, {}, rank);

    std::vector<std::shared_ptr<LevelScriptOrdered>> ordered;
    std::set<std::string, std::less<>> ids;
    for (std::size_t index = 0; index < levels.size(); ++index) {
        const auto& [source, script] = levels[index];
        // IDs must differ across all worlds, not just within one, so the set is kept for the whole
        // list.
        if (!ids.insert(script->ID).second)
            source.Fail(fmt::format("Another level has the ID '{}'", script->ID));
        const bool first = index == 0 || levels[index - 1].script->worldName != script->worldName;
        // Orders in a world run 1, 2, 3 without gaps. After 1, 2 the next must be 3: a 4 is
        // reported as a gap, and another 2, being less than 3, as a second level of its order. A
        // world whose first level has the order 2 fails as a gap too. This works only on the
        // sorted list, where the level before is the one to compare with.
        const int expected = first ? 1 : levels[index - 1].script->order + 1;
        if (script->order != expected)
            source.At("order").Fail(fmt::format(
                "The world '{}' has {} here, where the order {} "
                "comes next",
                script->worldName,
                script->order < expected ? "a second level of its order" : "a gap", expected));
        ordered.push_back(script);
    }
    return ordered;
}

} // namespace KMatchThree::Levels
