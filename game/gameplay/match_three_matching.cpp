/*
 * Finds the matches on the board, settles which of them take effect, and hits, scores and replaces
 * them with bombs. FindSolutions asks MatchAnaliz about the slots one by one, so the cells of one
 * line yield overlapping candidates. MatchSolutions then takes them greedily, largest first, with
 * a mask of free cells that keeps two chosen matches from sharing a content. Its order matters:
 * bomb slots are settled while the contents still stand in place, then come the hits, the new
 * bombs, the gathering animation and the push. Candidates reach the gameplay, and so the last
 * swapped chips, through a weak context.
 */
#include "base/serialization/serializator.h"
#include "base/utilities/easing.h"
#include "base/utilities/random_extensions.h"
#include "framework/contexts/live_context.h"
#include "game/board/design_variables.h"
#include "game/board/field.h"
#include "game/board/hit_context.h"
#include "game/board/level.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slot_module.h"
#include "game/board/slots.h"
#include "game/content/chip.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/gameplay/score.h"

#include <algorithm>

namespace KMatchThree::inline Core {
namespace {

using SolutionType = MatchThreeGameplaySolutionType;

// Null is ignored and a repeat keeps its first position, so the order of insertion survives.
// GetCenteredSlot breaks ties by that order.
void AddOnce(std::vector<std::shared_ptr<SlotContent>>& list,
             const std::shared_ptr<SlotContent>& content) {
    if (content && std::ranges::find(list, content) == list.end())
        list.push_back(content);
}

// Null when the content has no slot module, so callers that go on to use the slot must test it.
std::shared_ptr<Slot> SlotOf(const SlotContent& content) {
    const SlotModule* const module = content.GetSlotModule();
    return module ? module->Slot() : nullptr;
}

// A plain chip, as the catalogue marks its default element.
bool IsPlain(const SlotContent& content) {
    return content.IsDefault();
}

// All the given bits must be set, not just one of them. Horizontal is 3, so it passes for 1 | 2,
// while Lined is 1 and does not.
bool Has(MatchThreeGameplay::Combination::Type type, int bits) {
    return (static_cast<int>(type) & bits) == bits;
}

} // namespace

// Fills the contents and the context alone; potential, type, centre and colour keep their defaults
// until the caller sets them.
MatchThreeGameplaySolution::MatchThreeGameplaySolution(
    const std::vector<std::shared_ptr<SlotContent>>& given,
    const std::shared_ptr<LiveContext>& home)
    : context(home) {
    for (const auto& content : given)
        AddOnce(contents, content);
}

// Asking for Cross needs both directions, so a plain row (2) fails: 2 & 6 is 2, not 6. None is
// refused explicitly, because the mask test by itself would accept it for any type.
bool MatchThreeGameplaySolution::Has(MatchThreeGameplaySolutionType flags) const {
    return (type & flags) == flags && flags != SolutionType::None;
}

std::shared_ptr<Slot> MatchThreeGameplaySolution::GetCenteredSlot(const Condition& given) const {
    // An empty std::function converts to false and must not be called, so it is replaced by the
    // condition that accepts everything. The reference keeps the temporary alive to the end of the
    // method.
    const Condition& condition = given ? given : Condition(NullCondition);
    std::vector<std::shared_ptr<SlotContent>> accepted;
    for (const auto& content : contents)
        if (content && condition(*content))
            accepted.push_back(content);

    // This depends on the bomb being set before the call. The search follows the order of the
    // contents, not of lastSwaped, so when both swapped chips are in one match the earlier content
    // wins.
    if (bomb) {
        const auto home = context.lock();
        const auto gameplay = home ? home->Get<MatchThreeGameplay>() : nullptr;
        if (gameplay)
            for (const auto& content : accepted)
                if (std::ranges::find(gameplay->lastSwaped, content) != gameplay->lastSwaped.end())
                    return SlotOf(*content);
    }
    if (accepted.empty())
        // Without a plain chip there is nowhere to put the bomb: the special contents of the match
        // are being hit, and a bomb put on one of them would take its slot before it explodes.
        return nullptr;

    // A match that has a square as well as a line is handled here and never reaches the line rule
    // below. The analysed cell is used if its current content passes the condition; otherwise an
    // accepted content is drawn with the board's own random source.
    if (Has(SolutionType::Square)) {
        const auto board = accepted.front()->GetField();
        const auto set = board ? board->GetSlots() : nullptr;
        if (set)
            if (const auto found = set->all.find(center); found != set->all.end())
                if (const auto current = found->second->GetCurrentContent();
                    current && condition(*current))
                    return found->second;
        if (!board)
            return nullptr;
        const auto drawn = GetRandom(accepted, &board->Random());
        return SlotOf(*drawn);
    }

    // A line: the content nearest to all the others, the first one on ties.
    std::shared_ptr<SlotContent> best;
    // The reach of a content is its distance to the farthest accepted one, and the smallest reach
    // wins. In a row of five at x = 0 to 4 the reaches are 4, 3, 2, 3, 4, so x = 2 is taken. In a
    // row of four they are 3, 2, 2, 3, and the earlier of the two middle contents is kept.
    int bestReach = 0;
    for (const auto& content : accepted) {
        const auto home = SlotOf(*content);
        if (!home)
            continue;
        int reach = 0;
        for (const auto& other : accepted)
            if (const auto there = SlotOf(*other))
                reach = std::max(reach, home->coordinate.FourSideDistanceTo(there->coordinate));
        if (!best || reach < bestReach) {
            best = content;
            bestReach = reach;
        }
    }
    return best ? SlotOf(*best) : nullptr;
}

bool MatchThreeGameplay::Combination::Fits(const Solution& solution, bool squaresMatch) const {
    if (solution.Count() < count)
        return false;
    // Any (17) carries both the line and the square bit, so the count alone decides. This test
    // must precede the square one, which 17 would also pass and which would then refuse lines.
    if (Has(type, 1 | 16))
        return true;
    if (Has(type, 16))
        return squaresMatch && solution.Has(SolutionType::Square);
    if (!Has(type, 1))
        return true;
    const bool horizontal = solution.Has(SolutionType::Horizontal);
    const bool vertical = solution.Has(SolutionType::Vertical);
    // Cross (7) contains both 1 | 2 and 1 | 4, so it goes through this test and the next and needs
    // both directions.
    if (Has(type, 1 | 2) && !horizontal)
        return false;
    if (Has(type, 1 | 4) && !vertical)
        return false;
    // Equal flags mean a corner (both true) or a pure square (both false); SingleLine refuses
    // either.
    if (Has(type, 1 | 8) && horizontal == vertical)
        return false;
    return true;
}

Routine MatchThreeGameplay::Matching() {
    auto solutions = FindSolutions();
    if (!solutions.empty())
        co_yield MatchSolutions(std::move(solutions));
}

bool MatchThreeGameplay::IsThereAnySolutions() {
    return !FindSolutions().empty();
}

// A separate row of three gives three candidates of potential 3, one from each cell. They are left
// in, since MatchSolutions drops the overlapping ones.
std::vector<std::shared_ptr<MatchThreeGameplay::Solution>> MatchThreeGameplay::FindSolutions() {
    std::vector<std::shared_ptr<Solution>> found;
    if (const auto set = GetSlots())
        for (const auto& [coordinate, slot] : Slots::Map(set->all))
            if (auto solution = MatchAnaliz(slot))
                found.push_back(std::move(solution));
    return found;
}

std::shared_ptr<SlotContent> MatchThreeGameplay::MatchingAt(int2 coordinate,
                                                            ItemColorInfo colour) const {
    const auto set = GetSlots();
    if (!set)
        return nullptr;
    const auto found = set->all.find(coordinate);
    if (found == set->all.end())
        return nullptr;
    const auto current = found->second->GetCurrentContent();
    // The cast of a null pointer gives null, so an empty slot needs no test before this line.
    const auto* const colored = dynamic_cast<const IColored*>(current.get());
    if (!current || !current->IsAlive() || !colored || !colored->ColorInfo().IsMatchWith(colour))
        return nullptr;
    return current;
}

// The slot's own content is not included, and the line ends at the first cell without a match, so
// it may be empty. With the centre at x = 2 and matching chips at 3, 4 and 6, the line to the
// right holds two contents.
std::vector<std::shared_ptr<SlotContent>> MatchThreeGameplay::LineOf(const Slot& slot, Side side,
                                                                     ItemColorInfo colour) const {
    // Every cell is compared with the centre, and the line runs through walls.
    std::vector<std::shared_ptr<SlotContent>> line;
    for (int step = 1;; ++step) {
        auto content = MatchingAt(slot.coordinate + Sides::ToInt2(side) * step, colour);
        if (!content)
            return line;
        line.push_back(std::move(content));
    }
}

std::shared_ptr<MatchThreeGameplay::Solution>
MatchThreeGameplay::MatchAnaliz(const std::shared_ptr<Slot>& slot) {
    if (!slot || !slot->IsAlive())
        return nullptr;
    const auto current = slot->GetCurrentContent();
    auto* const colored = dynamic_cast<IColored*>(current.get());
    if (!current || !current->IsAlive() || !colored)
        return nullptr;
    const ItemColorInfo colour = colored->ColorInfo();

    if (colour.type == ItemColor::Universal) {
        // It matches as whichever neighbour's colour gives it the largest match.
        std::shared_ptr<Solution> best;
        for (const Side side : Sides::straight) {
            const auto near = (*slot)[side];
            const auto neighbour = near ? near->GetCurrentContent() : nullptr;
            const auto* const paint = dynamic_cast<const IColored*>(neighbour.get());
            if (!paint || !paint->ColorInfo().IsKnown())
                continue;
            // The chip really is repainted for the nested call, because MatchAnaliz reads the
            // colour from the slot's content. The borrowed colour must not be Universal, or the
            // call would enter this branch again. On equal potentials the earlier side stays.
            colored->SetColorInfo(paint->ColorInfo());
            if (auto result = MatchAnaliz(slot);
                result && (!best || result->potential > best->potential))
                best = std::move(result);
        }
        // Undoes the repainting, so a search leaves the chip as it was, even when
        // IsThereAnySolutions merely asks. The best solution keeps the borrowed colour in its
        // colorInfo.
        colored->SetColorInfo(ItemColorInfo::Universal);
        return best;
    }

    std::vector<std::shared_ptr<SlotContent>> lines[4];
    for (std::size_t index = 0; index < Sides::straight.size(); ++index)
        lines[index] = LineOf(*slot, Sides::straight[index], colour);
    // These names rely on the order of Sides::straight. Another order there would mix up rows and
    // columns without any error.
    const auto& [right, top, left, bottom] = lines;

    std::vector<std::shared_ptr<SlotContent>> square;
    if (squaresMatch)
        for (const Side side : Sides::straight) {
            // Three neighbours in turn, from one straight side round to the next, complete a 2x2
            // block with the slot. The four starting sides cover the four blocks that the slot can
            // be a corner of. Neighbouring blocks share a cell, hence AddOnce: two full blocks add
            // five contents, not six.
            std::vector<std::shared_ptr<SlotContent>> corner;
            for (int turn = 0; turn < 3; ++turn) {
                auto content = MatchingAt(slot->coordinate + Sides::Rotate(side, turn), colour);
                if (!content)
                    break;
                corner.push_back(std::move(content));
            }
            if (corner.size() == 3)
                for (const auto& content : corner)
                    AddOnce(square, content);
        }

    // The centre is not in the lines, so two more contents make three. One on the right and one on
    // the left are enough.
    auto type = SolutionType::None;
    if (right.size() + left.size() >= 2)
        type |= SolutionType::Horizontal;
    if (top.size() + bottom.size() >= 2)
        type |= SolutionType::Vertical;
    if (!square.empty())
        type |= SolutionType::Square;
    if (type == SolutionType::None)
        return nullptr;

    // The centre comes first, then only the directions that reached three. With two matching chips
    // on the right and one above, the upper one is left out unless a square brings it in. One
    // right, one left and two above give a corner of 1 + 2 + 2 = 5.
    std::vector<std::shared_ptr<SlotContent>> contents{current};
    const auto append = [&contents](const std::vector<std::shared_ptr<SlotContent>>& part) {
        for (const auto& content : part)
            AddOnce(contents, content);
    };
    if ((type & SolutionType::Horizontal) != SolutionType::None) {
        append(right);
        append(left);
    }
    if ((type & SolutionType::Vertical) != SolutionType::None) {
        append(top);
        append(bottom);
    }
    append(square);

    auto solution = std::make_shared<Solution>();
    solution->context = Context();
    solution->contents = std::move(contents);
    solution->type = type;
    solution->center = slot->coordinate;
    solution->colorInfo = colour;
    solution->potential = solution->Count();
    return solution;
}

// The order of the rules is their priority. An Any rule with count 4 placed before one with count
// 5 would take matches of five too.
std::shared_ptr<MatchThreeGameplay::Combination>
MatchThreeGameplay::FindCombination(const Solution& solution) const {
    for (const auto& combination : combinations)
        if (combination && combination->Fits(solution, squaresMatch))
            return combination;
    return nullptr;
}

// Takes the list by value, so the coroutine owns the candidates while it is suspended.
Routine MatchThreeGameplay::MatchSolutions(std::vector<std::shared_ptr<Solution>> solutions) {
    const auto board = GetField();
    const auto home = Context();
    if (!IsPlaying() || !board || !home)
        co_return;
    // Stable: of two equal candidates the one of the earlier slot wins.
    std::ranges::stable_sort(solutions, std::ranges::greater(), &Solution::potential);

    // A content may be taken by one match only; the mask marks the cells still free.
    const area cells = board->GetLevel().Area();
    const int width = cells.Width();
    const int height = cells.Height();
    std::vector<bool> free(static_cast<std::size_t>(std::max(width * height, 0)), false);
    // Turns a board coordinate into an index of the mask, row by row. With the area starting at
    // (1, 1) and 8 wide, (3, 2) becomes 2 + 1 * 8 = 10. Null coordinates and those outside the
    // area give no index, and a content there cannot be taken.
    const auto cellOf = [&](int2 at) -> std::optional<std::size_t> {
        if (at.IsNull())
            return std::nullopt;
        const int x = at.X() - cells.position.X();
        const int y = at.Y() - cells.position.Y();
        if (x < 0 || y < 0 || x >= width || y >= height)
            return std::nullopt;
        return static_cast<std::size_t>(x + y * width);
    };
    for (const auto& [coordinate, slot] : GetSlots()->all)
        if (dynamic_cast<const IColored*>(slot->GetCurrentContent().get()))
            if (const auto cell = cellOf(coordinate))
                free[*cell] = true;

    std::vector<std::shared_ptr<Solution>> chosen;
    // A candidate is taken whole or not at all. For a corner of five, the candidate of the corner
    // cell has potential 5 and goes first; those of the line ends have 3, find their cells taken
    // and are dropped.
    for (const auto& solution : solutions) {
        const bool takes = std::ranges::all_of(solution->contents, [&](const auto& content) {
            const SlotModule* const module = content->GetSlotModule();
            const auto cell = module ? cellOf(module->Center()) : std::nullopt;
            return cell && free[*cell];
        });
        if (!takes)
            continue;
        chosen.push_back(solution);
        for (const auto& content : solution->contents)
            if (const SlotModule* const module = content->GetSlotModule())
                if (const auto cell = cellOf(module->Center()))
                    free[*cell] = false;
    }

    // One date for the whole pass, shared by all the bombs it makes.
    const int birthDate = ++matchDate;
    for (const auto& solution : chosen) {
        // Without a bomb the slot serves the score effect, the gathering and the push. It is asked
        // for again once the bomb is set, since that lets the swapped chips take precedence and
        // limits the choice to plain contents. That second answer may be null, and then no bomb is
        // made.
        solution->bombSlot = solution->GetCenteredSlot();
        if (const auto combination = FindCombination(*solution)) {
            solution->bomb = LevelContent::GetItem<Chip>(combination->bomb);
            if (solution->bomb)
                solution->bombSlot = solution->GetCenteredSlot(IsPlain);
        }
    }

    for (const auto& solution : chosen) {
        std::vector<std::shared_ptr<Slot>> slots;
        for (const auto& content : solution->contents)
            if (const SlotModule* const module = content->GetSlotModule())
                for (const auto& slot : module->Slots())
                    if (std::ranges::find(slots, slot) == slots.end())
                        slots.push_back(slot);
        // One context for the whole match, with the slots of all its contents and no repeats, as a
        // content can cover several slots.
        const auto hit = std::make_shared<HitContext>(*home, slots, HitReason::Matching);
        int points = 0;
        for (const auto& content : solution->contents) {
            content->birthDate = -1;
            // A content is hit once in each slot it covers, and the points of these hits add up.
            if (const SlotModule* const module = content->GetSlotModule())
                for (const auto& slot : module->Slots())
                    points += slot->Hit(hit);
        }
        auto scoreSlot = solution->bombSlot;
        // The random slot is just for showing the score. bombSlot itself stays null, which keeps
        // MakeBombs, Gathering and the push away from this match.
        if (!scoreSlot)
            scoreSlot = GetRandom(hit->Slots(), &Random());
        if (GetScore())
            GetScore()->AddScore(points);
        // Listeners get the match after its score was added but before its bomb stands on the
        // board; the bomb field still holds the catalogue chip.
        if (Events())
            Events()->onMatchSoultion.Raise(*solution);
        if (scoreSlot) {
            scoreSlot->ShowScoreEffect(points, solution->colorInfo);
            board->Highlight(hit->Slots(), scoreSlot);
        }
    }
    if (chosen.empty())
        co_return;

    // Comes after the loop above, so the new bombs are not struck by the matching hits of their
    // own pass.
    MakeBombs(chosen, birthDate);
    if (!Simulation() || Simulation()->AllowAnimations())
        co_yield Gathering(chosen);
    for (const auto& solution : chosen)
        if (solution->bombSlot)
            board->Explode(solution->bombSlot->Position(), matchBouncing);
}

void MatchThreeGameplay::MakeBombs(const std::vector<std::shared_ptr<Solution>>& solutions,
                                   int birthDate) {
    const auto board = GetField();
    for (const auto& solution : solutions) {
        if (!solution->bomb || !solution->bombSlot)
            continue;
        // The catalogue chip is shared by all matches that make it, so a copy goes on the board.
        const auto bomb = Clone(solution->bomb);
        bomb->birthDate = birthDate;
        bomb->SetPosition(solution->bombSlot->Position());
        // A coloured bomb takes the colour of its match; for a universal chip that is the colour
        // it stood in for.
        if (dynamic_cast<IColored*>(bomb.get())) {
            auto colour = std::make_shared<ColoredVariable>();
            colour->info = solution->colorInfo;
            bomb->SetupVariable(colour);
        }
        bomb->emitType = SlotContent::EmitType::Matching;
        board->AddContent(bomb);
        solution->bombSlot->AddContent(bomb);
    }
}

Routine MatchThreeGameplay::Gathering(std::vector<std::shared_ptr<Solution>> solutions) {
    // The plain chips of each match fly into its bomb slot while their destruction runs.
    for (float t = 0; t <= 1;) {
        // The cubic curve starts slowly: at t = 0.5 the chips have covered 0.125 of the way.
        const float k = std::clamp(EasingFunctions::InCubic(t), 0.f, 1.f);
        for (const auto& solution : solutions) {
            if (!solution->bombSlot)
                continue;
            const Vector2 target = solution->bombSlot->Position();
            for (const auto& content : solution->contents) {
                const SlotModule* const module = content->GetSlotModule();
                // Tested anew at each step, since a content may die or lose its slot while the
                // routine is suspended.
                if (!content->IsAlive() || !IsPlain(*content) || !module || !module->HasSlot())
                    continue;
                // The start is the module's position, not the content's, which this loop itself
                // moves. Starting from the latter would add up the steps and distort the curve.
                const Vector2 from = module->Position();
                content->SetPosition(from + (target - from) * k);
            }
        }
        co_yield NextStep;
        // The factor 2 ends the flight once the deltas add up to more than 0.5.
        t += 2 * Time().Delta();
    }
}

} // namespace KMatchThree::inline Core
