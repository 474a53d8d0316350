/*
 * Draws a particle's fixed properties once at birth and computes its look from its age. Placement
 * uses closed formulas instead of adding up steps, so the path does not depend on the frame rate.
 * Flight supplies the motion under drag, which Placement scales by launch velocity and gravity.
 */
#include "engine/particles/particle.h"

#include "engine/math/scalar.h"
#include "engine/particles/planar_scale.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace Kovalt::inline Engine {
namespace {

Vector2 Heading(float radians) {
    return {std::cos(radians), std::sin(radians)};
}

// A flight against linear drag, for a starting speed of 1 and for a gravity of 1.
struct Flight {
    Flight(double time, double drag) {
        // Near zero drag the divisions would lose their precision, so the formulas without drag
        // take over. With drag 1 and time 1, `coasted` is .632, `speedLeft` .368 and `fall` .368.
        if (drag > 1e-4) {
            const double coasted = -std::expm1(-drag * time) / drag;
            speedLeft = 1 - drag * coasted;
            distance = coasted;
            fall = (time - coasted) / drag;
        } else {
            distance = time;
            fall = time * time / 2;
        }
    }

    float speedLeft = 1;
    // This is also the speed of the fall.
    float distance;
    float fall;
};

} // namespace

Particle::Particle(const ParticleStyle& style, ParticleRandom& random) : color(style.startColor) {
    life = random.Within(style.life);
    spriteIndex = random.Index(style.sprites.size());
    if (!style.palette.empty())
        color = color * style.palette[random.Index(style.palette.size())];
    size = random.Within(style.size);

    const Vector2 heading = Heading(glm::radians(random.SpreadOver(style.direction)));
    origin.x = style.box.x * (random.Fraction() - .5f);
    origin.y = style.box.y * (random.Fraction() - .5f);
    // Even over the area of the ring, not crowded toward its middle.
    const auto [inner, outer] = style.radius;
    // For radii 0 to 2 a middle draw of 2 gives 1.41, the circle that holds half the area. The
    // same heading serves the velocity, so particles leave the ring outward.
    origin += heading * std::sqrt(random.Within({inner * inner, outer * outer}));
    velocity = heading * random.Within(style.speed);

    sway = random.Within(style.sway);
    phase = radiansPerTurn * random.Fraction();
    angle = random.Within(style.angle);
    spin = random.Within(style.spin);
    flip = random.Within(style.flip);
}

Color Particle::CurrentColor(const ParticleStyle& style) const {
    return color * style.colorOverLife.Evaluate(age / life);
}

glm::mat4 Particle::Placement(const ParticleStyle& style, const Sprite& sprite,
                              const glm::mat4& emitter) const {
    const float scale = PlanarScale(emitter);
    const Flight flight(age, style.drag);
    // Gravity grows with the emitter's scale but does not turn with it.
    const Vector2 pull(0, -style.gravity * scale);
    // The last component is 0 for a direction, which leaves out the emitter's translation, and 1
    // for the origin below.
    const Vector2 launch = emitter * Vector4(velocity, 0, 0);
    const Vector2 motion = launch * flight.speedLeft + pull * flight.distance;

    Vector2 position = emitter * Vector4(origin, 0, 1);
    position += launch * flight.distance + pull * flight.fall;
    // Subtracting the sine of the phase makes the sway start at zero, so a particle is born at its
    // origin.
    if (sway != 0)
        position.x +=
            scale * sway *
            (std::sin(phase + radiansPerTurn * style.swaysPerSecond * age) - std::sin(phase));

    // A particle at rest has no direction, so it falls back to the emitter's y axis.
    const Vector2 top = style.align && motion != Vector2() ? motion : Vector2(emitter[1]);
    const Vector2 up = Heading(std::atan2(top.y, top.x) + glm::radians(angle + spin * age));

    const Vector2 spriteSize = sprite.Size();
    // Dividing by the longer side makes that side match the size: a 2 x 1 sprite of size 3 is
    // drawn 3 x 1.5.
    Vector2 zoom(scale * size * style.sizeOverLife.Evaluate(age / life) /
                 std::max(spriteSize.x, spriteSize.y));
    // Divided by the height, so the added length is `stretch` times the speed for any sprite.
    zoom.y += style.stretch * glm::length(motion) / spriteSize.y;
    // The cosine narrows the sprite and mirrors it when negative, like a card turning about its
    // upright axis.
    if (flip != 0)
        zoom.x *= std::cos(phase + glm::radians(flip * age));

    // The first column is `up` turned a quarter clockwise: (0, 1) gives (1, 0).
    return {Vector4(up.y, -up.x, 0, 0) * zoom.x, Vector4(up, 0, 0) * zoom.y, Vector4(0, 0, 1, 0),
            Vector4(position, 0, 1)};
}

} // namespace Kovalt::inline Engine
