#pragma once

#include "base/serialization/reader.h"

#include <functional>

namespace KMatchThree {

using namespace Kovalt;

// A packaged file in the text format, with the way in which the game reads it.
struct StoredFile {
    using Objects = std::vector<std::shared_ptr<ISerializable>>;

    std::string path;
    // Decrypted.
    std::string text;
    // Gives the items of a storage, whichever build they are meant for, or else the one object.
    std::function<Objects(const Reader&)> read;
};

// Every storage, property file and language.
std::vector<StoredFile> StoredFiles();

} // namespace KMatchThree
