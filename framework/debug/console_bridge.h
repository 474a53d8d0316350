#pragma once

#include "engine/core/console.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Kovalt::inline DebugTools {

// Publishes the console's latest lines in the debug panel for as long as it lives: a group for each
// kind, the newest first. A line that comes again only moves up, so it crowds no other out.
class ConsoleBridge {
public:
    static constexpr std::size_t linesPerGroup = 30;
    // By Console::Kind.
    static constexpr std::array<std::string_view, 4> groups{"Log", "Warning", "Error", "Exception"};

    ConsoleBridge();
    ConsoleBridge(const ConsoleBridge&) = delete;
    ConsoleBridge& operator=(const ConsoleBridge&) = delete;
    ~ConsoleBridge();

private:
    void Publish(const Console::Entry& line);

    std::array<std::vector<std::shared_ptr<const Console::Entry>>, groups.size()> latest;
    Subscription watch;
};

} // namespace Kovalt::inline DebugTools
