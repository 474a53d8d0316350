/*
 * Runs the course of one show around the supplier's Play, and names the states and results. A
 * ready placement raises onStart and is played; any other raises onError and fails at once. Both
 * ways end in the same closure, which raises onFinish before it calls the caller's handler.
 */
#include "engine/platform/ad_service.h"

#include <array>

namespace Kovalt::inline Engine {

std::string_view NameOf(AdPlacementState state) {
    // The names follow the order of the enumerators; at() throws for a value beyond them.
    constexpr std::array names{"NotAvailable", "Waiting", "Ready"};
    return names.at(static_cast<std::size_t>(state));
}

std::string_view NameOf(AdResult result) {
    constexpr std::array names{"Failed", "Skipped", "Finished"};
    return names.at(static_cast<std::size_t>(result));
}

bool AdService::IsReady(const std::string& placement) const {
    return StateOf(placement) == AdPlacementState::Ready;
}

void AdService::Show(const std::string& placement, ResultHandler onResult) {
    // The placement is captured as a copy, because the advert may end long after the caller's
    // string is gone.
    auto finish = [this, placement, onResult = std::move(onResult)](AdResult result) {
        onFinish.Raise(placement, result);
        if (onResult)
            onResult(result);
    };
    if (IsReady(placement)) {
        onStart.Raise(placement);
        Play(placement, std::move(finish));
    } else {
        onError.Raise("The placement \"" + placement + "\" is not ready");
        finish(AdResult::Failed);
    }
}

} // namespace Kovalt::inline Engine
