/*
 * Declares the scene's component classes to the engine's module, and tells the asset library which
 * folders hold object templates and scenes.
 */
#include "engine/scene/register_scene.h"

#include "engine/engine_module.h"
#include "engine/scene/component_class.h"
#include "engine/scene/object_template.h"
#include "engine/scene/rect_transform.h"

namespace Kovalt::inline Engine {

void RegisterScene() {
    CodeModule& module = EngineModule();
    AddComponentClass<Component>(module, "Kovalt.Engine.Component").Abstract();
    AddComponentClass<RectTransform, Component>(module, "Kovalt.Engine.RectTransform");

    AssetLibrary& library = AssetLibrary::Instance();
    library.AddDocumentFolder<ObjectTemplate>("bodies");
    library.AddFolder("scene", ".yaml", [&library](const std::string& file) {
        // The loader keeps its own copy of the name, because `file` is a reference that may be
        // gone when it runs.
        library.DeclareFile<SceneDocument>(file, [file] {
            return std::make_shared<SceneDocument>(AssetLibrary::ReadDocument(file));
        });
    });
}

} // namespace Kovalt::inline Engine
