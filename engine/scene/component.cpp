/*
 * Drives the life of a component by comparing its state with the one it should be in. Enabling,
 * waking and dying meet in Refresh, which calls the hook that is due, and Call guards each hook.
 */
#include "engine/scene/component.h"

#include "engine/core/console.h"
#include "engine/reflection/type.h"
#include "engine/scene/field_table.h"
#include "engine/scene/scene.h"

namespace Kovalt::inline Engine {

void Component::Describe(FieldTable<Component>& table) {
    table.Property("enabled", &Component::IsEnabled, &Component::SetEnabled);
}

SceneObject& Component::Object() const {
    if (!object)
        throw NullReferenceError("The " + NativeName(typeid(*this)) + " is on no scene object");
    return *object;
}

void Component::SetEnabled(bool value) {
    enabled = value;
    Refresh();
}

bool Component::IsPartOfTemplate() const {
    return Object().IsTemplate();
}

void Component::DestroyNow() {
    AnnounceDestruction();
    object->Remove(*this);
    Release();
}

void Component::Refresh() {
    // Whatever Awake switches is looked at when it has returned.
    if (isWaking)
        return;
    const auto isLive = [this] { return object && object->IsActiveInHierarchy() && !isDying; };
    if (!isAwake && isLive()) {
        // Both flags are set before the call, so a nested Refresh cannot wake it twice.
        isAwake = isWaking = true;
        Call(&Component::Awake);
        isWaking = false;
    }

    if (isRunning == (enabled && isLive()))
        return;
    // Flipped before the hook runs: if OnEnable calls SetEnabled(false), the nested Refresh finds
    // it running and calls OnDisable at once.
    isRunning = !isRunning;
    if (isRunning)
        Scene::Instance().AddRunning(*this);
    else
        Scene::Instance().RemoveRunning(*this);
    Call(isRunning ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Call(void (Component::*hook)()) {
    Console::Guard([&] { (this->*hook)(); });
}

bool Component::AnnounceDestruction() {
    // Being marked as dying makes isLive false, so Refresh disables a running component and wakes
    // no sleeping one.
    if (std::exchange(isDying, true))
        return false;
    Refresh();
    Call(&Component::OnDestroy);
    return true;
}

void Component::Release() {
    object = nullptr;
    isRunning = false;
    EndLife();
}

} // namespace Kovalt::inline Engine
