#pragma once

#include "base/utilities/sequence.h"
#include "base/utilities/sides.h"
#include "engine/core/event.h"
#include "engine/core/flags.h"
#include "framework/controls/touch_story.h"
#include "game/board/explosion_parameters.h"
#include "game/board/item_color.h"
#include "game/gameplay/level_gameplay.h"

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class ChipMixRecipe;
class MatchThreeGameplay;
class Slot;
class SlotContent;
enum class BombActivationType : int;

// The shape of a match of the swap mode. A corner of lines is both directions at once.
enum class MatchThreeGameplaySolutionType : int {
    None = 0,
    Horizontal = 2,
    Vertical = 4,
    Cross = 6,
    Square = 8,
};
void EnableFlags(MatchThreeGameplaySolutionType);

// One candidate match of the swap mode, built for the slot that was analysed: the contents that
// go together, their colour and shape, and, once it is resolved, the bomb it leaves and where.
// It lives for one matching pass.
class MatchThreeGameplaySolution {
public:
    using Condition = std::function<bool(const SlotContent&)>;

    MatchThreeGameplaySolution() = default;
    // Keeps the contents without repeats, in their order.
    MatchThreeGameplaySolution(const std::vector<std::shared_ptr<SlotContent>>& contents,
                               const std::shared_ptr<LiveContext>& context);

    static bool NullCondition(const SlotContent& /*content*/) { return true; }

    int Count() const { return static_cast<int>(contents.size()); }
    bool Has(MatchThreeGameplaySolutionType flags) const;

    // Where the bomb of this match goes, among the slots of the contents that the condition
    // accepts: the moved chip when a bomb is due, else the middle of a line or the analysed cell
    // of a square. Null when the condition accepts none of the contents.
    std::shared_ptr<Slot> GetCenteredSlot(const Condition& condition = {}) const;

    // The number of contents.
    int potential = 0;
    // For a universal chip, the colour it stood in for.
    ItemColorInfo colorInfo;
    std::vector<std::shared_ptr<SlotContent>> contents;
    // The catalogue chip that this match makes, if any.
    std::shared_ptr<Chip> bomb;
    std::shared_ptr<Slot> bombSlot;
    int2 center;
    MatchThreeGameplaySolutionType type = MatchThreeGameplaySolutionType::None;
    // The gameplay's context, through which the swapped chips are found.
    std::weak_ptr<LiveContext> context;
};

// The swap mode, and the main mode of the game: the player exchanges two chips that stand side by
// side, and every line of three or more chips of matching colour, and every 2x2 square when squares
// are on, that results is destroyed. Large and shaped matches leave bombs. The player swipes a chip
// towards its neighbour, or taps a chip and then its neighbour.
class MatchThreeGameplay final : public LevelGameplay {
public:
    using Solution = MatchThreeGameplaySolution;
    using SolutionType = MatchThreeGameplaySolutionType;

    // A rule for the bomb that a match leaves: its shape and its least number of contents.
    class Combination final : public ISerializable {
    public:
        // Bit 1 is a line rule, 2 needs the row, 4 the column, 8 with 1 exactly one direction, and
        // 16 a square rule. 0 fits everything.
        enum class Type : int {
            Lined = 1,
            Horizontal = 3,
            Vertical = 5,
            Cross = 7,
            SingleLine = 9,
            Square = 16,
            Any = 17,
        };

        bool Fits(const Solution& solution, bool squaresMatch) const;

        void Serialize(Writer& writer) const override;
        void Deserialize(const Reader& reader) override;

        // The catalogue ID of the chip to make.
        std::string bomb;
        Type type{};
        int count = 4;
    };

    // The swipe of one finger. It is stepped once for every event of its finger, and asks for a
    // swap as soon as the finger has left its first slot by half a cell.
    class TouchToSwap {
    public:
        explicit TouchToSwap(const std::shared_ptr<MatchThreeGameplay>& owner);
        TouchToSwap(const TouchToSwap&) = delete;
        TouchToSwap& operator=(const TouchToSwap&) = delete;

        void OnTouch(const TouchStory& story);

        Routine logic;
        TouchStory touch;
        std::weak_ptr<MatchThreeGameplay> gameplay;

    private:
        // Holds the gameplay only within a step, since the gameplay holds the tracker.
        Routine ControlLogic();
    };

    // A possible exchange of a slot with its right or upper neighbour, and what it would bring.
    struct Move {
        int2 A;
        int2 B;
        // The larger match of the two; for a mix, the two chips alone.
        std::shared_ptr<Solution> solution;
        // The sum of both matches, or 1000 for a pair that mixes.
        int potencial = 0;
    };

    static constexpr int mixPotencial = 1000;

