#pragma once

#include "engine/time/date_time.h"
#include "framework/integrations/integration.h"
#include "framework/routines/coroutine_core.h"
#include "framework/storage/game_data.h"

#include <memory>
#include <string>

namespace Kovalt::inline Services {
class ITimeProvider;
} // namespace Kovalt::inline Services

namespace Kovalt::inline Features {

// The module of the player data that holds the player's lives. A count below 0 marks a module
// that was never filled. Unset times are tick 0.
class LifeSystemData final : public GameData::Module {
public:
    // A recovery period runs.
    bool IsRecovering() const { return lastBurn.Ticks() != 0; }

    // "count", "lifeLock", "lastBurn", "infiniteLifeEnd"; the times as their tick counts.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    int count = -1;
    // A running level holds one life.
    bool lifeLock = false;
    // The start of the recovery period that runs now, UTC.
    DateTime lastBurn;
    // When infinite lives end, UTC.
    DateTime infiniteLifeEnd;
};

// Lives: a level locks one as it starts, a win gives it back and a loss or leaving burns it. Burnt
// lives come back one per recovery period on the life system's clock, so time spent with the game
// closed counts. An integration: whoever uses lives asks Integration::Get<LifeSystem>(), and
// without one levels are played without them. Counts stop at the largest int and never wrap.
class LifeSystem final : public Integration {
public:
    // Registers the reference values "Lives" and "LiveSlots" when a life system is in use.
    static void AddReferences();
    // The timer text: "19:05", "1:02:03"; a second at least.
    static std::string TimeSpanToString(TimeSpan timeSpan);

    std::string GetName() const override { return "Life System"; }
    void Initialize() override;

    bool HasLife() const;
    bool HasInfiniteLife() const;
    void LockLife();
    // The locked life stays with the player.
    void UnlockLife();
    // Consumes the locked life, unless infinite lives run, and always clears the lock.
    void BurnLife();
    // Never lowers a count above the limit.
    void SetFull();
    void AddLife(int value);
    void AddInfiniteLife(TimeSpan timeSpan);
    // Negative once infinite lives have ended; zero while the clock has no time.
    TimeSpan GetInfiniteLifeTime() const;
    TimeSpan GetRecoveringTime() const;
    float GetRecoveringProgress() const;
    bool IsRecovering() const;

    // Adds the debug panel's group "Lives" and keeps its values; nothing starts it.
    static Routine DebugLogic(std::weak_ptr<LifeSystem> weakSelf);

    // After the entries of an integration: "lifeCount", then "lifeRecoveryTimeSpan" in ticks.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The player's lives, for reading; the operations above change them.
    const LifeSystemData& Lives() const { return Data(); }

    int lifeCount = 5;
    TimeSpan lifeRecoveryTimeSpan = TimeSpan::FromSeconds(20 * 60);
    std::shared_ptr<ITimeProvider> timeProvider;
    // The module of the player data, followed whenever the player data is read anew.
    mutable std::shared_ptr<LifeSystemData> data;

private:
    LifeSystemData& Data() const;
    DateTime Now() const;
    bool HasTime() const;
    void StartRecovering();
    bool Recover();
    static Routine LifeRecovering(std::weak_ptr<LifeSystem> weakSelf);
    static Routine WaitForTime(std::weak_ptr<LifeSystem> weakSelf);

    RunningRoutine recovering;
};

} // namespace Kovalt::inline Features
