/*
 * Draws a fading flash over a group of slots for as long as the effect's routine runs. Logic picks
 * the callback record out of the effect and Flashing does the rest: it colours the body, builds
 * one mesh from the slots' cells and then animates the material's texture scale and tint each
 * frame. Two locals of the routine, the mesh guard and the matching pool ticket, span the
 * animation and so end with it, whichever way it stops.
 */
#include "game/presentation/slot_highlighter.h"

#include "base/utilities/easing.h"
#include "engine/core/errors.h"
#include "framework/colors/repaint.h"
#include "framework/spaces/space_time.h"
#include "game/board/field.h"
#include "game/board/item_color_palette.h"
#include "game/board/slot.h"
#include "game/gameplay/matching_pool.h"
#include "game/presentation/slot_renderer.h"

namespace KMatchThree::inline Core {
namespace {

constexpr std::string_view mainTexture = "_MainTex";
constexpr std::string_view tintColor = "_TintColor";

// Empties the mesh however the flash ends, so that a pooled body never shows an old one.
struct MeshClearing {
    explicit MeshClearing(Handle<SlotRenderer> renderer) : renderer(std::move(renderer)) {}
    // A copy would empty the mesh at its own end, while the flash is still running.
    MeshClearing(const MeshClearing&) = delete;
    MeshClearing& operator=(const MeshClearing&) = delete;
    ~MeshClearing() {
        // The renderer may be gone before the routine's frame is.
        if (renderer)
            renderer->Clear();
    }

    Handle<SlotRenderer> renderer;
};

} // namespace

bool SlotHighlighterLogicProvider::IsSuitable(const EffectBody& effectBody) const {
    return static_cast<bool>(effectBody.Object().GetComponent<SlotHighlighterEffectTag>());
}

Routine SlotHighlighterLogicProvider::Logic(std::shared_ptr<LiveContext> context,
                                            std::shared_ptr<const EffectCallbacks> callbacks,
                                            std::shared_ptr<Effect> effect) const {
    // Without callbacks an empty record goes in, and its null centre makes Flashing stop before it
    // draws.
    return Flashing(std::move(context),
                    callbacks ? FindEffectCallback<Callback>(*callbacks) : Callback(),
                    effect->GetEffectBody());
}

Routine SlotHighlighterLogicProvider::Flashing(std::shared_ptr<LiveContext> context,
                                               Callback record, Lease<EffectBody> body) {
    if (!body)
        co_return;
    const Handle<SlotRenderer> renderer =
        body->Object().GetComponentInChildren<SlotRenderer>(Inactive::Include);
    if (!renderer || !record.center)
        co_return;

    const auto board = record.center->GetField();
    const auto palette = board ? board->GetContext()->Get<ItemColorPalette>() : nullptr;
    const ItemColorInfo color =
        record.colorInfo.IsKnown() ? record.colorInfo : record.center->GetCurrentColor();
    RepaintExtensions::Repaint(body->Object(), palette ? palette->Get(color.ID) : Color::white);

    std::vector<int2> cells;
    cells.reserve(record.slots.size());
    // Cells are relative to the centre, where the body stands: slot (5, 3) around centre (4, 4)
    // becomes (1, -1).
    for (const auto& slot : record.slots)
        if (slot)
            cells.push_back(slot->coordinate - record.center->coordinate);
    renderer->RebuildImmediate(cells);
    const MeshClearing clearing(renderer);

    Color tint = Color::white;
    if (!context)
        throw NullReferenceError("context");
    const auto clock = context->GetArgument<SpaceTime>();
    if (!clock)
        throw NullReferenceError("The effect's context has no space clock");
    const MatchingPool::Lease ticket = MatchingPool::Get(*context)->Use();

    for (float t = 0; t < 1;) {
        // Both can disappear while the routine is paused, so they are tested on each pass before
        // the material is touched.
        if (!body || !renderer)
            co_return;
        Material& material = renderer->InstanceMaterial();
        // Runs from .01 to 2, so the texture scale falls from 100 at the start to about 1 halfway
        // and towards .5 at the end. The .01 keeps the division below away from zero.
        const float lerp = .01f + (2 - .01f) * t;
        material.TextureProperty(mainTexture).scale = Vector2(1 / lerp, 1 / lerp);
        // This equals 1 - t³, so the tint holds long and drops late: alpha is still .875 at half
        // time.
        tint.a = EasingFunctions::OutCubic(1 - t);
        material.ColorProperty(tintColor) = tint;
        co_yield NextStep;
        // Added after the pause, so it uses the delta of the frame just begun. A step of .1 s adds
        // .25, and a clock that stands still holds the flash.
        t += clock->Delta() / duration;
    }
}

} // namespace KMatchThree::inline Core
