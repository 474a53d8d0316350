#pragma once

#include "engine/core/event.h"
#include "engine/drawing/renderer.h"
#include "framework/shapes/mesh_builder.h"

namespace Kovalt::inline Shapes {

// Something that is drawn with a material.
class IMaterialProvider {
public:
    virtual ~IMaterialProvider() = default;

    virtual const Material& GetMaterial() const = 0;
};

// A renderer of a mesh that code builds. However often it is marked dirty, it is built once, at the
// end of that frame. Being enabled and being posed by a clip build it at once.
class Shape2DBehaviour : public Renderer, public IMaterialProvider {
public:
    const Material& GetMaterial() const final { return CurrentMaterial(); }
    // Null is the default material. An instance, once made, is drawn with all the same.
    void SetMaterial(std::shared_ptr<const Material> material);

    bool IsDirty() const { return isDirty; }
    virtual void SetDirty() { isDirty = true; }
    // Only an enabled one is built, also on an inactive object, but the dirty mark goes in any
    // case.
    void RebuildImmediate();
    // It draws nothing until its next build.
    virtual void Clear();
    const Mesh& BuiltMesh() const { return builder.BuiltMesh(); }

    Rect Bounds() const final;
    bool IsBlank() const final { return BuiltMesh().IsEmpty(); }
    void Draw(DrawList& list, const Camera& camera) final;

protected:
    // Adds the shape, in the object's own coordinates, to an empty builder.
    virtual void FillMesh(MeshBuilder& builder) = 0;

    // For setters: only a different value marks the shape dirty.
    template <class T>
    void Change(T& field, std::type_identity_t<T> value) {
        if (field == value)
            return;
        field = std::move(value);
        SetDirty();
    }

    // Overrides call these.
    void OnEnable() override;
    void OnDisable() override { beforeDraw.Cancel(); }
    void OnAnimated() override { RebuildImmediate(); }

private:
    MeshBuilder builder;
    Subscription beforeDraw;
    bool isDirty = true;
};

} // namespace Kovalt::inline Shapes
