#include "tools/play/chain_paths.h"

#include "base/utilities/sides.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/gameplay/match_chain_gameplay.h"

#include <memory>

namespace KMatchThree::Play {
namespace {

using Path = std::vector<std::shared_ptr<Slot>>;

std::vector<int2> CellsOf(const Path& path) {
    std::vector<int2> cells;
    for (const auto& slot : path)
        cells.push_back(slot->coordinate);
    return cells;
}

// The neighbours that may follow the path, in the order of the straight sides.
Path NextSteps(const MatchChainGameplay& gameplay, const Path& path) {
    Path steps;
    for (const Side side : Sides::straight)
        if (auto near = (*path.back())[side]; near && gameplay.CanExtend(path, near))
            steps.push_back(std::move(near));
    return steps;
}

// The starts, in the order of the slot map, from which a path of two slots goes on.
Path Starts(const MatchChainGameplay& gameplay) {
    Path starts;
    const auto set = gameplay.GetSlots();
    if (!set)
        return starts;
    for (const auto& [cell, slot] : Slots::Map(set->all))
        if (gameplay.CanExtend({}, slot) && !NextSteps(gameplay, {slot}).empty())
            starts.push_back(slot);
    return starts;
}

void Search(const MatchChainGameplay& gameplay, Path& path, Path& best, int& budget) {
    if (path.size() > best.size())
        best = path;
    for (const auto& step : NextSteps(gameplay, path)) {
        if (--budget < 0)
            return;
        path.push_back(step);
        Search(gameplay, path, best, budget);
        path.pop_back();
    }
}

} // namespace

std::vector<int2> LongestChainPath(const MatchChainGameplay& gameplay, int budget) {
    Path best;
    for (const auto& start : Starts(gameplay)) {
        Path path{start};
        Search(gameplay, path, best, budget);
        if (budget < 0)
            break;
    }
    return best.size() >= 2 ? CellsOf(best) : std::vector<int2>{};
}

std::vector<int2> RandomChainPath(const MatchChainGameplay& gameplay, const Pick& pick) {
    const Path starts = Starts(gameplay);
    if (starts.empty())
        return {};
    Path path{starts[static_cast<std::size_t>(pick(static_cast<int>(starts.size())))]};
    // After the second slot, each further one is as likely as stopping.
    while (path.size() < 2 || pick(2) == 0) {
        const Path steps = NextSteps(gameplay, path);
        if (steps.empty())
            break;
        path.push_back(steps[static_cast<std::size_t>(pick(static_cast<int>(steps.size())))]);
    }
    return CellsOf(path);
}

} // namespace KMatchThree::Play
