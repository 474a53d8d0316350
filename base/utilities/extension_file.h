#pragma once

#include <filesystem>
#include <string>

namespace Kovalt::inline Extensions::inline ExtensionFile {

// The file's name up to its last dot. Unlike path::stem, a leading dot starts an extension too.
inline std::string NameWithoutExtension(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.substr(0, name.rfind('.'));
}

} // namespace Kovalt::inline Extensions::inline ExtensionFile
