/*
 * Flattens the scene into entries and masks, then draws them group by group. Collect files each
 * under the number of the group that owns it, and sorting by owner makes a group one run that
 * DrawGroup finds by binary search. The groups share one stencil buffer: `markedGroup` tells whose
 * masks it holds, and Draw erases them at the end so that the next call starts without any.
 */
#include "engine/drawing/draw_queue.h"

#include "engine/core/console.h"
#include "engine/drawing/camera.h"
#include "engine/drawing/draw_list.h"
#include "engine/drawing/renderer.h"
#include "engine/drawing/sprite_mask.h"
#include "engine/scene/enabled_components.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Kovalt::inline Engine {
namespace {

// Never NaN, which cannot be sorted.
float NearnessOf(const SceneObject& object) {
    const float z = object.Position().z;
    return std::isnan(z) ? 0 : -z;
}

} // namespace

void DrawQueue::Draw(const Camera& camera, DrawList& list) {
    viewer = &camera;
    target = &list;
    entries.clear();
    masks.clear();
    groupCount = 1;
    for (const SceneObject* const root : Scene::Instance().Roots())
        Collect(*root, 0, camera.showsWorld);

    // Greater z comes first within the same sorting, as nearness is -z: 5 gives -5 and precedes 1,
    // which gives -1. Members that tie keep the order of the hierarchy, because the sort is
    // stable.
    std::ranges::stable_sort(entries, {}, [](const Entry& entry) {
        return std::tie(entry.owner, entry.sorting, entry.nearness);
    });
    std::ranges::stable_sort(masks, {}, &Mask::owner);
    DrawGroup(0, noGroup);
    MarkMasksOf(noGroup);
}

void DrawQueue::Collect(const SceneObject& object, int group, bool isSeen) {
    if (!object.IsActiveInHierarchy())
        return;
    ForEachEnabled<SortingGroup>(object, [&](const SortingGroup& found) {
        entries.push_back({group, found.sorting, NearnessOf(object), nullptr, groupCount});
        // The group's own entry belongs to the outer group, while the object's renderers, masks
        // and children go to the new one.
        group = groupCount++;
    });
    ForEachEnabled<Renderer>(object, [&](Renderer& renderer) {
        isSeen = renderer.IsSeenBy(*viewer, isSeen);
        if (isSeen && !renderer.IsBlank())
            entries.push_back({group, renderer.sorting, NearnessOf(object), &renderer, noGroup});
    });
    if (isSeen)
        ForEachEnabled<SpriteMask>(object,
                                   [&](SpriteMask& mask) { masks.push_back({group, &mask}); });

    // Children are visited even when this object is unseen, since IsSeenBy is asked again for each
    // renderer below.
    for (std::size_t index = 0; index < object.ChildCount(); ++index)
        Collect(object.Child(index), group, isSeen);
}

void DrawQueue::DrawGroup(int group, int maskGroup) {
    // A group without masks keeps those of the group around it; one with masks replaces them and
    // does not add to them.
    if (std::ranges::binary_search(masks, group, {}, &Mask::owner))
        maskGroup = group;
    for (const Entry& entry : std::ranges::equal_range(entries, group, {}, &Entry::owner)) {
        if (entry.renderer)
            DrawRenderer(*entry.renderer, maskGroup);
        else
            DrawGroup(entry.group, maskGroup);
    }
}

void DrawQueue::DrawRenderer(Renderer& renderer, int maskGroup) {
    StencilUse use = StencilUse::None;
    if (renderer.masking != Masking::None) {
        // This comes before BeginRenderer, as drawing masks sets a stencil use of its own.
        MarkMasksOf(maskGroup);
        use =
            renderer.masking == Masking::Inside ? StencilUse::WhereMarked : StencilUse::WhereClear;
    }
    target->BeginRenderer(use);
    Console::Guard([&] { renderer.Draw(*target, *viewer); });
}

// Masks are erased by drawing them again and not by a clear, so that those of groups that lie apart
// on the screen can share their batches.
void DrawQueue::MarkMasksOf(int group) {
    if (group == markedGroup)
        return;
    // Erasing comes first; the other way round, it would wipe the new marks wherever the masks of
    // both groups overlap.
    DrawMasks(markedGroup, StencilUse::Erase);
    DrawMasks(group, StencilUse::Mark);
    markedGroup = group;
}

void DrawQueue::DrawMasks(int group, StencilUse use) {
    target->BeginRenderer(use);
    for (const Mask& mask : std::ranges::equal_range(masks, group, {}, &Mask::owner))
        mask.mask->Draw(*target);
}

} // namespace Kovalt::inline Engine
