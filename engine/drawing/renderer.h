#pragma once

#include "engine/drawing/material.h"
#include "engine/drawing/sorting.h"

namespace Kovalt::inline Engine {

class Camera;
class DrawList;

// Where a renderer shows, with regard to the sprite masks that reach it.
enum class Masking { None, Inside, Outside };

// A component that cameras draw while it is active and enabled.
class Renderer : public SortedComponent {
public:
    static void Describe(FieldTable<Renderer>& table);

    // The material that it was given, if any. Clones get this one, never the instance.
    const std::shared_ptr<const Material>& SharedMaterial() const { return sharedMaterial; }
    // Also drops the instance.
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    // Its own copy of the material, made on the first call and drawn with from then on.
    Material& InstanceMaterial();
    const Material& CurrentMaterial() const;

    // The upright rectangle around it in the world.
    virtual Rect Bounds() const = 0;
    // The answer is handed on to the renderers below its object as `inherited`. At the scene's top
    // level that is whether the camera shows the world.
    virtual bool IsSeenBy(const Camera& /*camera*/, bool inherited) const { return inherited; }
    // True when it surely has nothing to draw. Its masks then cost nothing either.
    virtual bool IsBlank() const { return false; }
    // Never called with drawing off, so it must change nothing that the game can read.
    virtual void Draw(DrawList& list, const Camera& camera) = 0;

    Masking masking = Masking::None;

protected:
    // For a renderer whose own copy outranks every material that it is given later.
    void ReplaceSharedMaterial(std::shared_ptr<const Material> material) {
        sharedMaterial = std::move(material);
    }

private:
    std::shared_ptr<const Material> sharedMaterial;
    std::unique_ptr<Material> instance;
};

} // namespace Kovalt::inline Engine
