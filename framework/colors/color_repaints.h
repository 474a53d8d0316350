#pragma once

#include "framework/colors/repaint_color.h"
#include "framework/colors/repaint_target.h"

namespace Kovalt::inline Engine {

class Graphic;
class TrailRenderer;

} // namespace Kovalt::inline Engine

// Unless it is given a target, each of these takes the one on its own object. With none there
// either, it does nothing.
namespace Kovalt::inline Colors {

// Repaints an image, a label or any other graphic of a canvas.
class GraphicUIColorRepaint final : public RepaintColor {
public:
    static void Describe(FieldTable<GraphicUIColorRepaint>& table);

    Color GetColor() const override;
    void SetColor(Color color) override;

private:
    mutable Handle<Graphic> graphic;
};

// Repaints a sprite.
class SpriteColorRepaint final : public RepaintColor {
public:
    static void Describe(FieldTable<SpriteColorRepaint>& table);

    Color GetColor() const override;
    void SetColor(Color color) override;

private:
    mutable Handle<SpriteRenderer> spriteRenderer;
};

// Repaints the particles that are born from then on, all in the one colour.
class ParticlesColorRepaint final : public RepaintColor {
public:
    static void Describe(FieldTable<ParticlesColorRepaint>& table);

    Color GetColor() const override;
    void SetColor(Color color) override;

private:
    mutable Handle<ParticleSystem> particleSystem;
};

// Repaints both ends of a trail, each from its own colour.
class TrailColorRepaint final : public RepaintColor {
public:
    static void Describe(FieldTable<TrailColorRepaint>& table);

    // A trail has no single colour.
    Color GetColor() const override { return Color::clear; }
    void SetColor(Color color) override;

private:
    mutable Handle<TrailRenderer> trailRenderer;
    std::optional<Color> startColor;
    std::optional<Color> endColor;
};

// Repaints a component that offers its colour through an interface, as the shapes do.
class RepaintTargetRepaint final : public RepaintColor {
public:
    static void Describe(FieldTable<RepaintTargetRepaint>& table);

    Color GetColor() const override;
    void SetColor(Color color) override;

private:
    mutable Handle<IRepaintTargetBase> target;
};

} // namespace Kovalt::inline Colors
