/*
 * Keeps the list of living contexts and does the work of LiveContext that needs no templates. A
 * context enters the list in CreateEmpty and leaves it in Destroy, and the list owns it in
 * between. Add and Remove change `all` first and then raise onAdd or onRemove; CatchItem builds on
 * onAdd to wait for items still to come. Items, handlers and catchers may call back into the
 * context, so the methods bring their state up to date before such calls or walk a copy.
 */
#include "framework/contexts/live_context.h"

#include "engine/app/application.h"
#include "engine/core/console.h"
#include "engine/core/global.h"
#include "engine/core/scope_exit.h"

#include <algorithm>

namespace Kovalt::inline ContentManager {
namespace {

struct ContextList {
    ContextList() {
        globalContext->name = "Global";
        // Items and arguments may refer back to their context, so each is taken apart in the end.
        atShutdown = Application::Instance().onShutdown.Subscribe([this] {
            // The loop ends because Destroy takes each context off the list, newest first.
            // Contexts made during the shutdown are covered too.
            while (!contexts.empty())
                std::shared_ptr(contexts.back())->Destroy();
        });
    }

    // Must be declared before `contexts`, whose initializer copies it.
    std::shared_ptr<LiveContext> globalContext = std::make_shared<LiveContext>();
    std::vector<std::shared_ptr<LiveContext>> contexts{globalContext};
    Subscription atShutdown;
};

// Runs while its handler is waiting on `onAdd`.
struct PendingCatch final : StepFunction {
    bool Step() override { return isWaiting; }

    void Offer(const LiveContext::Item& item) {
        if (isWaiting && catches(item)) {
            isWaiting = false;
            handler.Cancel();
        }
    }

