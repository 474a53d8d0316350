/*
 * Carries a body through its life: Instantiate clones it from a template, Join puts it in a
 * context, and Kill sends it to the pool or destroys its object. It belongs to one context at a
 * time, held weakly. OnDestroy covers objects that go without a Kill.
 */
#include "framework/bodies/contexted_behaviour.h"

#include "engine/scene/scene.h"
#include "framework/bodies/reserve.h"
#include "framework/labels/ui_refresh.h"

namespace Kovalt::inline ContentManager {

void ContextedBehaviour::InitializeOnLoad() {
    // The flag is read at each body's turn, so one that an earlier Initialize has already joined
    // to a context is skipped.
    for (const auto& body : Scene::Instance().GetComponents<ContextedBehaviour>(Inactive::Include))
        if (!body->isInitialized)
            body->Initialize();
}

void ContextedBehaviour::SetContext(const std::shared_ptr<LiveContext>& value) {
    // Must come before the assignment, since LeaveContext finds the old context through the
    // pointer.
    if (value != Context())
        LeaveContext();
    context = value;
}

void ContextedBehaviour::Join(LiveContext& newContext) {
    newContext.Add(std::static_pointer_cast<ContextedBehaviour>(shared_from_this()), true);
}

void ContextedBehaviour::Initialize() {
    isInitialized = true;
    UIRefresh::Add(std::dynamic_pointer_cast<IUIRefresh>(shared_from_this()));
}

void ContextedBehaviour::Kill() {
    LeaveContext();
    OnKill();
    // OnKill still runs for a body whose object is gone, but pooling or destroying it again is
    // ruled out.
    if (isGone)
        return;
    if (auto* const poolable = dynamic_cast<IReserved*>(this)) {
        Reserve::Put(*poolable);
    } else {
        UIRefresh::Remove(dynamic_cast<IUIRefresh*>(this));
        Object().Destroy();
    }
}

bool ContextedBehaviour::EqualContent(const ILiveContexted& item) const {
    const auto* const other = dynamic_cast<const ContextedBehaviour*>(&item);
    if (!other || other->IsDestroyed())
        return false;
    if (other == this)
        return true;
    // Two bodies emitted from one template are equal. Failing that, a template equals the bodies
    // emitted from it, and two distinct objects without an original never match.
    if (original && other->original)
        return original == other->original;
    return original.Get() == &other->Object() ||
           (!IsDestroyed() && other->original.Get() == &Object());
}

ContextedBehaviour& ContextedBehaviour::Instantiate() const {
    // A clone has its components in the same order.
    std::size_t index = 0;
    // The position identifies this component's counterpart in the clone, even when the object has
    // several of the same class.
    while (&Object().ComponentAt(index) != this)
        ++index;
    auto& instance = static_cast<ContextedBehaviour&>(Object().Clone().ComponentAt(index));
    instance.original = Object();
    return instance;
}

void ContextedBehaviour::OnDestroy() {
    isGone = true;
    if (isPooled)
        Reserve::Withdraw(*this);
    UIRefresh::Remove(dynamic_cast<IUIRefresh*>(this));
    LeaveContext();
}

void ContextedBehaviour::LeaveContext() {
    if (const auto current = Context())
        current->Remove(*this);
}

} // namespace Kovalt::inline ContentManager
