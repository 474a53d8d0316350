#pragma once

#include "framework/user_path/user_path_state.h"

namespace Kovalt::Core {

// Waits in engine time: for the float that it pulls, or else for `seconds`.
class WaitNode final : public UserPathFilter {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    const Port durationPort{*this, 2, "Duration (Float)", Port::Info::Input, Side::Left};
    float seconds = 5;

private:
    Routine Logic() override;
};

} // namespace Kovalt::Core

namespace Kovalt::inline UI {

// Waits until one of the pages is shown and has come to rest. One that shows already does not
// count.
class WaitPageNode final : public Core::UserPathFilter {
public:
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::vector<std::string> pageNames;

private:
    Routine Logic() override;
};

} // namespace Kovalt::inline UI
