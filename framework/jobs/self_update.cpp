#include "framework/jobs/self_update.h"

#include "engine/core/console.h"

#include <limits>

namespace Kovalt::inline Jobs {

void IUpdatable::MakeUnupdated() {
    if (dynamic_cast<ISelfUpdate*>(this))
        updateID = std::numeric_limits<int>::min();
}

void IUpdatable::SureToUpdate(Updater& updater) {
    if (auto* const self = dynamic_cast<ISelfUpdate*>(this))
        self->TakeTurn(updater);
}

void ISelfUpdate::TakeTurn(Updater& updater) {
    const int pass = updater.frameID;
    if (UpdateID() == pass)
        return;
    // Marked beforehand too, or two that depend on each other would recurse without end.
    SetUpdateID(pass);
    Console::Guard([&] { UpdateFrame(updater); });
    SetUpdateID(pass);
}

} // namespace Kovalt::inline Jobs
