#pragma once

#include "engine/assets/asset.h"
#include "engine/drawing/mesh.h"

#include <memory>

namespace Kovalt::inline Shapes {

// A stored mesh: an entry of a file in "meshes", or one written in place.
struct MeshAsset final : Asset {
    static std::shared_ptr<MeshAsset> Load(const DataNode& definition) {
        auto asset = std::make_shared<MeshAsset>();
        asset->mesh = Mesh::Read(definition);
        return asset;
    }

    Mesh mesh;
};

// A component that draws a stored mesh.
class IMeshAssetComponent {
public:
    virtual ~IMeshAssetComponent() = default;

    // Null draws nothing.
    virtual void SetMeshAsset(std::shared_ptr<const MeshAsset> asset) = 0;
};

} // namespace Kovalt::inline Shapes
