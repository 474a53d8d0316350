#pragma once

#include "engine/math/color.h"
#include "framework/behaviours/base_behaviour.h"

namespace Kovalt::inline Shapes {

struct MeshAsset;

} // namespace Kovalt::inline Shapes

namespace Kovalt::inline Colors {

// The base of the components that the repainting of a body reaches.
class Repaint : public BaseBehaviour {};

// A Repaint that takes a colour.
class IRepaintSetColor {
public:
    virtual ~IRepaintSetColor() = default;

    virtual void SetColor(Color color) = 0;
};

// A Repaint that takes a mesh.
class IRepaintSetShape {
public:
    virtual ~IRepaintSetShape() = default;

    virtual void SetMesh(std::shared_ptr<const MeshAsset> meshAsset) = 0;
};

// Each reaches every Repaint on or below the body that takes such a value, active or not.
namespace RepaintExtensions {

void Repaint(const SceneObject& body, Color color);
void Repaint(const SceneObject& body, const std::shared_ptr<const MeshAsset>& meshAsset);

} // namespace RepaintExtensions

} // namespace Kovalt::inline Colors
