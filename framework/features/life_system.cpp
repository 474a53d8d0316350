/*
 * Keeps the player's lives: takes them away, restores them over time and grants spans of infinite
 * lives. The state sits in a LifeSystemData module that Data fetches anew on every access, and
 * changes mark it dirty. Initialize must run first, since it sets the clock and settles a lock
 * left from the last session. BurnLife leads to StartRecovering, whose routine waits for the clock
 * and calls Recover about once a second until the lives are full. The clock may have no time yet,
 * so HasTime guards the uses of Now.
 */
#include "framework/features/life_system.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/app/app.h"
#include "framework/debug/debug_panel.h"
#include "framework/device/network_time.h"
#include "framework/labels/reference_values.h"
#include "framework/labels/ui_refresh.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/routines/waits.h"

#include <fmt/core.h>

#include <algorithm>
#include <limits>

namespace Kovalt::inline Features {
namespace {

constexpr std::string_view debugGroup = "Lives";

// Needs a value of 0 or more, or the subtraction itself would overflow; AddLife turns other values
// away. With a count of 2147483646 and a value of 5, the count exceeds 2147483642, so the result
// is the largest int.
int SaturatingAdd(int count, int value) {
    return count > std::numeric_limits<int>::max() - value ? std::numeric_limits<int>::max()
                                                           : count + value;
}

// Hours, minutes and seconds of a span that is not negative, the hours without a day part.
struct Clockface {
    // A negative span counts as zero. 3723 seconds become 1 hour, 62 % 60 = 2 minutes and 3
    // seconds.
    explicit Clockface(TimeSpan span)
        : totalSeconds(std::max<std::int64_t>(span.Ticks(), 0) / TimeSpan::ticksPerSecond),
          hours(totalSeconds / 3600),
          minutes(totalSeconds / 60 % 60),
          seconds(totalSeconds % 60) {}

