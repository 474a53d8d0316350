#pragma once

#include "engine/drawing/mesh.h"
#include "engine/particles/emission.h"
#include "engine/particles/moving_renderer.h"
#include "engine/particles/particle.h"

#include <optional>

namespace Kovalt::inline Engine {

// Emits sprites that fly, change and die by themselves.
class ParticleSystem final : public MovingRenderer {
public:
    static void Describe(FieldTable<ParticleSystem>& table);

    // Starts the plan, whose first particles appear at the end of the frame. Does nothing while it
    // is playing, nor unless it is active and enabled.
    void Play();
    // Ends the plan. The particles live on.
    void Stop() { run.reset(); }
    void Clear() override { particles.clear(); }

    // From Play until the plan has nothing more to give.
    bool IsPlaying() const { return run.has_value(); }
    // Whether it is emitting or still has particles. Systems below its object do not count.
    bool IsAlive() const { return (IsPlaying() && emission) || !particles.empty(); }
    std::size_t ParticleCount() const { return particles.size(); }

    // Without this, each system has a seed of its own and no two plays look alike.
    void SetRandomSeed(int seed) { random = ParticleRandom(seed); }

    Rect Bounds() const override;
    void Draw(DrawList& list, const Camera& camera) override;

    EmissionPlan plan;
    ParticleStyle style;
    // While this is off the plan runs on, but nothing is born.
    bool emission = true;
    bool playOnEnable = true;
    // A loop starts as if it had been playing for a whole life.
    bool prewarm = false;
    // Particles stay where they were born instead of following the object.
    bool worldSpace = false;
    int maxCount = 200;

private:
    struct Emitted {
        Particle particle;
        glm::mat4 emitterAtBirth;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;
    void Prewarm();
    void Simulate(float seconds);
    void Emit(float seconds);
    template <class Action>
    void ForEachSprite(Action action) const;

    std::optional<EmissionRun> run;
    // Where the object was at the run's last step; nothing before its first.
    std::optional<Vector3> lastPosition;
    ParticleRandom random;
    // The oldest first.
    std::vector<Emitted> particles;
    // Kept only for its memory.
    Mesh mesh;
};

} // namespace Kovalt::inline Engine
