/*
 * Makes the text components known to the engine's module, and font files to the asset library.
 */
#include "engine/text/register_text.h"

#include "engine/assets/asset_library.h"
#include "engine/engine_module.h"
#include "engine/scene/component_class.h"
#include "engine/text/label.h"
#include "engine/text/text_input.h"
#include "engine/text/world_label.h"

namespace Kovalt::inline Engine {

void RegisterText() {
    CodeModule& module = EngineModule();
    AddComponentClass<Label, Graphic>(module, "Kovalt.Engine.Label");
    AddComponentClass<WorldLabel, Renderer>(module, "Kovalt.Engine.WorldLabel");
    AddComponentClass<TextInput, Component>(module, "Kovalt.Engine.TextInput");

    AssetLibrary& library = AssetLibrary::Instance();
    for (const char* const suffix : {".otf", ".ttf"})
        library.AddFolder("fonts", suffix, [&library](const std::string& file) {
            // Only the path is declared here; the file is read when the loader runs. The loader
            // holds its own copy of the path, so it does not depend on the callback's argument.
            library.DeclareFile<Font>(
                file, [file] { return std::make_shared<Font>(AssetLibrary::ReadFile(file)); });
        });
}

} // namespace Kovalt::inline Engine
