#include "base/utilities/loggers.h"

#include "engine/core/errors.h"
#include "engine/core/utf8.h"
#include "engine/time/clock.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace Kovalt::Core {
namespace {

struct KindStyle {
    std::string_view label;
    // The terminal's escape sequence; empty leaves the colour as it is.
    std::string_view color;
};

KindStyle StyleOf(const KDebug::IMessage& message) {
    if (dynamic_cast<const KDebug::PlainMessage*>(&message))
        return {"PLAIN: ", "\x1b[97m"};
    if (dynamic_cast<const KDebug::WarningMessage*>(&message))
        return {"WARNING: ", "\x1b[93m"};
    if (dynamic_cast<const KDebug::ErrorMessage*>(&message))
        return {"ERROR: ", "\x1b[31m"};
    if (dynamic_cast<const KDebug::ExceptionMessage*>(&message))
        return {"EXCEPTION: ", "\x1b[91m"};
    return {"UNKNOWN: ", {}};
}

std::string Cropped(const std::string& line) {
    std::size_t end = 0;
    for (std::size_t count = 0; count < FileLog::logCrop && end < line.size(); ++count)
        Utf8::Decode(line, end);
    return end == line.size() ? line : line.substr(0, end) + "...";
}

} // namespace

void ConsoleLog::OnLogMessage(const KDebug::IMessage& message) {
    // A terminal cannot be asked for its colour, so the line ends by going back to the default.
    const std::string_view color = isatty(STDOUT_FILENO) ? StyleOf(message).color : "";
    fmt::print("{}{}{}\n", color, message.Head(), color.empty() ? "" : "\x1b[39m");
    std::fflush(stdout);
}

void FileLog::OnLogMessage(const KDebug::IMessage& message) {
    const CalendarTime now = Clock::Current().Now().ToCalendar();
    const std::string date = fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
    const std::string line = fmt::format("[{} {:02}:{:02}:{:02}] {}{}", date, now.hour, now.minute,
                                         now.second, StyleOf(message).label, message.Head());
    const std::filesystem::path logFile = logDirectory / fmt::format("Log_{}.txt", date);

    const std::scoped_lock lock(fileLock);
    std::ofstream file(logFile, std::ios::app);
    if (!(file << Cropped(line) << '\n' << std::flush))
        throw Error("Cannot write to " + logFile.string());
}

} // namespace Kovalt::Core
