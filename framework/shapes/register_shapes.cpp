/*
 * Makes the shape components known to the framework's module, each under its full name and with
 * its base class, and ties stored meshes to their asset folder.
 */
#include "framework/shapes/register_shapes.h"

#include "engine/scene/component_class.h"
#include "framework/framework_module.h"
#include "framework/shapes/k_line_2d.h"
#include "framework/shapes/mesh_components.h"

namespace Kovalt::inline Shapes {

void RegisterShapes() {
    CodeModule& module = FrameworkModule();
    // This comes ahead of KLine2D and Mesh2D, which name it as their base.
    AddComponentClass<Shape2DBehaviour, Renderer>(module, "Kovalt.Shapes.Shape2DBehaviour");
    AddComponentClass<KLine2D, Shape2DBehaviour>(module, "Kovalt.Shapes.KLine2D");
    AddComponentClass<Mesh2D, Shape2DBehaviour>(module, "Kovalt.Shapes.Mesh2D");
    AddComponentClass<MeshUI, Graphic>(module, "Kovalt.Shapes.MeshUI");
    AddComponentClass<ShapeRepaint, Repaint>(module, "Kovalt.Shapes.ShapeRepaint");

    AssetLibrary::Instance().AddDocumentFolder<MeshAsset>("meshes");
}

} // namespace Kovalt::inline Shapes
