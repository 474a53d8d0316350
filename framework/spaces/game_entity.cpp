/*
 * Implements the life of an entity: its links to a context and a space, its enabled state, and its
 * death. A space links the entity, calls OnAddToSpace and then enables it; Kill undoes this
 * through OnRemoveFromSpace, leaves the context, and then tells the handlers. The links up are
 * weak, so an entity does not keep its space or context alive, but it does share ownership of the
 * space's clock.
 */
#include "framework/spaces/game_entity.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/extensions_other.h"
#include "framework/jobs/self_update_job.h"
#include "framework/labels/ui_refresh.h"
#include "framework/spaces/space.h"

#include <fmt/core.h>

namespace Kovalt {

GameEntity& Module::Entity() const {
    if (!gameEntity)
        throw NullReferenceError("The module belongs to no entity");
    return *gameEntity;
}

std::shared_ptr<LiveContext> GameEntity::RequireContext() const {
    if (auto found = Context())
        return found;
    throw NullReferenceError(NativeName(typeid(*this)) + " is in no context");
}

std::shared_ptr<Space> GameEntity::RequireSpace() const {
    if (auto found = GetSpace())
        return found;
    throw NullReferenceError(NativeName(typeid(*this)) + " is in no space");
}

void GameEntity::SetSpace(const std::shared_ptr<Space>& value) {
    space = value;
    // A shared pointer beside the weak link, so that Time still works once the space is freed.
    // Setting null drops the clock too, and Time then raises.
    time = value ? value->time : nullptr;
}

SpaceTime& GameEntity::Time() const {
    return time ? *time : *RequireSpace()->time;
}

KRandom& GameEntity::Random() const {
    // The generator is made late, even in a const entity, so one that never needs chance takes no
    // draw from the main generator.
    if (!random)
        random = KRandom::Main().NewRandom();
    return *random;
}

void GameEntity::SetEnabled(bool value) {
    // The flag changes before the hook runs, so the hook sees the new state, and a nested call
    // with the same value ends here.
    if (std::exchange(enabled, value) == value)
        return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

void GameEntity::Kill() {
    // Set on entry, unlike isKilled, so a handler that kills the entity again returns here while
    // IsAlive still gives true.
    if (std::exchange(isDying, true))
        return;
    // The context and the jobs may be its last owners.
    const auto self = weak_from_this().lock();

    // An entity can be in a context without a link to its space. The space is then taken from the
    // context's arguments, so that the removal hook still runs.
    if (const auto home = Context(); home && space.expired())
        SetSpace(home->GetArgument<Space>());
    // Each step has its own guard, so one that throws does not keep the later ones from running.
    if (const auto left = GetSpace())
        Console::Guard([&] { OnRemoveFromSpace(*left); });
    // Asked for again, as the hook above may have changed the link.
    if (const auto home = Context())
        Console::Guard([&] { home->Remove(*this); });
    Console::Guard([this] { onKill.Raise(); });
    Console::Guard([this] { OnKill(); });
    isKilled = true;

    // A handler that holds a shared pointer to this entity forms a cycle, which would keep the
    // entity in memory if the events were not cleared.
    onKill.Clear();
    onRemoveFromSpace.Clear();
    onAddChild.Clear();
    onRemoveChild.Clear();
}

bool GameEntity::EqualContent(const ILiveContexted& item) const {
    const auto* const other = dynamic_cast<const GameEntity*>(&item);
    if (!Exists(other))
        return false;
    if (other == this)
        return true;
    const auto mine = Original();
    const auto theirs = other->Original();
    // Two entities made from one original are equal. With A as the original of B and C, B equals C
    // here, while A equals B by the last line, as A has no original of its own.
    if (Exists(mine) && Exists(theirs))
        return mine == theirs;
    return theirs.get() == this || mine.get() == other;
}

bool GameEntity::IsDefault() const {
    return OverlapFlag(storageElementFlags, StorageElementFlags::DefaultElement);
}

void GameEntity::OnAddToSpace(Space& space) {
    if (dynamic_cast<ISelfUpdate*>(this))
        space.Subscribe<SelfUpdateJob>(shared_from_this());
    if (auto* const castable = dynamic_cast<ICastable*>(this))
        space.clickables.Set({shared_from_this(), castable});
    if (auto* const listener = dynamic_cast<IUIRefresh*>(this))
        UIRefresh::Add({shared_from_this(), listener});
}

void GameEntity::OnRemoveFromSpace(Space& space) {
    // Comes first, so that OnDisable runs while the entity is still subscribed. It does nothing
    // when RemoveItem has already disabled the entity.
    Console::Guard([this] { SetEnabled(false); });
    space.Unsubscribe(*this);
    if (const auto* const castable = dynamic_cast<ICastable*>(this))
        space.clickables.Remove(*castable);
    if (const auto* const listener = dynamic_cast<IUIRefresh*>(this))
        UIRefresh::Remove(listener);
}

void GameEntity::Serialize(Writer& writer) const {
    // Written only if it was made, so saving an entity does not draw a seed for it.
    if (random)
        writer.Write("random", *random);
    if (!name.empty())
        writer.Write("name", name);
    if (const auto* const identified = dynamic_cast<const ISerializableID*>(this))
        writer.Write("ID", identified->ID());
    writer.Write("storageElementFlags", storageElementFlags);
}

void GameEntity::Deserialize(const Reader& reader) {
    reader.Read("random", random);
    reader.Read("name", name);
    if (auto* const identified = dynamic_cast<ISerializableID*>(this))
        identified->SetID(reader.Read<std::string>("ID"));
    storageElementFlags = reader.Read<StorageElementFlags>("storageElementFlags");
}

std::string GameEntity::ToString() const {
    const Type* const type = ClassRegistry::Instance().Find(typeid(*this));
    return fmt::format("{}{}({}) r{}", name, name.empty() ? "" : " ",
                       type ? std::string(type->Name()) : NativeName(typeid(*this)),
                       Random().InitialSeed());
}

} // namespace Kovalt
