#pragma once

#include "base/utilities/routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace Kovalt {

// The root folders of the text files. The second and the last exist for authoring tools only.
enum class TextCatalog { Packaged = 0, AuthoringResources = 1, Persistent = 2, ProjectFolder = 3 };

// Reads and writes whole texts inside the catalogues. A missing file reads as the empty text.
//
// A catalogue without the access that is needed raises InvalidOperationError, a path that could
// leave its catalogue ArgumentError, and a failure of the disk FileError.
namespace TextData {

using TextReceiver = std::function<void(std::string)>;

// Logs an error and gives the empty text for an unknown catalogue.
std::string GetPath(TextCatalog catalog);
// Empty when the catalogue has no root. Some platforms reach the package only by an address.
std::string GetFullPath(std::string_view path, TextCatalog catalog);

constexpr bool HasReadAccess(TextCatalog catalog) {
    return catalog == TextCatalog::Packaged || catalog == TextCatalog::Persistent;
}

constexpr bool HasWriteAccess(TextCatalog catalog) {
    return catalog == TextCatalog::Persistent;
}

constexpr bool HasFastLoadingSupport() {
    return true;
}

// A request that fails is logged, and reads as the empty text.
std::string LoadText(std::string_view path, TextCatalog catalog = TextCatalog::Packaged);
// After a failure `getResult` is not called.
Routine LoadTextProcess(std::string path, TextReceiver getResult,
                        TextCatalog catalog = TextCatalog::Packaged);
// A fast one blocks the thread, and ends in its first step. Raises FileError when it fails.
Routine LoadTextFromRequest(std::string url, bool fast, TextReceiver getResult);
std::string LoadTextFromFile(const std::string& path);

// Whatever happens, the file holds either the old text or the new.
void SaveText(std::string_view path, std::string_view text, TextCatalog catalog);
void RemoveText(std::string_view path, TextCatalog catalog);

} // namespace TextData
} // namespace Kovalt