    // Keeps a ready line of three from the starting board.
    std::unique_ptr<ColorBake> GetColorBake() override;
    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // Input.
    void SetupControl(TouchControl& touchControl) override;
    void ClearControl(TouchControl& touchControl) override;
    using LevelGameplay::ClearControl;
    using LevelGameplay::SetupControl;
    // A new wait for a move drops the selection of the last one.
    void OnStartTask(LevelGameplayTask& task);
    void OnTouchBegin(const TouchStory& touch);
    void OnTouch(const TouchStory& touch);
    void OnTouchEnd(const TouchStory& touch);
    // The chip in the first selected slot, or null.
    std::shared_ptr<Chip> SelectedChip() const;
    // The nearest slot within a cell of the world point, or null.
    std::shared_ptr<Slot> SlotAt(Vector2 worldPoint) const;
    // The tap control: select, swap with the selected neighbour, or double-tap the selected chip.
    Routine TouchClickLogic(TouchStory touch);
    void TouchClick(TouchStory touch);
    // True from the start of a swap, a counted move or a queued task until the next wait for a
    // move: the board is about to change, and input must not act on it half way.
    bool IsInputLocked() const;
    void OnDebugPipeline() override;

    // Swaps.
    void SwapByPlayer(const std::shared_ptr<Slot>& slotA, const std::shared_ptr<Slot>& slotB);
    void SwapByPlayer(const std::shared_ptr<Slot>& slot, Side side);
    // True when the player may not act on these slots.
    bool TurnBlocker(std::span<const std::shared_ptr<Slot>> slots) const;
    // `a` is where the gesture started, `b` where it points.
    Routine SwapByPlayerRoutine(std::shared_ptr<Slot> a, std::shared_ptr<Slot> b);
    // Fires the bombs in the slots that answer the action, inside the matching pool.
    Routine ActivateByPlayer(BombActivationType activationType, std::function<void()> onSuccess,
                             std::vector<std::shared_ptr<Slot>> slots);
    // No external task acts on a board whose chips are half way through a swap.
    bool AllowExternalTasks() const override { return !swapping; }

    // Matches.
    Routine Matching() override;
    bool IsThereAnySolutions() override;
    // One candidate for every slot that stands in a match, in the order of the slot map.
    std::vector<std::shared_ptr<Solution>> FindSolutions();
    // The match that the slot's content stands in, or null.
    std::shared_ptr<Solution> MatchAnaliz(const std::shared_ptr<Slot>& slot);
    // Picks the best candidates that share no content, hits and scores them and makes their bombs.
    Routine MatchSolutions(std::vector<std::shared_ptr<Solution>> solutions);
    // The first rule that fits, or null.
    std::shared_ptr<Combination> FindCombination(const Solution& solution) const;

    // Moves and hints.
    // Lazy: each move is found when the next one is asked for, with the board left as it was.
    Sequence<Move> FindMoves();
    bool IsThereAnyPotentialTurns() override;
    // Exchanges the chips of the two slots without animation; twice restores the board.
    void TemporarySwap(const Move& move);
    void ShowHint() override;
    void HideHint() override;

    // Pushes given to the board as a swap starts or fails, at each resolved match and at a
    // selected slot.
    ExplosionParameters swapBouncing;
    ExplosionParameters matchBouncing;
    ExplosionParameters selectBouncing;
    std::map<int, std::shared_ptr<TouchToSwap>> touchToSwap;
    // Seconds of the swap and mix animations, which run on engine time.
    float swapDuration = .2f;
    // Board units of the arc on which the two chips pass each other.
    float swapOffset = .2f;
    bool swapping = false;
    // The chip of the last successful swap's first slot, then that of its second; bombs prefer
    // them.
    std::vector<std::shared_ptr<Chip>> lastSwaped;
    std::vector<std::shared_ptr<ChipMixRecipe>> mixes;
    bool squaresMatch = true;
    // Tried in order; the first that fits decides.
    std::vector<std::shared_ptr<Combination>> combinations;

private:
    static Generator<Move> Moves(std::shared_ptr<MatchThreeGameplay> owner);
    // The recipe of the two chips whose mix the catalogue holds, or null.
    std::shared_ptr<ChipMixRecipe> FindRecipe(const Chip& a, const Chip& b) const;
    // Part of the line of the centre colour that runs from the slot to the side.
    std::vector<std::shared_ptr<SlotContent>> LineOf(const Slot& slot, Side side,
                                                     ItemColorInfo colour) const;
    // The content at the coordinate when it is alive, coloured and matches the colour.
    std::shared_ptr<SlotContent> MatchingAt(int2 coordinate, ItemColorInfo colour) const;
    void MakeBombs(const std::vector<std::shared_ptr<Solution>>& solutions, int birthDate);
    Routine Gathering(std::vector<std::shared_ptr<Solution>> solutions);

    Subscription onStartTask;
    Subscription onMoveSuccess;
    Subscription onStartWaitingNextMove;
    Subscription onTouchBegin;
    Subscription onTouch;
    Subscription onTouchEnd;
    // From a counted move to the next wait for one.
    bool moveCounted = false;
};

} // namespace KMatchThree::inline Core
