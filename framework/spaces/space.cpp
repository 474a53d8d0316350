/*
 * Runs a space: it takes entities in and out, changes the time scale, and steps routines, jobs and
 * OnUpdate while the space is enabled. Entities are owned through the context, and the space adds
 * the link, the hooks and the enabling around that. SpaceUpdate drives everything timed, so a
 * smooth change of the scale also stands still while the space is disabled.
 */
#include "framework/spaces/space.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/k_math.h"
#include "engine/app/frame_time.h"
#include "engine/scene/scene_object.h"
#include "framework/jobs/physics_jobs.h"

namespace Kovalt::inline Spaces {
namespace {

// A pause takes hold within a third of a second.
constexpr float pauseSpeed = 3;

} // namespace

void Space::SetContext(std::shared_ptr<LiveContext> value) {
    if (!value)
        throw NullReferenceError("value");
    if (value == context)
        return;
    // The old context must let go of the space before the new one is set, or it would go on
    // offering it as an argument.
    if (context)
        context->RemoveArgument(*this);
    context = std::move(value);
    context->SetArgument(shared_from_this());
    context->SetArgument(&TypeOf(*this), shared_from_this());
}

void Space::AddItem(std::shared_ptr<GameEntity> entity) {
    if (entity && (state == State::Destroyed || !entity->IsAlive()))
        return entity->Kill();
    // Each call from here on may kill the entity, and a killed one must not come back to life.
    if (!context->Add(entity, true) || !entity->IsAlive())
        return;
    // The link comes before the hook and the event, so both find the entity in its space. Enabling
    // comes last, when the entity is subscribed and announced.
    entity->SetSpace(shared_from_this());
    entity->OnAddToSpace(*this);
    onAddItem.Raise(entity);
    if (entity->IsAlive())
        entity->SetEnabled(true);
}

void Space::RemoveItem(GameEntity& entity) {
    if (entity.GetSpace().get() != this)
        return;
    // The context may be the last owner, and the entity is still used after it has been removed
    // from there.
    const auto held = entity.shared_from_this();
    entity.SetEnabled(false);
    entity.OnRemoveFromSpace(*this);
    context->Remove(entity);
    entity.SetSpace(nullptr);
}

void Space::SetTimeScale(float scale) {
    scale = std::max(0.f, scale);
    time->SetScale(scale);
    Physics2DJob::Stepping().timeScale = scale;
    Physics3DJob::Stepping().timeScale = scale;
}

void Space::SetTimeScaleSmooth(float scale, float speed) {
    targetTimeScale = std::max(0.f, scale);
    timeScaleChangingSpeed = speed;
    // A running change reads the target and the speed anew in each step, so setting the two fields
    // redirects it and a second routine is not needed.
    if (state == State::Alive && !TimeScaleChanging())
        timeScaleChangingLogic = coroutine.Run(TimeScaleChangingLogic());
}

Routine Space::TimeScaleChangingLogic() {
    while (time->Scale() != targetTimeScale) {
        // Passes the scale on to physics, as the step below moves only the clock. The last value
        // is passed on after the loop.
        SetTimeScale(time->Scale());
        co_yield NextStep;
        // Real time, since scaled time stands still at 0 and could never lead out of a pause. At
        // speed 3 with frames of 0.1 seconds, a pause goes 1, 0.7, 0.4, 0.1, 0.
        time->SetScale(KMath::MoveTowards(time->Scale(), targetTimeScale,
                                          FrameTime::UnscaledDelta() * timeScaleChangingSpeed));
    }
    SetTimeScale(targetTimeScale);
}

void Space::Pause() {
    SetTimeScaleSmooth(0, pauseSpeed);
    onPause.Raise();
}

void Space::Unpause() {
    SetTimeScaleSmooth(1, pauseSpeed);
    onUnpause.Raise();
}

void Space::SetEnabled(bool value) {
    if (state != State::Alive || std::exchange(enabled, value) == value)
        return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

void Space::OnEnable() {
    root->SetActive(true);
    // The list is emptied before the loop, so a hook that disables the space again can fill it
    // anew without disturbing this pass. Entities that were freed or left the context meanwhile
    // are passed over.
    for (const auto& remembered : std::exchange(enabledCache, {}))
        if (const auto entity = remembered.lock(); entity && context->Contains(*entity))
            entity->SetEnabled(true);
}

void Space::OnDisable() {
    root->SetActive(false);
    // Listed first, as one entity's hook may disable another, which must come back all the same.
    const auto entities = context->GetAll<GameEntity>(&GameEntity::IsEnabled).ToList();
    enabledCache.assign(entities.begin(), entities.end());
    for (const auto& entity : entities)
        entity->SetEnabled(false);
}

Routine Space::SpaceUpdate(CoroutineCore::Loop loop) {
    while (state == State::Alive) {
        if (enabled) {
            coroutine.Update(loop);
            // Any routine or job may destroy the space, so the state is checked again before each
            // further part of the pass.
            if (state == State::Alive)
                jobs.Do();
            if (state == State::Alive)
                Console::Guard([this] { OnUpdate(); });
        }
        co_yield NextStep;
    }
    // Whoever destroyed the space may have gone on to start routines that hold it.
    coroutine.Clear();
}

void Space::Serialize(Writer& writer) const {
    writer.Write("objects", context->GetAll<ISerializable>().ToList());
}

void Space::Deserialize(const Reader& reader) {
    for (const auto& object : reader.ReadCollection<std::shared_ptr<ISerializable>>("objects")) {
        // Entities go through AddItem to get their link, hooks and enabling. Their enabled state
        // is not saved, so one that was disabled comes back enabled. Other objects only join the
        // context.
        if (const auto entity = std::dynamic_pointer_cast<GameEntity>(object))
            AddItem(entity);
        else if (const auto item = std::dynamic_pointer_cast<ILiveContexted>(object))
            context->Add(item, true);
    }
}

} // namespace Kovalt::inline Spaces
