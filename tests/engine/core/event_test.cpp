/*
 * Checks how long event handlers live and what a raising does when they change in the middle of
 * it. The handlers append letters to a string, so one comparison at the end shows who ran, when
 * and in what order.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>

namespace Kovalt {
namespace {

TEST(Event, AHandlerLastsAsLongAsItsTokenOrItsOwner) {
    Event<int> event;
    std::string calls;
    auto owner = std::make_shared<int>();
    Subscription kept = event.Subscribe([&](int n) { calls += "k" + std::to_string(n); });
    // Detach gives up the token, so this handler lasts until its owner dies.
    event.Subscribe(owner, [&](int n) { calls += "o" + std::to_string(n); }).Detach();
    {
        const Subscription scoped = event.Subscribe([&](int) { calls += "s"; });
        event.Raise(1);
    }
    event.Raise(2);
    owner.reset();
    event.Raise(3);
    EXPECT_EQ(event.Count(), 1u);
    kept = {};
    event.Raise(4);

    EXPECT_EQ(calls, "k1o1sk2o2k3");
}

TEST(Event, ChangesDuringARaisingNeverAddToIt) {
    Event<> event;
    std::string calls;
    Subscription first, second, late;
    first = event.Subscribe([&] {
        calls += "1";
        first.Cancel();
        second.Cancel();
        // Added in mid-raise, it waits for the next one: the first raising writes 13, the second
        // 3L.
        late = event.Subscribe([&] { calls += "L"; });
    });
    second = event.Subscribe([&] { calls += "2"; });
    const Subscription third = event.Subscribe([&] { calls += "3"; });

    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, "133L");
}

TEST(Event, MayBeDestroyedByItsHandlerAndBeforeItsTokens) {
    auto event = std::make_unique<Event<>>();
    bool reachedTheNext = false;
    const Subscription first = event->Subscribe([&] { event.reset(); });
    const Subscription second = event->Subscribe([&] { reachedTheNext = true; });

    event->Raise();
    EXPECT_TRUE(reachedTheNext);
    // The event is already gone, yet its token can still be asked.
    EXPECT_FALSE(second.IsActive());
}

} // namespace
} // namespace Kovalt
