#pragma once

#include <string>

namespace Kovalt::inline Engine {

// A new, empty folder that is removed with all it holds when this object goes.
class TemporaryFolder {
public:
    // Raises FileError.
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return path; }

private:
    std::string path;
};

} // namespace Kovalt::inline Engine
