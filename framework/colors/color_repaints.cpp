/*
 * Writes a new colour into a target component, after mixing it with the colour that the target
 * has. For a target with a single colour, SetColor calls TransformColor, which comes back to
 * GetColor of the same class for the original. The two must therefore read and write the same
 * value. Targets are reached through Cached in the const getters as well, which is why the handles
 * are mutable.
 */
#include "framework/colors/color_repaints.h"

#include "engine/drawing/sprite_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/trail_renderer.h"
#include "engine/scene/field_table.h"
#include "engine/ui/graphic.h"

namespace Kovalt::inline Colors {

void GraphicUIColorRepaint::Describe(FieldTable<GraphicUIColorRepaint>& table) {
    table.Field("target", &GraphicUIColorRepaint::graphic);
}

Color GraphicUIColorRepaint::GetColor() const {
    return Cached(graphic) ? graphic->color : Color::clear;
}

void GraphicUIColorRepaint::SetColor(Color color) {
    // The target is checked before TransformColor runs, because a blend remembers the first colour
    // that GetColor reports. Without this order, a call with no target would make transparent
    // black the original for good.
    if (Cached(graphic))
        graphic->color = TransformColor(color);
}

void SpriteColorRepaint::Describe(FieldTable<SpriteColorRepaint>& table) {
    table.Field("target", &SpriteColorRepaint::spriteRenderer);
}

Color SpriteColorRepaint::GetColor() const {
    return Cached(spriteRenderer) ? spriteRenderer->color : Color::clear;
}

void SpriteColorRepaint::SetColor(Color color) {
    if (Cached(spriteRenderer))
        spriteRenderer->color = TransformColor(color);
}

void ParticlesColorRepaint::Describe(FieldTable<ParticlesColorRepaint>& table) {
    table.Field("target", &ParticlesColorRepaint::particleSystem);
}

Color ParticlesColorRepaint::GetColor() const {
    return Cached(particleSystem) ? particleSystem->style.startColor : Color::clear;
}

void ParticlesColorRepaint::SetColor(Color color) {
    if (Cached(particleSystem)) {
        // The right side reads startColor through GetColor before the assignment replaces it.
        particleSystem->style.startColor = TransformColor(color);
        // A palette would vary the one colour that every particle is to be born with.
        particleSystem->style.palette.clear();
    }
}

void TrailColorRepaint::Describe(FieldTable<TrailColorRepaint>& table) {
    table.Field("target", &TrailColorRepaint::trailRenderer);
}

void TrailColorRepaint::SetColor(Color color) {
    if (const Handle<TrailRenderer> trail = Cached(trailRenderer)) {
        // GetColor has no useful answer for a trail, so the original of each end is passed in
        // explicitly. Each end also has its own memory; with a shared one, a blend would give the
        // end colour the original of the start.
        trail->startColor = TransformColor(OriginalOf(trail->startColor, startColor), color);
        trail->endColor = TransformColor(OriginalOf(trail->endColor, endColor), color);
    }
}

void RepaintTargetRepaint::Describe(FieldTable<RepaintTargetRepaint>& table) {
    table.Field("target", &RepaintTargetRepaint::target);
}

Color RepaintTargetRepaint::GetColor() const {
    // The float interface is tried first, so a target that offers both is read in floats. SetColor
    // has to try them in the same order, or it would mix with a colour from the other interface.
    if (const auto floats = Cached(target).As<IRepaintTarget>())
        return floats->GetColor();
    // The handle can be used directly here, as Cached has been called on it just above.
    if (const auto bytes = target.As<IRepaint32Target>())
        return bytes->GetColor().ToColor();
    return Color::clear;
}

void RepaintTargetRepaint::SetColor(Color color) {
    if (const auto floats = Cached(target).As<IRepaintTarget>())
        floats->SetColor(TransformColor(color));
    else if (const auto bytes = target.As<IRepaint32Target>())
        bytes->SetColor(TransformColor(color));
}

} // namespace Kovalt::inline Colors