    std::function<bool(const LiveContext::Item&)> catches;
    bool isWaiting = true;
    Subscription handler;
};

} // namespace

const std::shared_ptr<LiveContext>& LiveContext::GlobalContext() {
    return Global<ContextList>().globalContext;
}

const std::vector<std::shared_ptr<LiveContext>>& LiveContext::Contexts() {
    return Global<ContextList>().contexts;
}

std::shared_ptr<LiveContext> LiveContext::CreateEmpty(std::string name) {
    auto context = std::make_shared<LiveContext>();
    context->name = std::move(name);
    Global<ContextList>().contexts.push_back(context);
    return context;
}

void LiveContext::Destroy() {
    // The list may hold the last pointer to this context, and the next line drops it.
    const auto self = shared_from_this();
    std::erase(Global<ContextList>().contexts, self);
    // One item that fails to die must not keep the others alive. One that has left meanwhile is
    // spared: it may be a pooled body that someone else has taken since.
    for (const Item& item : std::vector(all))
        if (Contains(*item))
            Console::Guard([&] { item->Kill(); });
    // Moved out so that the arguments are freed at the end of this method, when the map is already
    // empty and `self` still holds the context.
    const auto forgotten = std::exchange(arguments, {});
    onAdd.Clear();
    onRemove.Clear();
}

bool LiveContext::Add(Item item, bool initialize) {
    if (!item)
        throw NullReferenceError("item");
    // An item whose Initialize leads back here is not in `all` yet, so this second check stops it
    // from being initialized and listed twice.
    const auto isJoining = [&] { return std::ranges::count(joining, item.get()) > 0; };
    if (Contains(*item) || isJoining())
        return false;
    // Set before Initialize, so that the item can already reach its context there.
    item->SetContext(shared_from_this());
    if (initialize) {
        joining.push_back(item.get());
        // Runs on an exception too, so a failed Initialize leaves no pointer behind in `joining`.
        const ScopeExit joined([&] { std::erase(joining, item.get()); });
        item->Initialize();
        // Remove has taken it off `joining`, as happens when it is killed while initializing.
        if (!isJoining())
            return false;
    }
    // Listed before the event, so that handlers already find it in the context.
    all.push_back(item);
    onAdd.Raise(item);
    return true;
}

void LiveContext::Remove(const ILiveContexted& item) {
    // For an item still in Initialize this is the whole removal: it is not in `all` yet, so
    // onRemove is not raised, and Add returns false.
    std::erase(joining, &item);
    const auto place = std::ranges::find(all, &item, &Item::get);
    if (place == all.end())
        return;
    // Keeps the item alive until the handlers have run, as the list may have been its last owner.
    const Item removed = std::move(*place);
    all.erase(place);
    onRemove.Raise(removed);
}

bool LiveContext::Contains(const ILiveContexted& item) const {
    return std::ranges::find(all, &item, &Item::get) != all.end();
}

Routine LiveContext::CatchItem(std::function<bool(const Item&)> catches) {
    const auto pending = std::make_shared<PendingCatch>();
    pending->catches = std::move(catches);
    // It listens first, as the catcher may add and remove items while it is offered those present.
    Subscription handler = onAdd.Subscribe([pending](const Item& item) { pending->Offer(item); });
    // Items that the catcher adds are missing from this copy and reach it through the handler, so
    // none is offered twice. Contains skips those it has removed.
    for (const Item& item : std::vector(all))
        if (pending->isWaiting && Contains(*item))
            pending->Offer(item);
    if (!pending->isWaiting)
        return {};
    // The handler on onAdd holds `pending`, and `pending` holds the subscription, so the wait goes
    // on even if the caller drops the routine, as CatchAll does.
    pending->handler = std::move(handler);
    return pending;
}

std::vector<std::shared_ptr<void>> LiveContext::GetAllArguments() const {
    std::vector<std::shared_ptr<void>> values;
    // A value stored under two types is given twice.
    for (const auto& [key, argument] : arguments)
        values.push_back(argument.whole);
    return values;
}

void LiveContext::AddInitialArgument(Argument argument) {
    // The key is the object's own class here, so its part is the whole object. Of two arguments of
    // one class try_emplace keeps the first, and a null one is skipped.
    argument.part = argument.whole.get();
    if (argument.whole)
        arguments.try_emplace(argument.type, argument);
}

void LiveContext::StoreArgument(const Type* keyType, Argument argument) {
    if (!argument.whole)
        throw NullReferenceError("value");
    if (!keyType)
        throw NullReferenceError("keyType");
    const Type& actual = ClassRegistry::Instance().Get(argument.type);
    // With several bases the part may lie at another address than the whole, so both are kept.
    argument.part = actual.Upcast(argument.whole.get(), keyType->Id());
    if (!argument.part)
        throw ArgumentError("Type of the Value is not instance of keyType");
    arguments[keyType->Id()] = std::move(argument);
}

// Stops at the first key that fits. With `inherits`, an earlier entry under a base of the wanted
// type is chosen over a later one under the type itself, and raises the error if its object is not
// of that type. If `type` is not registered, only the exact key counts.
std::shared_ptr<void> LiveContext::FindArgument(std::type_index type, bool inherits) const {
    const ClassRegistry& registry = ClassRegistry::Instance();
    const Type* const wanted = inherits ? registry.Find(type) : nullptr;
    for (const auto& [key, argument] : arguments) {
        // The result shares ownership of the whole object but points at the part, because
        // GetArgument casts the bare pointer straight to M.
        if (key == type)
            return {argument.whole, argument.part};
        const Type* const keyType = wanted ? registry.Find(key) : nullptr;
        if (!keyType || !keyType->IsAssignableFrom(*wanted))
            continue;
        if (void* const part = registry.Get(argument.type).Upcast(argument.whole.get(), type))
            return {argument.whole, part};
        throw InvalidCastError("The argument is not a " + wanted->FullName());
    }
    return nullptr;
}

// Compares complete objects, so the argument is found whichever of its base types the caller knows
// it by.
void LiveContext::RemoveArgumentAt(const void* whole) {
    for (auto entry = arguments.begin(); entry != arguments.end();)
        entry = entry->second.whole.get() == whole ? arguments.erase(entry) : std::next(entry);
}

} // namespace Kovalt::inline ContentManager
