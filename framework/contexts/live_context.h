#pragma once

#include "base/utilities/routine.h"
#include "base/utilities/sequence.h"
#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/reflection/class_registry.h"

namespace Kovalt::inline ContentManager {

class LiveContext;

// Something that lives in a context: an entity or a scene behaviour.
class ILiveContexted {
public:
    virtual ~ILiveContexted() = default;

    // The context that it was last added to, while that exists. Implementers hold it weakly.
    virtual std::shared_ptr<LiveContext> Context() const = 0;
    virtual void SetContext(const std::shared_ptr<LiveContext>& context) = 0;
    virtual void Initialize() = 0;
    // Ends it and takes it out of its context. It bears being called twice.
    virtual void Kill() = 0;
    // Whether both are the same object, or come from the same template.
    virtual bool EqualContent(const ILiveContexted& item) const = 0;
};

// Something that has a context of its own for others to live in: a space or a board.
class ILiveContextHolder {
public:
    virtual ~ILiveContextHolder() = default;

    virtual std::shared_ptr<LiveContext> GetContext() const = 0;
};

// A scope of the game, such as a space or a board. It owns its items, in the order they were added,
// and holds one argument per type; collaborators find each other here.
class LiveContext : public std::enable_shared_from_this<LiveContext> {
public:
    template <class M>
    using Condition = std::type_identity_t<std::function<bool(M&)>>;
    using Item = std::shared_ptr<ILiveContexted>;

    // The first argument of each run-time class is stored under that class. The context is listed,
    // and so stays alive, until it is destroyed.
    template <class... Arguments>
    static std::shared_ptr<LiveContext> Create(std::string name,
                                               std::shared_ptr<Arguments>... arguments) {
        const auto context = CreateEmpty(std::move(name));
        (context->AddInitialArgument(Argument::Of(std::move(arguments))), ...);
        return context;
    }
    // The context named "Global", which lasts as long as the application.
    static const std::shared_ptr<LiveContext>& GlobalContext();
    // Those not destroyed, in the order of their creation.
    static const std::vector<std::shared_ptr<LiveContext>>& Contexts();

    // Kills every item and forgets the arguments and all handlers.
    void Destroy();

    // False, with nothing done, when the item is already here. Also false for one that is killed as
    // it initializes, which is never listed.
    bool Add(Item item, bool initialize);
    // The context may have been the item's last owner: a caller that goes on must hold it.
    void Remove(const ILiveContexted& item);
    bool Contains(const ILiveContexted& item) const;

    // An item matches when it has the content of `original`, is an M and meets the condition.
    // Conditions may change the context.
    template <class M>
    std::shared_ptr<M> Get(const Condition<M>& condition = {},
                           const ILiveContexted* original = nullptr) const {
        for (std::size_t index = 0; index < all.size(); ++index)
            if (auto match = Match<M>(all[index], condition, original))
                return match;
        return nullptr;
    }

    // A walk covers the items that were here when it began, and tests each as it gets to it.
    template <class M>
    Sequence<std::shared_ptr<M>> GetAll(Condition<M> condition = {}, Item original = {}) const {
        return Sequence<std::shared_ptr<M>>(&Walk<M>, shared_from_this(), std::move(condition),
                                            std::move(original));
    }

    template <class M>
    int Count(const Condition<M>& condition = {}, const ILiveContexted* original = nullptr) const {
        int count = 0;
        for (std::size_t index = 0; index < all.size(); ++index)
            count += Match<M>(all[index], condition, original) ? 1 : 0;
        return count;
    }

    template <class M>
    bool Contains(const Condition<M>& condition = {},
                  const ILiveContexted* original = nullptr) const {
        return Get<M>(condition, original) != nullptr;
    }

    template <class M>
    bool SetupItem(std::shared_ptr<M>& item) const {
        return SetupItem({}, item);
    }

    template <class M>
    bool SetupItem(const Condition<M>& condition, std::shared_ptr<M>& item) const {
        item = Get<M>(condition);
        return item != nullptr;
    }

