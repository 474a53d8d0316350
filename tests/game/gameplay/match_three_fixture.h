#pragma once

#include "../board/board_records.h"
#include "framework/controls/touch_control.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/board/slot.h"
#include "game/board/slots.h"
#include "game/content/bomb.h"
#include "game/content/chip.h"
#include "game/content/chip_mix.h"
#include "game/gameplay/match_three_gameplay.h"
#include "game/gameplay/score.h"
#include "tests/support/space_fixture.h"

#include <functional>
#include <map>

// A small board of the swap mode, placed off the origin and scaled as the game places it, with
// fingers that touch it in world coordinates.
namespace KMatchThree::SwapTesting {

using namespace BoardTesting;

// The plain chip, which the catalogue marks as its default element. It counts its selections.
struct Candy : SimpleChip {
    void OnSelect() override {
        ++selects;
        SimpleChip::OnSelect();
    }
    void OnUnselect() override {
        ++unselects;
        SimpleChip::OnUnselect();
    }

    int selects = 0;
    int unselects = 0;
};

// A coloured bomb whose explosion only counts.
struct Flare : BombChipBase, IColored {
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }

    Routine Exploding() override;

    int explosions = 0;
};

// A mix that keeps its chips and does nothing else.
struct Blend : ChipMix {
    Routine Logic() override { return {}; }
    void Prepare(const std::shared_ptr<Chip>& centerChip,
                 const std::shared_ptr<Chip>& secondChip) override {
        prepared = {centerChip, secondChip};
    }

    std::vector<std::shared_ptr<Chip>> prepared;
};

class SwapBoard : public BoardRecords {
protected:
    // Where the board's root stands in the world, and its scale.
    static constexpr Vector2 origin{-1.5f, 2.25f};
    static constexpr float scale = 1.6f;

    SwapBoard();
    ~SwapBoard() override;

    // Rows, the top one first: a digit is a plain chip of that colour, 'u' a universal chip, 'S' a
    // bomb that fires on a swap, 'D' one that fires on a double tap, 'X' one that fires on
    // neither (all three of colour 9), '#' a block, '.' an empty slot and ' ' no slot. A board
    // built before is killed first. The turn loop has not started.
    void Build(const std::vector<std::string>& rows);
    // Starts the turn loop and lets it settle.
    void Start();
    // One frame of 1/60 s.
    void Frame(int count = 1);
    // From the next frame on, frames until the loop waits for the player's move, at most the count;
    // false if it never did.
    bool Settle(int count = 120);
    // Frames until the next wait task begins, before it looks for moves or shuffles; false if none
    // began within the count.
    bool RunToWait(int count = 200);
    // The board as rows, top first, written as Build reads them; a new bomb of a match is 'L'.
    std::vector<std::string> Rows() const;

    std::shared_ptr<Slot> At(int x, int y) const;
    template <class T = Chip>
    std::shared_ptr<T> ChipAt(int x, int y) const {
        return std::dynamic_pointer_cast<T>(At(x, y)->GetCurrentContent());
    }
    // The world point of the slot's centre, moved by the offset in board units.
    static Vector2 WorldOf(int x, int y, Vector2 offset = {});

    // The first slot that the chip is put into within the frames; null when it goes nowhere.
    int2 DestinationOf(const std::shared_ptr<Chip>& chip, int frames = 30);

    void Press(Vector2 world, int finger = 1);
    void Drag(Vector2 world, int finger = 1);
    void Lift(int finger = 1);
    void Tap(int x, int y) {
        Press(WorldOf(x, y));
        Lift();
    }

    // Changes the next level before its board is built, such as to give it extensions.
    std::function<void(Level&)> design;
    // The catalogue ID of the plain chips that Build puts down: "candy", or "lit", which has a body
    // whose animator shows the clips that it plays.
    std::string plainChip = "candy";
    std::shared_ptr<SpaceTesting::Orchard> space;
    std::shared_ptr<Field> field;
    std::shared_ptr<MatchThreeGameplay> mode;
    std::shared_ptr<Score> score;
    std::shared_ptr<TouchControl> control;
    std::map<int, TouchStory> stories;
    int waits = 0;
    Subscription waitWatch;
};

} // namespace KMatchThree::SwapTesting
