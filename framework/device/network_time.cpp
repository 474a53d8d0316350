/*
 * Keeps a UTC time obtained from servers and runs scheduled actions when it reaches them. One
 * routine does the work, a step per frame: while `needToRequest` is set it asks the servers,
 * otherwise it adds the time that the device's clock has advanced. Regaining the focus or a jump
 * of that clock sets the flag again, and the next step then forgets the old time before asking.
 * The routines hold only weak pointers, so they end once the object is released.
 */
#include "framework/device/network_time.h"

#include "engine/core/console.h"
#include "engine/platform/platform.h"
#include "framework/app/app.h"
#include "framework/debug/debug_panel.h"
#include "framework/labels/ui_refresh.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/routines/waits.h"

#include <cmath>

namespace Kovalt::inline Services {
namespace {

constexpr float retrySeconds = 20;
// Further than this between two frames, and the clock was set or the game was asleep.
constexpr double longestGapSeconds = 5;

std::string TextOf(DateTime time) {
    const CalendarTime at = time.ToCalendar();
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", at.year, at.month, at.day, at.hour,
                       at.minute, at.second);
}

// Signed hours: 19800 seconds give "+5.5 h", and zero gives "+0 h".
std::string TextOf(TimeSpan span) {
    return fmt::format("{:+g} h", span.TotalSeconds() / 3600);
}

void Display(const NetworkTime& time) {
    constexpr std::string_view group = "Network Time";
    constexpr auto unknown = "Is Unknown";
    DebugPanel::Log("Current Time UTC", group, time.HasTime() ? TextOf(time.UTCNow()) : unknown);
    DebugPanel::Log("Current Time", group, time.HasTime() ? TextOf(time.Now()) : unknown);
    DebugPanel::Log("Current Time Zone", group, TextOf(time.Zone()));
    DebugPanel::Log("Debug Time Offset", group, TextOf(time.debugTimeOffset));
}

} // namespace

// The object must be owned by a shared_ptr. If it is inactive no routine starts, so the time stays
// unknown and scheduled tasks wait.
void NetworkTime::Initialize() {
    if (!active)
        return;
    const auto self = std::static_pointer_cast<NetworkTime>(shared_from_this());
    focusWatch = Core::App::OnFocus().Subscribe([this] { needToRequest = true; });
    Run(Keeping(self));
    if (const auto& info = Platform::Current().Info(); info.isEditor || info.isDevelopmentBuild)
        Run(Displaying(self));
}

DateTime NetworkTime::UTCNow() const {
    if (!utcNow)
        throw InvalidOperationError("Current time is unknown. NTP servers are not avaliable.");
    return *utcNow;
}

void NetworkTime::Schedule(std::function<void()> action, DateTime time) {
    // An empty action is dropped, since calling it would throw. Scheduling is allowed while the
    // time is unknown: the task waits until a request has succeeded.
    if (action)
        tasks.push_back({std::move(action), time});
}

void NetworkTime::Serialize(Writer& writer) const {
    Integration::Serialize(writer);
    writer.Write("debugTimeOffset", debugTimeOffset);
    writer.Write("servers", servers);
}

void NetworkTime::Deserialize(const Reader& reader) {
    Integration::Deserialize(reader);
    reader.Read("debugTimeOffset", debugTimeOffset);
    servers = ReadObjects<NTPServer>(reader, "servers");
}

Routine NetworkTime::Keeping(std::weak_ptr<NetworkTime> weakSelf) {
    for (bool isRetry = false; auto self = weakSelf.lock();) {
        if (self->needToRequest) {
            // A retry has nothing to forget, because the first attempt already emptied the time
            // and refreshed the zone.
            if (!isRetry)
                self->Forget();
            isRetry = !self->AskServers();
        } else {
            self->FollowDeviceClock();
        }
        // Checked again because FollowDeviceClock may just have found a jump, and tasks must not
        // run by a time in doubt.
        if (!self->needToRequest)
            self->RunDueTasks();

        // Let go before the wait; a strong pointer held across it would keep the object alive for
        // up to twenty seconds more.
        self.reset();
        if (isRetry)
            co_yield Wait(retrySeconds);
        else
            co_yield NextStep;
    }
}

Routine NetworkTime::Displaying(std::weak_ptr<NetworkTime> weakSelf) {
    while (!weakSelf.expired()) {
        Display(*weakSelf.lock());
        co_yield NextStep;
    }
}

void NetworkTime::Forget() {
    utcNow.reset();
    // A moment passes between the two readings.
    const DateTime deviceUtc = Clock::Current().UtcNow();
    const TimeSpan offset = Clock::Current().Now() - deviceUtc;
    // Rounding removes that moment: an offset of 7200.0003 seconds becomes 7200.
    timeZone = TimeSpan::FromSeconds(std::round(offset.TotalSeconds()));
    UIRefresh::Invoke();
}

bool NetworkTime::AskServers() {
    // The loop stops at the first answer, and asks nobody if a time is still set, so Forget has to
    // come first.
    for (auto server = servers.begin(); !utcNow && server != servers.end(); ++server)
        utcNow = (*server)->GetTime();
    if (!utcNow) {
        Console::Log("All NTP servers are not avaliable");
        return false;
    }

    Console::Guard([this] { onGetTime.Raise(); });
    UIRefresh::Invoke();
    needToRequest = false;
    UIRefresh::Invoke();
    lastUpdate = Clock::Current().UtcNow();
    return true;
}

void NetworkTime::FollowDeviceClock() {
    const DateTime deviceUtc = Clock::Current().UtcNow();
    // `lastUpdate` moves on in either case. A gap of 0.016 s is added to the time, while a clock
    // set back an hour gives -3600 s, which is beyond the limit in size and leads to a request.
    const TimeSpan gap = deviceUtc - std::exchange(lastUpdate, deviceUtc);
    if (std::abs(gap.TotalSeconds()) > longestGapSeconds)
        needToRequest = true;
    else
        utcNow = UTCNow() + gap;
}

// What a task schedules waits for the next frame, even if it is due.
void NetworkTime::RunDueTasks() {
    // Due tasks leave the list before the first one runs, as an action may call Schedule and so
    // reallocate `tasks`. They run in the order in which they were scheduled, not by their times.
    const auto isDue = [now = UTCNow()](const Task& task) { return task.time <= now; };
    std::vector<Task> due;
    std::ranges::copy_if(tasks, std::back_inserter(due), isDue);
    std::erase_if(tasks, isDue);
    for (const Task& task : due)
        Console::Guard(task.action);
}

} // namespace Kovalt::inline Services
