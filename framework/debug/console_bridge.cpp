#include "framework/debug/console_bridge.h"

#include "framework/debug/debug_panel.h"

namespace Kovalt::inline DebugTools {

ConsoleBridge::ConsoleBridge() {
    for (const Console::Entry& line : Console::History())
        Publish(line);
    watch = Console::OnEntry().Subscribe([this](const Console::Entry& line) { Publish(line); });
}

ConsoleBridge::~ConsoleBridge() {
    for (const std::string_view group : groups)
        DebugPanel::RemoveGroup(group);
}

// An entry is named by its place in the group, and the lines move through the entries.
void ConsoleBridge::Publish(const Console::Entry& line) {
    const auto kind = static_cast<std::size_t>(line.kind);
    auto& lines = latest[kind];
    std::erase_if(lines, [&line](const auto& kept) { return kept->text == line.text; });
    lines.insert(lines.begin(), std::make_shared<const Console::Entry>(line));
    if (lines.size() > linesPerGroup)
        lines.pop_back();

    for (std::size_t place = 0; place < lines.size(); ++place)
        DebugPanel::Log(std::to_string(place + 1), groups[kind], lines[place]);
}

} // namespace Kovalt::inline DebugTools
