#pragma once

#include "framework/localization/localized_text.h"
#include "game/board/level_content.h"
#include "game/board/slot_content.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class ItemColorPalette;
class Slots;

// The base of the three gameplay modes, of which a board holds one. It owns the board's turn loop,
// and keeps the state flags, the turn and match counters and the hint timing around it.
class LevelGameplay : public LevelContent, public ILocalized {
public:
    enum class State : int {
        Default = 0,
        Playing = 1,
        WaitTurn = 2,
        LevelComplete = 4,
        LevelFailed = 8,
        GoalsComplete = 16,
    };

    enum class FailReason : int { Shuffle = 0, Context = 1 };

    const Type& GetContentBaseType() const override;
    // Those of the shuffle text, then those of the shuffle's fail reason.
    std::vector<std::string> GetLocalizationKeys() const override;

    // The mode's resolution of matches, run while the matching pool is open.
    virtual Routine Matching() = 0;
    virtual void OnDebugPipeline() {}
    virtual void ShowHint() {}
    virtual void HideHint() {}
    // Whether the player has a move.
    virtual bool IsThereAnyPotentialTurns() = 0;
    // Whether the board holds a match that needs no move.
    virtual bool IsThereAnySolutions() = 0;

    State GetState() const { return state; }
    void SetState(State value) { state = value; }
    void SetState(State flags, bool value);
    bool IsPlaying() const;
    bool IsWaitingForPlayerTurn() const;
    bool IsLevelComplete() const;
    bool IsLevelFailed() const;

    int Turns() const { return turns; }
    // Counts a move, and nothing else.
    void NextTurn() { ++turns; }

    std::shared_ptr<Slots> GetSlots() const { return slots; }
    const std::shared_ptr<ItemColorPalette>& ColorPalette() const { return colorPalette; }

    // Takes its own stream from the board's generator, creates the slot set and takes the palette.
    void OnAddToSpace(Space& space) override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string scoreEffect;
    std::string slotRenderer;
    std::string slotHighlighter;
    // Every resolved match adds 1 before it hits; contents that it makes are born with the value.
    int matchDate = 0;
    // How a cell without a slot acts on a falling line.
    BlockingType nullSlotBlockingType = BlockingType::Obstacle;
    LocalizedText shuffleText;
    LocalizedText shuffleFailReason;
    // Seconds of board time from the start of a wait to the hint; none at 0 or less.
    float hintDelay = 10;
    // While one is listed no hint is shown, and no shuffle is made.
    std::vector<std::weak_ptr<const void>> hintLockers;
    std::vector<std::weak_ptr<const void>> shuffleLockers;
    std::function<void()> onNextTurn = [] {};

protected:
    LevelGameplay() = default;

private:
    std::shared_ptr<ItemColorPalette> colorPalette;
    std::shared_ptr<Slots> slots;
    int turns = 0;
    State state = State::Default;
};

} // namespace KMatchThree::inline Core
