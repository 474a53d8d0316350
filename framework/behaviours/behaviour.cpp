/*
 * Moves behaviours in and out of one shared registry and keeps the job system and the refresh list
 * in step with it. Waking and the launch step both enter through Register, while Kill and
 * destruction both leave through Retire. The killed flag makes Retire work once and bars a retired
 * behaviour from registering again.
 */
#include "framework/behaviours/behaviour.h"

#include "engine/core/global.h"
#include "engine/scene/field_table.h"
#include "engine/scene/scene.h"
#include "framework/jobs/job_system.h"
#include "framework/labels/ui_refresh.h"

namespace Kovalt {
namespace {

struct BehaviourRegistry {
    std::shared_ptr<LiveContext> context = LiveContext::Create("Behaviours");
};

} // namespace

void Behaviour::Describe(FieldTable<Behaviour>& table) {
    table.Property(
        "id", [](const Behaviour& self) { return self.contextTag.ID; },
        [](Behaviour& self, std::string id) { self.contextTag.ID = std::move(id); });
    table.Property(
        "registerOnLaunch", [](const Behaviour& self) { return self.contextTag.registerOnLaunch; },
        [](Behaviour& self, bool value) { self.contextTag.registerOnLaunch = value; });
}

LiveContext& Behaviour::BehaviourContext() {
    return *Global<BehaviourRegistry>().context;
}

void Behaviour::Register(Behaviour& behaviour, bool initialize) {
    const auto self = std::static_pointer_cast<Behaviour>(behaviour.shared_from_this());
    // A false from Add ends the call before the hook and the subscriptions, so a repeated
    // registration does not double them.
    if (behaviour.killed || !BehaviourContext().Add(self, initialize))
        return;
    behaviour.OnRegister();
    JobSystem::Subscribe<SelfUpdateJob>(self);
    UIRefresh::Add(std::dynamic_pointer_cast<IUIRefresh>(self));
    // One of its hooks may have killed it while it was only half registered.
    if (behaviour.killed)
        Unregister(behaviour);
}

void Behaviour::Unregister(Behaviour& behaviour) {
    UIRefresh::Remove(dynamic_cast<IUIRefresh*>(&behaviour));
    JobSystem::Unsubscribe(behaviour);
    BehaviourContext().Remove(behaviour);
}

void Behaviour::InitializeOnLoad() {
    auto behaviours = Scene::Instance().GetComponents<Behaviour>(Inactive::Include);
    std::erase_if(behaviours, [](const auto& each) { return !each->contextTag.registerOnLaunch; });
    for (const Handle<Behaviour>& behaviour : behaviours)
        Register(*behaviour, false);
    // A separate pass, so that an Initialize can already look up the others that this step
    // registers.
    for (const Handle<Behaviour>& behaviour : behaviours)
        behaviour->Initialize();
}

void Behaviour::Kill() {
    Destroy();
    Retire();
}

void Behaviour::Awake() {
    Register(*this, true);
}

void Behaviour::Retire() {
    // The flag is set before the hooks run, so a Kill from inside OnKill, or the OnDestroy that
    // belongs to a Kill, returns here.
    if (std::exchange(killed, true))
        return;
    Unregister(*this);
    OnKill();
}

} // namespace Kovalt
