#pragma once

#include "engine/drawing/mesh.h"
#include "engine/drawing/sprite.h"
#include "engine/scene/component.h"

namespace Kovalt::inline Engine {

class DrawList;

// An unseen shape that renderers can show inside or outside of. A renderer obeys all the masks of
// the nearest sorting group around it that has any; failing that, those that are in no group.
class SpriteMask final : public Component {
public:
    static void Describe(FieldTable<SpriteMask>& table);

    // The list must be marking or erasing the stencil buffer.
    void Draw(DrawList& list);

    std::shared_ptr<const Sprite> sprite;
    // The shape is where the sprite's alpha is at least this.
    float cutoff = .5f;

private:
    Mesh mesh;
};

} // namespace Kovalt::inline Engine
