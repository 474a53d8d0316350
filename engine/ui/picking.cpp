/*
 * Finds the object under a screen point by going through the drawing order from front to back.
 * Cameras are tried from last to first. For each one the point becomes a world position, the
 * canvases shown by that camera are searched depth first, and the hit on the canvas with the
 * greatest rank wins. Clips and groups rule out a whole subtree before its graphics are looked at.
 */
#include "engine/ui/picking.h"

#include "engine/platform/platform.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <tuple>

namespace Kovalt::inline Engine {
namespace {

// Seen along z, as it is drawn. A rectangle that is scaled to nothing holds no point.
bool Holds(const RectTransform& rectangle, Vector2 world) {
    const glm::mat4& toWorld = rectangle.Object().LocalToWorld();
    // The upper left 2x2 part leaves z out. A determinant of 0 has to be caught before the inverse
    // is taken, as there is none then.
    const glm::mat2 axes(toWorld);
    return glm::determinant(axes) != 0 &&
           rectangle.LocalRect().Contains(glm::inverse(axes) * (world - Vector2(toWorld[3])));
}

// Whether the point may hit anything on or below the object.
bool Admits(const SceneObject& object, Vector2 world) {
    if (const auto* const group = FindEnabled<CanvasGroup>(object); group && !group->blocksPointers)
        return false;
    // A RectClip on an object without a rectangle clips nothing.
    return !object.Rectangle() || !FindEnabled<RectClip>(object) ||
           Holds(*object.Rectangle(), world);
}

SceneObject* FindFrom(SceneObject& object, Vector2 world) {
    if (!Admits(object, world))
        return nullptr;
    // Later siblings count as in front of earlier ones, and children in front of their parent, so
    // the object itself is tested last. Children with a Canvas are skipped because FindThrough
    // searches each canvas by itself.
    for (std::size_t index = object.ChildCount(); index-- > 0;)
        if (SceneObject& child = object.Child(index);
            child.IsActiveSelf() && !child.GetComponent<Canvas>())
            if (SceneObject* const found = FindFrom(child, world))
                return found;

    bool takesPointers = false;
    ForEachEnabled<Graphic>(object, [&](auto& graphic) { takesPointers |= graphic.takesPointers; });
    const bool isHit = takesPointers && object.Rectangle() && Holds(*object.Rectangle(), world);
    return isHit ? &object : nullptr;
}

SceneObject* FindOn(const Canvas& canvas, Vector2 world) {
    // The search below starts at the canvas, so groups and clips further up must be asked here.
    // One refusal rules out the entire canvas.
    for (const SceneObject* above = canvas.Object().Parent(); above; above = above->Parent())
        if (!Admits(*above, world))
            return nullptr;
    return FindFrom(canvas.Object(), world);
}

using Rank = std::tuple<SortingLayerAndOrder, float, std::vector<std::size_t>>;

Rank RankOf(const SortedComponent& sorted) {
    std::vector<std::size_t> path;
    // Sibling indices from the root down. Vectors compare at the first difference, and a prefix is
    // smaller, so {0, 2} < {0, 2, 1} < {0, 3}: a child ranks above its parent, and a later sibling
    // above both.
    for (const SceneObject* step = &sorted.Object(); step; step = step->Parent())
        path.insert(path.begin(), step->SiblingIndex());
    return {sorted.sorting, -sorted.Object().Position().z, std::move(path)};
}

// Grows towards the front, in the order in which a camera draws.
std::vector<Rank> Nearness(const Canvas& canvas) {
    std::vector<Rank> ranks{RankOf(canvas)};
    // The outermost group ends up first and the canvas's own rank last, so canvases in different
    // groups are ordered by their groups.
    for (const SceneObject* step = &canvas.Object(); step; step = step->Parent())
        if (const SortingGroup* const group = FindEnabled<SortingGroup>(*step))
            ranks.insert(ranks.begin(), RankOf(*group));
    return ranks;
}

SceneObject* FindThrough(const Camera& camera, Vector2 screenPoint) {
    const Vector2 world = camera.ScreenToWorld(screenPoint);
    const Canvas* nearest = nullptr;
    SceneObject* found = nullptr;
    for (const Canvas* const canvas : Canvas::All()) {
        SceneObject* const hit =
            canvas->CurrentCamera() == &camera ? FindOn(*canvas, world) : nullptr;
        if (hit && (!nearest || Nearness(*canvas) > Nearness(*nearest))) {
            nearest = canvas;
            found = hit;
        }
    }
    return found;
}

} // namespace

SceneObject* FindGraphicAt(Vector2 screenPoint) {
    if (!Rect::FromCorners({}, Platform::Current().Screen().Size()).Contains(screenPoint))
        return nullptr;

    const std::vector<Camera*> cameras = Camera::All();
    // A camera that clears ends the search even without a hit, since whatever earlier cameras drew
    // lies beneath it.
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera)
        if (SceneObject* const found = FindThrough(**camera, screenPoint);
            found || (*camera)->clears)
            return found;
    return nullptr;
}

} // namespace Kovalt::inline Engine
