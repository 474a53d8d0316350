#pragma once

#include "framework/bodies/contexted_behaviour.h"

namespace Kovalt {

// The pool of killed bodies, which wait switched off under one root until they are emitted again.
class Reserve {
public:
    template <class M>
    using Condition = LiveContext::Condition<M>;
    using Filter = Condition<ContextedBehaviour>;

    // The object named "Reserved". If it had to be made anew, the pool is empty.
    static SceneObject& Root();
    static std::size_t Count();

    // Raises ArgumentError unless the item is a ContextedBehaviour. One that is pooled stays so.
    static void Put(IReserved& item);

    // Each gives the oldest match, active and at the top of the scene. With a context it joins that
    // and is initialized; without, neither happens.
    template <class M>
    static Handle<M> Take(const Condition<M>& condition,
                          const std::shared_ptr<LiveContext>& context = nullptr) {
        return TakeFirst(FilterFor<M>(condition), context).template As<M>();
    }

    template <class M>
    static Handle<M> Take(std::string_view name,
                          const std::shared_ptr<LiveContext>& context = nullptr) {
        return Take<M>([name](M& body) { return body.Object().name == name; }, context);
    }

    // One that came from the same template as `reference`.
    template <class M>
    static Handle<M> Take(const ContextedBehaviour& reference,
                          const std::shared_ptr<LiveContext>& context = nullptr) {
        return Take<M>([&](M& body) { return body.Original() == reference.Original(); }, context);
    }

    static Handle<ContextedBehaviour> TakeFirst(const Filter& accepts,
                                                const std::shared_ptr<LiveContext>& context);

    // Accepts an M that meets the condition, if there is one.
    template <std::derived_from<ContextedBehaviour> M>
    static Filter FilterFor(Condition<M> condition = {}) {
        return [condition = std::move(condition)](ContextedBehaviour& body) {
            M* const match = dynamic_cast<M*>(&body);
            return match && (!condition || condition(*match));
        };
    }

    // The pooled instances of a template, oldest first.
    static std::vector<Handle<ContextedBehaviour>> AllByReference(const ContextedBehaviour& source);
    // Brings the pool up to `count` instances of a poolable template, spread over frames.
    // Raises before the launch has begun, and for a poolable that is no template.
    static void Prepare(const ContextedBehaviour& source, int count);

private:
    friend class ContentManager::ContextedBehaviour;

    static void Withdraw(ContextedBehaviour& body);
};

} // namespace Kovalt
