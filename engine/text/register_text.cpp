#include "engine/text/register_text.h"

#include "engine/assets/asset_library.h"
#include "engine/text/font.h"

namespace Kovalt::inline Engine {

void RegisterText() {
    AssetLibrary& library = AssetLibrary::Instance();
    for (const char* const suffix : {".otf", ".ttf"})
        library.AddFolder("fonts", suffix, [&library](const std::string& file) {
            library.DeclareFile<Font>(
                file, [file] { return std::make_shared<Font>(AssetLibrary::ReadFile(file)); });
        });
}

} // namespace Kovalt::inline Engine
