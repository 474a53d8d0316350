/*
 * Makes a folder of a unique name in the system's temporary directory.
 */
#include "engine/platform/temporary_folder.h"

#include "engine/platform/file_system.h"

#include <cstdlib>
#include <filesystem>

namespace Kovalt::inline Engine {

TemporaryFolder::TemporaryFolder()
    : path(std::filesystem::temp_directory_path() / "kovalt-XXXXXX") {
    // mkdtemp replaces the X's inside `path` itself.
    if (!mkdtemp(path.data()))
        throw FileError("Cannot make the folder " + path);
}

TemporaryFolder::~TemporaryFolder() {
    // Taking the error code keeps remove_all from throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace Kovalt::inline Engine
