#pragma once

#include "framework/user_path/user_path_state.h"

namespace Kovalt::Core {

// Shows an interstitial if it can. Before its output it pushes whether one was shown.
class AdShowNode final : public UserPathFilter {
public:
    const Port successPort{*this, 2, "Success", Port::Info::Output, Side::Right};
    const Port failedPort{*this, 3, "Failed", Port::Info::Output, Side::Right};

private:
    Routine Logic() override;
};

// Asks once a second for an interstitial to be loaded, until one is ready.
class AdPreloadNode final : public UserPathFilter {
    Routine Logic() override;
};

} // namespace Kovalt::Core
