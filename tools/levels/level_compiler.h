#pragma once

#include <string>
#include <vector>

namespace KMatchThree::Levels {

// A file by its path: a level's source, or a file of the package relative to its root.
struct TextFile {
    std::string path;
    std::string text;
};

// Compiles the level sources into the files that the game reads: the whole document of every
// level, and the previews file of their headers in the order of the level list. A level's ID is
// its source's file name without the extension. Each document is read back as the game reads it,
// and must write the same text again, so that nothing is lost on the way. Raises DataError, with
// the file and line, at the first fault; the catalogue must have been loaded by then.
std::vector<TextFile> CompileLevels(const std::vector<TextFile>& sources);

} // namespace KMatchThree::Levels