    // Hands the catcher the first M that is here or comes later. One that returns bool is offered
    // each M until it gives true. The result waits for the catch, and is empty when it has been
    // made. The context keeps the catcher, so that must hold its owner weakly.
    template <class M, class Catcher>
    Routine Catch(Catcher catcher) {
        if constexpr (std::is_void_v<std::invoke_result_t<Catcher&, const std::shared_ptr<M>&>>) {
            // Marked beforehand, as the catcher may add another M.
            return Catch<M>(
                [catcher = std::move(catcher), isCaught = false](const auto& match) mutable {
                    if (!std::exchange(isCaught, true))
                        catcher(match);
                    return true;
                });
        } else {
            return CatchItem([catcher = std::move(catcher)](const Item& item) mutable {
                const auto match = std::dynamic_pointer_cast<M>(item);
                return match && catcher(match);
            });
        }
    }

    // Only waits for an M.
    template <class M>
    Routine Catch() {
        return Catch<M>([](const auto&) { return true; });
    }

    // Hands the catcher every M that is here or comes later.
    template <class M, class Catcher>
    void CatchAll(Catcher catcher) {
        std::ignore = Catch<M>([catcher = std::move(catcher)](const auto& match) mutable {
            catcher(match);
            return false;
        });
    }

    // The argument stored under exactly M. With `inherits`, the first stored under M or under a
    // registered base of it; that one raises InvalidCastError unless it is an M.
    template <class M>
    std::shared_ptr<M> GetArgument(bool inherits = false) const {
        return std::static_pointer_cast<M>(FindArgument(typeid(M), inherits));
    }

    template <class M>
    void SetArgument(std::shared_ptr<M> value) {
        if (!value)
            throw NullReferenceError("value");
        arguments[typeid(M)] = Argument::Of(std::move(value));
    }

    // The value's run-time class must be registered too.
    template <class T>
    void SetArgument(const Type* keyType, std::shared_ptr<T> value) {
        StoreArgument(keyType, Argument::Of(std::move(value)));
    }

    // Under every type that it is stored under.
    template <class T>
    void RemoveArgument(const T& value) {
        RemoveArgumentAt(WholeObject(&value));
    }

    std::vector<std::shared_ptr<void>> GetAllArguments() const;

    std::string name;
    Event<const Item&> onAdd;
    Event<const Item&> onRemove;

private:
    struct Argument {
        template <class T>
        static Argument Of(std::shared_ptr<T> value) {
            if (!value)
                return {};
            T& object = *value;
            return {{value, WholeObject(&object)}, typeid(object), &object};
        }

        // The complete object and its class.
        std::shared_ptr<void> whole;
        std::type_index type = typeid(void);
        // Its part of the type that it is stored under.
        void* part = nullptr;
    };

    template <class T>
    static void* WholeObject(const T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            return const_cast<void*>(dynamic_cast<const void*>(object));
        else
            return const_cast<T*>(object);
    }

    template <class M>
    static std::shared_ptr<M> Match(const Item& item, const Condition<M>& condition,
                                    const ILiveContexted* original) {
        if (original && !item->EqualContent(*original))
            return nullptr;
        auto match = std::dynamic_pointer_cast<M>(item);
        return match && (!condition || condition(*match)) ? match : nullptr;
    }

    template <class M>
    static Generator<std::shared_ptr<M>> Walk(std::shared_ptr<const LiveContext> context,
                                              Condition<M> condition, Item original) {
        std::vector<Item> candidates;
        for (const Item& item : context->all)
            if (dynamic_cast<M*>(item.get()))
                candidates.push_back(item);
        for (const Item& item : candidates)
            if (auto match = Match<M>(item, condition, original.get()))
                co_yield std::move(match);
    }

    static std::shared_ptr<LiveContext> CreateEmpty(std::string name);
    Routine CatchItem(std::function<bool(const Item&)> catches);
    void AddInitialArgument(Argument argument);
    void StoreArgument(const Type* keyType, Argument argument);
    std::shared_ptr<void> FindArgument(std::type_index type, bool inherits) const;
    void RemoveArgumentAt(const void* whole);

    std::vector<Item> all;
    // Those whose Initialize is running. They are listed afterwards, unless removed meanwhile.
    std::vector<const ILiveContexted*> joining;
    OrderedMap<std::type_index, Argument> arguments;
};

} // namespace Kovalt::inline ContentManager
