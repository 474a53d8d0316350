#pragma once

#include <memory>

namespace KMatchThree::inline Core {

// What a board may play, wait for and show. A board runs with everything allowed; the rest of a won
// level is fast-forwarded with nothing allowed, and its logic stays the same. Board code asks these
// switches before it plays a sound or clip, emits an effect or a body, or waits for time.
class PuzzleSimulation {
public:
    virtual ~PuzzleSimulation() = default;

    virtual bool AllowSounds() const = 0;
    // Without animations chips move to their targets at once, and swaps and jumps are not shown.
    virtual bool AllowAnimations() const = 0;
    virtual bool AllowEffects() const = 0;
    // Without waits the timed pauses of destructions, explosions and the bonus are skipped.
    virtual bool AllowToWait() const = 0;
    // Without bodies slot contents are pure logic.
    virtual bool AllowBodies() const = 0;
};

class GeneralPuzzleSimulation final : public PuzzleSimulation {
public:
    bool AllowSounds() const override { return true; }
    bool AllowAnimations() const override { return true; }
    bool AllowEffects() const override { return true; }
    bool AllowToWait() const override { return true; }
    bool AllowBodies() const override { return true; }
};

class FastForwardSimulation final : public PuzzleSimulation {
public:
    bool AllowSounds() const override { return false; }
    bool AllowAnimations() const override { return false; }
    bool AllowEffects() const override { return false; }
    bool AllowToWait() const override { return false; }
    bool AllowBodies() const override { return false; }
};

// Whatever must hear when the board's switches change.
class IPuzzleSimulationSensitive {
public:
    virtual ~IPuzzleSimulationSensitive() = default;

    virtual void OnChangeSimulation(std::shared_ptr<PuzzleSimulation> simulation) = 0;
};

} // namespace KMatchThree::inline Core
