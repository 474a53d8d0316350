/*
 * Ages, emits and draws the particles of one emitter. Play creates a run of the plan; from then on
 * each Advance goes through Simulate, which ages the living, lets the run give birth through Emit
 * and then erases the dead. The list of particles outlives the run, so Simulate keeps working
 * after Stop until the last one has died. Bounds and Draw both walk that list through
 * ForEachSprite and so agree on what is visible and where.
 */
#include "engine/particles/particle_system.h"

#include "engine/drawing/draw_list.h"
#include "engine/scene/field_table.h"

namespace Kovalt::inline Engine {
namespace {

// These bound the work of a frame, whatever is authored.
constexpr int mostParticles = 5000;
constexpr float longestPrewarm = 60;
constexpr int prewarmSteps = 30;

// Gives a function that declares the members of one part of the system as fields of the whole.
template <class Part>
auto FieldsOf(Part ParticleSystem::* part, FieldTable<ParticleSystem>& table) {
    // The table is held by reference only for the length of the declaring call. The accessors
    // inside copy just the two member pointers, so they do not depend on this function's locals.
    return [part, &table]<class Value>(std::string name, Value Part::* member) {
        table.Property(
            std::move(name), [=](const ParticleSystem& self) { return self.*part.*member; },
            [=](ParticleSystem& self, Value value) { self.*part.*member = std::move(value); });
    };
}

} // namespace

// Some authored names differ from the members that they fill: "burst" sets `bursts` and "color"
// sets `startColor`.
void ParticleSystem::Describe(FieldTable<ParticleSystem>& table) {
    const auto planField = FieldsOf(&ParticleSystem::plan, table);
    planField("burst", &EmissionPlan::bursts);
    planField("rate", &EmissionPlan::rate);
    planField("duration", &EmissionPlan::duration);
    planField("loop", &EmissionPlan::loop);

    const auto styleField = FieldsOf(&ParticleSystem::style, table);
    styleField("sprites", &ParticleStyle::sprites);
    styleField("color", &ParticleStyle::startColor);
    styleField("palette", &ParticleStyle::palette);
    styleField("life", &ParticleStyle::life);
    styleField("size", &ParticleStyle::size);
    styleField("colorOverLife", &ParticleStyle::colorOverLife);
    styleField("sizeOverLife", &ParticleStyle::sizeOverLife);
    styleField("box", &ParticleStyle::box);
    styleField("radius", &ParticleStyle::radius);
    styleField("direction", &ParticleStyle::direction);
    styleField("speed", &ParticleStyle::speed);
    styleField("gravity", &ParticleStyle::gravity);
    styleField("drag", &ParticleStyle::drag);
    styleField("sway", &ParticleStyle::sway);
    styleField("swaysPerSecond", &ParticleStyle::swaysPerSecond);
    styleField("angle", &ParticleStyle::angle);
    styleField("spin", &ParticleStyle::spin);
    styleField("flip", &ParticleStyle::flip);
    styleField("align", &ParticleStyle::align);
    styleField("stretch", &ParticleStyle::stretch);

    table.Field("emission", &ParticleSystem::emission);
    table.Field("playOnEnable", &ParticleSystem::playOnEnable);
    table.Field("prewarm", &ParticleSystem::prewarm);
    table.Field("worldSpace", &ParticleSystem::worldSpace);
    table.Field("maxCount", &ParticleSystem::maxCount);
    table.Method<>("PlayParticles", &ParticleSystem::Play);
    table.Method<>("StopParticles", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    if (IsPlaying() || !IsActiveAndEnabled())
        return;
    run.emplace();
    // An empty position marks a run that has not stepped yet. Advance relies on it to prewarm
    // once, and Emit to avoid drawing a line of births from where an earlier run ended.
    lastPosition.reset();
}

template <class Action>
void ParticleSystem::ForEachSprite(Action action) const {
    for (const auto& [particle, emitterAtBirth] : particles) {
        // The list of sprites can shrink while particles live, and an empty list still gives new
        // ones index 0, so the index is checked at each use.
        if (particle.spriteIndex >= style.sprites.size())
            continue;
        // Both transforms are at hand for every particle, so a change of `worldSpace` also moves
        // those already flying.
        const glm::mat4& emitter = worldSpace ? emitterAtBirth : Object().LocalToWorld();
        if (const auto& sprite = style.sprites[particle.spriteIndex]; sprite && sprite->texture)
            action(particle, *sprite, particle.Placement(style, *sprite, emitter));
    }
}

Rect ParticleSystem::Bounds() const {
    std::vector<Vertex> corners;
    ForEachSprite([&](const Particle&, const Sprite& sprite, const glm::mat4& placement) {
        // Two opposite corners are enough to enclose the sprite's area, so no full quad is stored.
        const Rect area = BoundsOf(sprite.LocalRect(), placement);
        corners.insert(corners.end(), {{area.Min()}, {area.Max()}});
    });
    return corners.empty() ? BoundsOf({}, Object().LocalToWorld()) : BoundsOf(corners);
}

void ParticleSystem::Draw(DrawList& list, const Camera&) {
    const Texture* texture = nullptr;
    // Consecutive particles with the same texture share one mesh. Textures A, A, B, A give three
    // entries, since sorting them would change which particle covers which.
    const auto flush = [&] {
        if (!mesh.IsEmpty())
            list.Add(mesh, glm::mat4(1), {&CurrentMaterial(), texture});
        mesh.Clear();
    };
    ForEachSprite([&](const Particle& particle, const Sprite& sprite, const glm::mat4& placement) {
        // The flush reads `texture` by reference, so it has to come before the new texture is
        // stored.
        if (sprite.texture.get() != texture)
            flush();
        texture = sprite.texture.get();

        const std::size_t first = mesh.vertices.size();
        mesh.AddQuad(sprite.LocalRect(), texture->CoordinatesOf(sprite.rect),
                     particle.CurrentColor(style));
        // Only the quad just added is transformed; those before it are in world coordinates
        // already, which is why the list gets an identity matrix.
        for (Vertex& vertex : std::span(mesh.vertices).subspan(first))
            vertex.position = placement * Vector4(vertex.position, 0, 1);
    });
    flush();
}

void ParticleSystem::OnEnable() {
    MovingRenderer::OnEnable();
    if (playOnEnable)
        Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    MovingRenderer::OnDisable();
}

void ParticleSystem::Advance(float seconds) {
    // The first Emit of a run sets `lastPosition`, so this holds for one Advance in each run.
    if (IsPlaying() && !lastPosition && prewarm && plan.loop)
        Prewarm();
    Simulate(seconds);
}

void ParticleSystem::Prewarm() {
    // The bounds may be authored in either order, so the greater one counts. A life of 2 to 6
    // seconds gives 30 steps of 0.2 seconds; one of 90 is cut to 60 and gives steps of 2.
    const float longestLife = std::max({0.f, style.life.from, style.life.to});
    for (int step = 0; step < prewarmSteps; ++step)
        Simulate(std::min(longestLife, longestPrewarm) / prewarmSteps);
}

void ParticleSystem::Simulate(float seconds) {
    // Ageing comes before emission because a newborn gets its age from the plan and must not be
    // aged twice. The dead go last, which also removes a newborn whose age already exceeds its
    // life.
    for (Emitted& emitted : particles)
        emitted.particle.age += seconds;
    if (IsPlaying())
        Emit(seconds);
    std::erase_if(particles, [](const Emitted& emitted) { return !emitted.particle.IsAlive(); });
}

void ParticleSystem::Emit(float seconds) {
    const Vector3 position = Object().Position();
    // Leads from the present position to that of the last step. It is zero in a run's first step.
    const Vector3 wayBack = lastPosition.value_or(position) - position;
    lastPosition = position;

    const auto birth = [&](float age) {
        // The size is compared as a signed number, so a negative `maxCount` allows no births
        // instead of turning into a huge limit.
        if (!emission || std::ssize(particles) >= std::min(maxCount, mostParticles))
            return false;
        auto& [particle, emitter] =
            particles.emplace_back(Particle(style, random), Object().LocalToWorld());
        // The age also tells how far back along the way the birth lies: in a step of 0.1 seconds,
        // an age of 0.025 shifts the stored transform by a quarter of the way. This shows only
        // with `worldSpace`, as otherwise the object's present transform is used.
        particle.age = age;
        // A fast emitter lays its particles along its way, not in a clump for each frame.
        if (seconds > 0)
            emitter[3] += Vector4(wayBack * (age / seconds), 0);
        return true;
    };
    // Stop destroys the run, so it waits until the run's own Advance has returned.
    if (!run->Advance(plan, seconds, std::ref(birth)))
        Stop();
}

} // namespace Kovalt::inline Engine
