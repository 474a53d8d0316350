#pragma once

#include "engine/drawing/sorting.h"

#include <vector>

namespace Kovalt::inline Engine {

class Camera;
class DrawList;
class Renderer;
class SpriteMask;
enum class StencilUse;

// Finds the renderers that a camera sees and has them draw in order, each under its masks.
class DrawQueue {
public:
    // What a renderer throws is logged, and the others are still drawn.
    void Draw(const Camera& camera, DrawList& list);

private:
    static constexpr int noGroup = -1;

    // A renderer or a group, among the members of the group `owner`.
    struct Entry {
        int owner;
        SortingLayerAndOrder sorting;
        float nearness;
        Renderer* renderer;
        int group;
    };

    struct Mask {
        int owner;
        SpriteMask* mask;
    };

    void Collect(const SceneObject& object, int group, bool isSeen);
    void DrawGroup(int group, int maskGroup);
    void DrawRenderer(Renderer& renderer, int maskGroup);
    void MarkMasksOf(int group);
    void DrawMasks(int group, StencilUse use);

    const Camera* viewer = nullptr;
    DrawList* target = nullptr;
    // Groups are numbered as they are found; 0 is the scene itself. Both lists are sorted by owner.
    std::vector<Entry> entries;
    std::vector<Mask> masks;
    int groupCount = 0;
    // The group whose masks are in the stencil buffer.
    int markedGroup = noGroup;
};

} // namespace Kovalt::inline Engine
