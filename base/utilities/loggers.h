#pragma once

#include "base/utilities/log.h"

#include <cstddef>
#include <filesystem>
#include <mutex>

namespace Kovalt::Core {

// Writes each message as a line to the standard output; on a terminal, in the colour of its kind.
class ConsoleLog final : public KDebug::ILogger {
public:
    void OnLogMessage(const KDebug::IMessage& message) override;
};

// Appends each message as a stamped line to the file of the local day. The folder must exist: a
// line that cannot be written raises.
class FileLog final : public KDebug::ILogger {
public:
    // A longer line is cut to this many characters, stamp included, and ends in "...".
    static constexpr std::size_t logCrop = 500;

    explicit FileLog(std::filesystem::path logDirectory) : logDirectory(std::move(logDirectory)) {}

    void OnLogMessage(const KDebug::IMessage& message) override;

private:
    std::filesystem::path logDirectory;
    std::mutex fileLock;
};

} // namespace Kovalt::Core
