/*
 * Runs interstitial adverts as steps of a user path, waiting by yielding until the next step.
 */
#include "framework/user_path/advert_nodes.h"

#include "base/utilities/delayed_access.h"
#include "framework/adverts/adverts.h"

namespace Kovalt::Core {

Routine AdShowNode::Logic() {
    using Adverts::Callback;
    if (!Adverts::IsReady(AdType::Interstitial)) {
        Push(failedPort);
        co_return;
    }

    // Shared, because a report may come after this routine has been dropped.
    const auto progress = std::make_shared<Callback>(Callback::Start);
    Adverts::ShowAds({}, [progress](Callback report) { *progress = report; });
    // The callback only writes the shared value, and this loop polls it. A report of Start keeps
    // it waiting.
    while (*progress == Callback::Start)
        co_yield NextStep;
    Push(*progress == Callback::Complete ? successPort : failedPort);
}

Routine AdPreloadNode::Logic() {
    // The gate is made once, outside the repeated steps, so its timing carries over from one yield
    // to the next.
    for (DelayedAccess gate(1);;) {
        if (gate.GetAccess()) {
            if (Adverts::IsReady(AdType::Interstitial))
                co_return;
            Adverts::Preload(AdType::Interstitial);
        }
        co_yield NextStep;
    }
}

} // namespace Kovalt::Core
