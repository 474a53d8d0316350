#pragma once

#include "engine/animation/gradient.h"
#include "engine/drawing/sprite.h"
#include "engine/particles/particle_random.h"

#include <glm/mat4x4.hpp>

namespace Kovalt::inline Engine {

// What particles look like and how they move. Lengths are in the units of the emitting object,
// angles in degrees counter-clockwise, and times in seconds.
struct ParticleStyle {
    // Each particle takes one of the sprites, and `startColor` multiplied by one of the palette.
    std::vector<std::shared_ptr<const Sprite>> sprites;
    Color startColor = Color::white;
    std::vector<Color> palette;
    RandomRange life{1};
    // The longer side of the sprite.
    RandomRange size{.25f};
    // These two multiply, and run from 0 at birth to 1 at death.
    Gradient colorOverLife;
    AnimationCurve sizeOverLife = AnimationCurve::Constant(1);

    // A particle starts somewhere in the box, moved by `radius` in the direction that it flies.
    Vector2 box;
    RandomRange radius;
    RandomRange direction{0, 360};
    RandomRange speed;

    // Gravity pulls down and swaying goes sideways, however the object is turned.
    float gravity = 0;
    // Without gravity, speed falls to 1/e in 1/drag seconds.
    float drag = 0;
    RandomRange sway;
    float swaysPerSecond = .5f;

    RandomRange angle;
    RandomRange spin;
    // Spin about the sprite's upright axis, as of a tumbling scrap of paper.
    RandomRange flip;
    // Whether the top of the sprite leads at angle 0.
    bool align = false;
    // Adds to the sprite's height the way that it covers in this time.
    float stretch = 0;
};

// What a particle was born with. Its motion is a formula of its age, so nothing but the age is
// stepped, and a particle that is never drawn costs next to nothing.
struct Particle {
    Particle(const ParticleStyle& style, ParticleRandom& random);

    bool IsAlive() const { return age < life; }
    Color CurrentColor(const ParticleStyle& style) const;
    // From the coordinates of its sprite to the world. `emitter` is the emitting object's
    // transform.
    glm::mat4 Placement(const ParticleStyle& style, const Sprite& sprite,
                        const glm::mat4& emitter) const;

    float age = 0;
    float life = 0;
    std::size_t spriteIndex = 0;
    Color color;
    float size = 0;
    Vector2 origin;
    Vector2 velocity;
    float sway = 0;
    // Where it is in its swaying and flipping at birth, in radians.
    float phase = 0;
    float angle = 0;
    float spin = 0;
    float flip = 0;
};

} // namespace Kovalt::inline Engine
