#pragma once

#include "engine/core/event.h"
#include "framework/user_path/user_path.h"
#include "framework/user_path/user_path_state.h"

namespace Kovalt::Core {

// Begins a chain each time that one of the chosen events of the application is raised.
class UserPath::AppEvent final : public UserPathSource {
public:
    // Stored files hold these numbers.
    enum class Event { FirstLaunch = 1, Launch = 2, Focus = 4, Unfocus = 8 };

    void Initialize() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    Event events{};

private:
    Routine Logic() override;

    std::vector<Subscription> watches;
};
void EnableFlags(UserPath::AppEvent::Event);

} // namespace Kovalt::Core
