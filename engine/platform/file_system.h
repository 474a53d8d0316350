#pragma once

#include "engine/core/errors.h"

#include <optional>
#include <string>
#include <string_view>

namespace Kovalt::inline Engine {

// The system refused an operation on a file. The message names the file and the reason.
struct FileError : Error {
    using Error::Error;
};

// Joins a folder and a path relative to it. Raises ArgumentError for a path that could lead out of
// the folder: a rooted one, or one with a ".." element.
std::string PathInside(std::string_view folder, std::string_view relative);

// Whole files on the machine's disks. A folder or a device does not count as a file. Every failure
// raises FileError.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool Exists(const std::string& path);
    // Nothing when there is no such file.
    virtual std::optional<std::string> Read(const std::string& path);
    // Makes the missing folders. The bytes are on the disk on return, and after a failure or a
    // power cut the file holds either all of the old bytes or all of the new.
    virtual void Write(const std::string& path, std::string_view bytes);
    // Does nothing when there is no such file.
    virtual void Remove(const std::string& path);
};

} // namespace Kovalt::inline Engine
