/*
 * Makes drawing known to the engine: component classes go to the engine module under their full
 * names, while atlases and materials become folders of the asset library. Atlases need a function
 * of their own, DeclareAtlas, because one document holds many assets of two types.
 */
#include "engine/drawing/register_drawing.h"

#include "engine/drawing/camera.h"
#include "engine/drawing/mesh_renderer.h"
#include "engine/drawing/sprite_mask.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/engine_module.h"
#include "engine/scene/component_class.h"

namespace Kovalt::inline Engine {
namespace {

// Either key may be missing, but no third one is allowed.
void DeclareAtlas(const std::string& file) {
    const DataNode atlas = AssetLibrary::ReadDocument(file);
    atlas.AllowKeys({"textures", "sprites"});
    if (const DataNode* const textures = atlas.Find("textures"))
        AssetLibrary::Instance().DeclareEntries<Texture>(*textures);
    if (const DataNode* const sprites = atlas.Find("sprites"))
        AssetLibrary::Instance().DeclareEntries<Sprite>(*sprites);
}

} // namespace

void RegisterDrawing() {
    CodeModule& module = EngineModule();
    // A base class that is registered here comes before the classes that name it: SortedComponent,
    // then Renderer, then MeshRenderer and SpriteRenderer.
    AddComponentClass<Camera, Component>(module, "Kovalt.Engine.Camera");
    AddComponentClass<SortedComponent, Component>(module, "Kovalt.Engine.SortedComponent")
        .Abstract();
    AddComponentClass<SortingGroup, SortedComponent>(module, "Kovalt.Engine.SortingGroup");
    AddComponentClass<Renderer, SortedComponent>(module, "Kovalt.Engine.Renderer").Abstract();
    AddComponentClass<MeshRenderer, Renderer>(module, "Kovalt.Engine.MeshRenderer");
    AddComponentClass<SpriteRenderer, Renderer>(module, "Kovalt.Engine.SpriteRenderer");
    AddComponentClass<SpriteMask, Component>(module, "Kovalt.Engine.SpriteMask");

    AssetLibrary& library = AssetLibrary::Instance();
    library.AddFolder("atlases", ".yaml", DeclareAtlas);
    library.AddDocumentFolder<Material>("materials");
}

} // namespace Kovalt::inline Engine
