#include "game/board/color_bake.h"

#include "base/utilities/random_extensions.h"
#include "engine/core/errors.h"
#include "framework/contexts/live_context.h"
#include "game/board/content_info.h"
#include "game/board/design_variables.h"
#include "game/board/level.h"
#include "game/board/level_color_settings.h"
#include "game/board/slot_info.h"
#include "game/scripts/level_script.h"

#include <unordered_set>

namespace KMatchThree::inline Core {
namespace {

using Descriptions = OrderedMap<int2, std::shared_ptr<SlotInfo>>;

ColorBake::Nears NearsOf(const Descriptions& descriptions, int2 cell) {
    ColorBake::Nears nears;
    for (const Side side : Sides::all) {
        const auto found = descriptions.find(cell + side);
        if (found == descriptions.end())
            continue;
        const ItemColorInfo color = found->second->GetCurrentColor();
        if (color.IsMatchableColor())
            nears[side] = color;
    }
    return nears;
}

bool IsOdd(int2 cell) {
    return (cell.X() + cell.Y()) % 2 != 0;
}

// Every colour variable of the level once, in the order of its descriptions and their entries, so
// that a description or an entry listed twice is not converted twice.
std::vector<std::shared_ptr<ColoredVariable>> ColorVariablesOf(const Level& level) {
    std::vector<std::shared_ptr<ColoredVariable>> found;
    std::unordered_set<const ColoredVariable*> seen;
    for (const auto& description : level.slots) {
        if (!description)
            continue;
        for (const auto& entry : description->Content())
            for (const auto& variable : entry->Variables())
                if (auto colored = std::dynamic_pointer_cast<ColoredVariable>(variable))
                    if (seen.insert(colored.get()).second)
                        found.push_back(std::move(colored));
    }
    return found;
}

} // namespace

void ColorBake::Bake(const LiveContext& context) {
    const auto level = context.GetArgument<Level>();
    if (!level)
        throw InvalidOperationError("The context holds no level to colour");
    const auto settings = context.GetArgument<LevelColorSettings>();
    if (!settings)
        return;
    // The board's own generator has the same seed, but this stream is a separate one.
    random = KRandom(level->randomSeed);

    const auto script = context.GetArgument<LevelScriptBase>();
    const int limit =
        script && script->colorSettings ? script->colorSettings->Count() : settings->Count();
    std::vector<int> possible;
    for (const auto& [logical, palette] : settings->dictionary)
        if (static_cast<int>(possible.size()) < limit)
            possible.push_back(logical);

    // A later description of a cell replaces an earlier one, in the earlier one's place. One
    // without a cell has no neighbours and is coloured with the covered contents below.
    Descriptions descriptions;
    for (const auto& description : level->slots)
        if (description && !description->coordinate.IsNull())
            descriptions[description->coordinate] = description;

    // The candidates of every open slot, all taken before any open slot is coloured.
    OrderedMap<int2, Colors> open;
    for (const auto& [cell, description] : descriptions)
        if (description->GetCurrentColor().type == ItemColor::KnownRandom)
            open[cell] =
                ColorGeneration(possible, NearsOf(descriptions, cell), GenerationType::AllUnkonwn);

    // The odd slots, then the even ones beside them, then the odd ones again beside both.
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& [cell, stored] : open) {
            if (IsOdd(cell) != (pass != 1))
                continue;
            const Nears nears = NearsOf(descriptions, cell);
            const GenerationType type =
                IsOdd(cell) ? GenerationType::OddSlots : GenerationType::EvenSlots;
            const Colors candidates =
                pass == 2 ? ColorGeneration(possible, nears, GenerationType::EvenFinal) : stored;
            Colors chosen;
            if (candidates && !candidates->empty())
                chosen = ColorGeneration(*candidates, nears, type);
            const int color =
                chosen && !chosen->empty() ? chosen->front() : GetRandom(possible, &random);
            descriptions.at(cell)->SetCurrentColorID(color);
        }

    // What the passes did not reach, such as a chip under a block, takes any colour.
    const std::vector<std::shared_ptr<ColoredVariable>> variables = ColorVariablesOf(*level);
    for (const auto& variable : variables)
        if (variable->info.type == ItemColor::KnownRandom)
            variable->info = ItemColorInfo::ByID(GetRandom(possible, &random));

    // Level files name logical colours, fixed ones too; the board works in palette colours.
    for (const auto& variable : variables)
        if (variable->info.type == ItemColor::Known)
            variable->info.ID = settings->Convert(variable->info.ID);
}

} // namespace KMatchThree::inline Core