    // Must stay the first member: the other three are computed from it, and members are
    // initialized in the order of their declaration.
    std::int64_t totalSeconds;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

} // namespace

void LifeSystemData::Serialize(Writer& writer) const {
    writer.Write("count", count);
    writer.Write("lifeLock", lifeLock);
    writer.Write("lastBurn", lastBurn);
    writer.Write("infiniteLifeEnd", infiniteLifeEnd);
}

void LifeSystemData::Deserialize(const Reader& reader) {
    reader.Read("count", count);
    reader.Read("lifeLock", lifeLock);
    reader.Read("lastBurn", lastBurn);
    reader.Read("infiniteLifeEnd", infiniteLifeEnd);
}

void LifeSystem::AddReferences() {
    const std::shared_ptr<LifeSystem> lifeSystem = Integration::Get<LifeSystem>();
    if (!lifeSystem)
        return;
    // The launch keeps its integrations for as long as the values can be read.
    ReferenceValues::Add("Lives", [weak = std::weak_ptr(lifeSystem)] {
        const auto self = weak.lock();
        return self ? self->Data().count : 0;
    });
    ReferenceValues::Add("LiveSlots", [weak = std::weak_ptr(lifeSystem)] {
        const auto self = weak.lock();
        return self ? self->lifeCount : 0;
    });
}

// The seconds are truncated, so that the timer shows 00:01 in the last second and never 00:00.
std::string LifeSystem::TimeSpanToString(TimeSpan timeSpan) {
    const Clockface face(std::max(timeSpan, TimeSpan::FromSeconds(1)));
    const std::string minutesAndSeconds = fmt::format("{:02}:{:02}", face.minutes, face.seconds);
    return face.hours > 0 ? fmt::format("{}:{}", face.hours, minutesAndSeconds) : minutesAndSeconds;
}

void LifeSystem::Initialize() {
    if (auto networkTime = Integration::Get<NetworkTime>())
        timeProvider = std::move(networkTime);
    else
        timeProvider = std::make_shared<SystemTimeProvider>();
    data = Core::App::GetData().GetModule<LifeSystemData>();
    LifeSystemData& lives = Data();
    // A lock that is still set means a level began and neither UnlockLife nor BurnLife followed,
    // so its life is burnt now.
    if (lives.lifeLock)
        BurnLife();
    // lastBurn is stored with the player data, so the routine's first pass also grants the lives
    // that came back while the game was closed.
    if (lives.count < lifeCount)
        StartRecovering();
}

bool LifeSystem::HasLife() const {
    return HasInfiniteLife() || Data().count > 0;
}

bool LifeSystem::HasInfiniteLife() const {
    return GetInfiniteLifeTime() > TimeSpan();
}

void LifeSystem::LockLife() {
    Data().lifeLock = true;
    Data().SetDirty();
}

void LifeSystem::UnlockLife() {
    Data().lifeLock = false;
    Data().SetDirty();
}

void LifeSystem::BurnLife() {
    LifeSystemData& lives = Data();
    if (!lives.lifeLock)
        return;
    // The check for more than 0 also keeps the count from reaching -1, which Data would take for a
    // module never filled and set to full.
    if (!HasInfiniteLife() && lives.count > 0)
        --lives.count;
    lives.lifeLock = false;
    lives.SetDirty();
    StartRecovering();
    UIRefresh::Invoke();
}

void LifeSystem::SetFull() {
    LifeSystemData& lives = Data();
    // With a limit of 5, a count of 2 becomes 5 and a count of 7 stays 7.
    lives.count = std::max(lives.count, lifeCount);
    lives.lastBurn = {};
    lives.SetDirty();
}

void LifeSystem::AddLife(int value) {
    if (value <= 0)
        return;
    LifeSystemData& lives = Data();
    lives.count = SaturatingAdd(lives.count, value);
    // Below the limit lastBurn stays, so the period that runs now goes on and its elapsed part is
    // kept.
    if (lives.count >= lifeCount)
        lives.lastBurn = {};
    lives.SetDirty();
}

void LifeSystem::AddInfiniteLife(TimeSpan timeSpan) {
    if (timeSpan <= TimeSpan() || !HasTime())
        return;
    LifeSystemData& lives = Data();
    const DateTime now = Now();
    // An end in the past is moved up to now, or the new span would be partly used up already. An
    // end still ahead is extended: 10 minutes left plus 60 make 70.
    if (lives.infiniteLifeEnd < now)
        lives.infiniteLifeEnd = now;
    lives.infiniteLifeEnd = lives.infiniteLifeEnd + timeSpan;
    lives.SetDirty();
}

TimeSpan LifeSystem::GetInfiniteLifeTime() const {
    return HasTime() ? Data().infiniteLifeEnd - Now() : TimeSpan();
}

TimeSpan LifeSystem::GetRecoveringTime() const {
    const LifeSystemData& lives = Data();
    if (!lives.IsRecovering() || !HasTime())
        return {};
    // A period begun at 12:00 with a span of 20 minutes has 15 minutes left at 12:05. The result
    // can fall below zero until the next pass of Recover moves lastBurn on.
    return lives.lastBurn + lifeRecoveryTimeSpan - Now();
}

// A recovery time span of zero would divide by it.
float LifeSystem::GetRecoveringProgress() const {
    if (!Data().IsRecovering() || !HasTime() || lifeRecoveryTimeSpan <= TimeSpan())
        return 0;
    const double period = lifeRecoveryTimeSpan.TotalSeconds();
    const double left = GetRecoveringTime().TotalSeconds();
    // The share of the period that has passed: with 300 of 1200 seconds left, (1200 - 300) / 1200
    // = 0.75.
    return static_cast<float>((period - left) / period);
}

bool LifeSystem::IsRecovering() const {
    return Data().count < lifeCount && Data().IsRecovering();
}

Routine LifeSystem::DebugLogic(std::weak_ptr<LifeSystem> weakSelf) {
    // Wraps an action for a debug button. The button holds the life system weakly, so it does not
    // keep it alive, and does no more than refresh the interface once it is gone.
    const auto act = [weakSelf](void (*action)(LifeSystem&)) {
        return [weakSelf, action] {
            if (const auto self = weakSelf.lock())
                action(*self);
            UIRefresh::Invoke();
        };
    };
    DebugPanel::Log("Recover", debugGroup, act([](LifeSystem& self) { self.SetFull(); }));
    DebugPanel::Log("Infinite for 1 min", debugGroup,
                    act([](LifeSystem& self) { self.AddInfiniteLife(TimeSpan::FromSeconds(60)); }));
    DebugPanel::Log("Infinite for 1 hour", debugGroup, act([](LifeSystem& self) {
                        self.AddInfiniteLife(TimeSpan::FromSeconds(3600));
                    }));
    while (!weakSelf.expired()) {
        {
            // The strong pointer must be released before the yield below, or the waiting routine
            // would keep the life system alive and the loop would not end.
            const auto self = weakSelf.lock();
            const LifeSystemData& lives = self->Data();
            std::string recovering = "No";
            if (lives.IsRecovering() && !self->HasTime()) {
                recovering = "Wait";
            } else if (lives.IsRecovering()) {
                const Clockface face(self->GetRecoveringTime());
                recovering =
                    fmt::format("{:02}:{:02}:{:02}", face.hours % 24, face.minutes, face.seconds);
            }
            DebugPanel::Log("Life Recovering", debugGroup, recovering);
            DebugPanel::Log("Life Count", debugGroup,
                            fmt::format("{}/{}", lives.count, self->lifeCount));
            DebugPanel::Log("Life Lock", debugGroup, lives.lifeLock);
        }
        co_yield WaitTimeSpan(1.0);
    }
}

void LifeSystem::Serialize(Writer& writer) const {
    Integration::Serialize(writer);
    writer.Write("lifeCount", lifeCount);
    writer.Write("lifeRecoveryTimeSpan", lifeRecoveryTimeSpan);
}

void LifeSystem::Deserialize(const Reader& reader) {
    Integration::Deserialize(reader);
    reader.Read("lifeCount", lifeCount);
    reader.Read("lifeRecoveryTimeSpan", lifeRecoveryTimeSpan);
}

// The player data may have been read anew since the last call, and a module that was never
// filled starts full.
LifeSystemData& LifeSystem::Data() const {
    data = Core::App::GetData().GetModule<LifeSystemData>();
    if (data->count < 0) {
        data->count = lifeCount;
        data->lastBurn = {};
        data->SetDirty();
    }
    return *data;
}

DateTime LifeSystem::Now() const {
    return timeProvider->UTCNow();
}

bool LifeSystem::HasTime() const {
    return timeProvider && timeProvider->HasTime();
}

// A routine that ends in its first step has ended by the time Run returns, so the handle, not a
// flag, tells whether one runs.
void LifeSystem::StartRecovering() {
    // Both Initialize and BurnLife can ask for recovery, and a second routine beside the first
    // would do the same work twice.
    if (!recovering.IsRunning())
        recovering = Run(LifeRecovering(std::static_pointer_cast<LifeSystem>(shared_from_this())));
}

Routine LifeSystem::LifeRecovering(std::weak_ptr<LifeSystem> weakSelf) {
    for (;;) {
        // Recover reads the clock, so every pass first waits until there is a time.
        co_yield WaitForTime(weakSelf);
        bool isFull = false;
        {
            const auto self = weakSelf.lock();
            if (!self)
                co_return;
            isFull = self->Recover();
        }
        if (isFull)
            break;
        co_yield WaitTimeSpan(1.0);
    }
    // Recover leaves lastBurn alone when it finds the lives already full, so it is cleared here
    // and IsRecovering turns false.
    if (const auto self = weakSelf.lock()) {
        self->Data().lastBurn = {};
        self->Data().SetDirty();
    }
}

// Whole periods since lastBurn give a life each, so the part of a period that has passed carries
// over to the next life. True once the lives are full.
bool LifeSystem::Recover() {
    LifeSystemData& lives = Data();
    if (lives.count >= lifeCount)
        return true;
    const DateTime now = Now();
    // No period runs yet, as after a burn from full lives, so the first one starts at this moment.
    if (!lives.IsRecovering()) {
        lives.lastBurn = now;
        lives.SetDirty();
    }
    const int countBefore = lives.count;
    // With lastBurn at 12:00, a span of 20 minutes, a count of 1 and a limit of 5, at 12:50 the
    // loop grants lives for 12:20 and 12:40. It stops with a count of 3 and lastBurn at 12:40, so
    // 10 minutes remain. A span of zero ends too, since each turn adds a life until the limit.
    while (lives.lastBurn + lifeRecoveryTimeSpan <= now) {
        lives.SetDirty();
        ++lives.count;
        if (lives.count >= lifeCount) {
            lives.lastBurn = {};
            break;
        }
        lives.lastBurn = lives.lastBurn + lifeRecoveryTimeSpan;
    }
    if (lives.count != countBefore)
        UIRefresh::Invoke();
    return lives.count >= lifeCount;
}

Routine LifeSystem::WaitForTime(std::weak_ptr<LifeSystem> weakSelf) {
    // Ends as well when the life system is gone, so the caller must lock its pointer again and
    // check it.
    while (!weakSelf.expired() && !weakSelf.lock()->HasTime())
        co_yield NextStep;
}

} // namespace Kovalt::inline Features
