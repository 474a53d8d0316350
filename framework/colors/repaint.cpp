/*
 * Hands a colour or a mesh to the repaint components of a whole object tree, inactive ones
 * included.
 */
#include "framework/colors/repaint.h"

namespace Kovalt::inline Colors {

void RepaintExtensions::Repaint(const SceneObject& body, Color color) {
    // The search is by the Repaint class, and the interface is asked for afterwards. A Repaint
    // that takes only a mesh is passed over here.
    for (const auto& repaint : body.GetComponentsInChildren<Colors::Repaint>(Inactive::Include))
        if (const auto setter = repaint.As<IRepaintSetColor>())
            setter->SetColor(color);
}

void RepaintExtensions::Repaint(const SceneObject& body,
                                const std::shared_ptr<const MeshAsset>& meshAsset) {
    for (const auto& repaint : body.GetComponentsInChildren<Colors::Repaint>(Inactive::Include))
        if (const auto setter = repaint.As<IRepaintSetShape>())
            setter->SetMesh(meshAsset);
}

} // namespace Kovalt::inline Colors
