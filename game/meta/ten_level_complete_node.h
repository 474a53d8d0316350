#pragma once

#include "framework/user_path/user_path_state.h"

namespace Kovalt::inline Store {

// A value of the user path: true after every fifth won level (5, 10, 15 ...), so that a path can
// act on a round number of wins.
class TenLevelCompleteNode final : public Core::UserPathValueProvider {
public:
    std::any TryGetValue() override;
};

} // namespace Kovalt::inline Store
