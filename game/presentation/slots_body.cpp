/*
 * Draws a board's cells as meshes plus a reused list of background tiles, and plays the clips that
 * bring them in and take them out. Rebuild draws at once or, while the busy mark is set, stores
 * the cells, and the end of a show draws what was stored. Show and Hide run as coroutines that
 * hold a lease on the body and check it after each wait, since the body may have been taken back
 * meanwhile. Rollout clears the mark before it rebuilds with no cells, because Rebuild would
 * otherwise only store the empty list.
 */
#include "game/presentation/slots_body.h"

#include "base/utilities/scene_extensions.h"
#include "engine/drawing/sprite_renderer.h"
#include "engine/scene/field_table.h"
#include "framework/animation/content_animator.h"
#include "game/presentation/slot_renderer.h"

#include <fmt/core.h>

namespace KMatchThree::inline Core {

void SlotsBody::Describe(FieldTable<SlotsBody>& table) {
    table.Field("slotRenderer", &SlotsBody::slotRenderer);
    table.Field("slotBackground", &SlotsBody::slotBackground);
    table.Field("oddSlotColor", &SlotsBody::oddSlotColor);
    table.Field("evenSlotColor", &SlotsBody::evenSlotColor);
}

void SlotsBody::Initialize() {
    SpaceObject::Initialize();
    animator = Object().GetComponent<ContentAnimator>();
    rims.clear();
    // The main renderer is left out, since Rebuild draws it on its own and would otherwise build
    // it twice.
    for (const Handle<SlotRenderer>& rim :
         Object().GetComponentsInChildren<SlotRenderer>(Inactive::Include))
        if (rim != slotRenderer)
            rims.push_back(rim);
    const Handle<ContentAnimator> slotAnimator =
        slotBackground ? slotBackground->Object().GetComponent<ContentAnimator>() : nullptr;
    // Asked once of the template, because the other tiles are its clones. Without the show clip,
    // PlayingSlots returns at once for the hide clip too.
    animateSlots = slotAnimator && slotAnimator->HasClip(showClip);
}

void SlotsBody::Rebuild(std::span<const int2> points) {
    if (animate) {
        // The points are copied, as the caller's span need not outlive this call.
        rebuildRequest.emplace(points.begin(), points.end());
        return;
    }
    rebuildRequest.reset();
    // The mesh comes before the tiles.
    if (slotRenderer)
        slotRenderer->RebuildImmediate(points);
    for (const Handle<SlotRenderer>& rim : rims)
        if (rim)
            rim->RebuildImmediate(points);
    if (!slotBackground)
        return;
    // Every tile is switched off and EmitSlot switches on one for each cell, so after going from 5
    // cells to 3, tiles 3 and 4 stay hidden for later use.
    ClearSlots();
    for (int index = 0; index < std::ssize(points); ++index) {
        const int2 cell = points[index];
        SpriteRenderer& sprite = *EmitSlot(index);
        // The tints alternate as on a chessboard: (1, 3) sums to 4 and is even, (1, 2) sums to 3
        // and is odd. A negative odd sum leaves -1, which is not 0 and so counts as odd too.
        sprite.color = (cell.X() + cell.Y()) % 2 == 0 ? evenSlotColor : oddSlotColor;
        // The half moves the tile from the cell's corner to its centre: cell (2, 0) lands 2.5
        // cells to the right and half a cell up.
        sprite.Object().SetLocalPosition(
            {(static_cast<float>(cell.X()) + .5f) * SlotRenderer::cellSize,
             (static_cast<float>(cell.Y()) + .5f) * SlotRenderer::cellSize, 0});
    }
}

Routine SlotsBody::Show() {
    return Showing(this);
}

Routine SlotsBody::Hide() {
    return Hiding(this);
}

Routine SlotsBody::PlaySlots(std::string_view clip) {
    return PlayingSlots(this, std::string(clip));
}

// The body goes on being busy only for the owner that started the animation: once it has gone back
// to the pool, its Rollout has cleared the mark, and the routine leaves it alone.
Routine SlotsBody::Showing(Handle<SlotsBody> body) {
    if (!body || body->animate)
        co_return;
    const Lease<SlotsBody> lease(body);
    body->animate = true;
    body->AnimateSlots([](ContentAnimator& slot) { slot.Rewind(showClip); });
    if (body->animator)
        co_yield body->animator->PlayAndWait(showClip);
    if (!lease)
        co_return;
    co_yield body->PlaySlots(showClip);
    if (!lease)
        co_return;
    // The mark falls first, since Rebuild would otherwise store the cells again instead of drawing
    // them.
    body->animate = false;
    // Rebuild resets the request before it reads its points, so it is given a copy rather than a
    // span into the request itself.
    if (body->rebuildRequest)
        body->Rebuild(std::vector<int2>(*body->rebuildRequest));
}

Routine SlotsBody::Hiding(Handle<SlotsBody> body) {
    if (!body || body->animate)
        co_return;
    const Lease<SlotsBody> lease(body);
    body->animate = true;
    co_yield body->PlaySlots(hideClip);
    if (!lease)
        co_return;
    if (body->animator)
        co_yield body->animator->PlayAndWait(hideClip);
    if (!lease)
        co_return;
    // A rebuild asked for meanwhile waits for the next show.
    body->animate = false;
}

Routine SlotsBody::PlayingSlots(Handle<SlotsBody> body, std::string clip) {
    if (!body || !body->animateSlots)
        co_return;
    Handle<ContentAnimator> last;
    body->AnimateSlots([&](ContentAnimator& slot) {
        slot.Play(clip);
        last = slot;
    });
    // All players start in the same pass, so the routine waits for just the last one; with no
    // active tile that has a player it ends at once.
    if (last)
        co_yield last->WaitPlaying();
}

void SlotsBody::AnimateSlots(const std::function<void(ContentAnimator&)>& action) const {
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const Handle<SpriteRenderer> slot = slots[index];
        if (!slot || !slot->Object().IsActiveSelf())
            continue;
        if (const Handle<ContentAnimator> player = slot->Object().GetComponent<ContentAnimator>())
            action(*player);
    }
}

void SlotsBody::ClearSlots() const {
    for (const Handle<SpriteRenderer>& slot : slots)
        if (slot)
            slot->Object().SetActive(false);
}

Handle<SpriteRenderer> SlotsBody::EmitSlot(int index) {
    if (slots.empty())
        slots.push_back(slotBackground);
    Handle<SpriteRenderer> slot;
    // Indexes must be asked for in order, because a missing one appends a single tile: with 2
    // tiles, index 2 gets the third place, and so would index 5.
    if (index < std::ssize(slots)) {
        slot = slots[index];
    } else {
        SceneObject& copy = slotBackground->Object().Clone(slotBackground->Object().Parent());
        copy.name = fmt::format("{0}_{1}", slotBackground->Object().name, index);
        slot = copy.GetComponent<SpriteRenderer>();
        slots.push_back(slot);
    }
    slot->Object().SetActive(true);
    Reset(slot->Object());
    return slot;
}

void SlotsBody::Rollout() {
    for (const Handle<SpriteRenderer>& slot : slots)
        if (slot)
            if (const Handle<ContentAnimator> player =
                    slot->Object().GetComponent<ContentAnimator>())
                player->Stop();
    animate = false;
    rebuildRequest.reset();
    Rebuild({});
}

} // namespace KMatchThree::inline Core
