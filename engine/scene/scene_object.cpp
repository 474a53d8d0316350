/*
 * Changes the scene tree and keeps ownership, activity flags and components in step while hooks
 * may change the tree again. A move takes the object out of one sibling list with Unlink and puts
 * it in another with Link, which also refreshes flags and components. Activity flags are settled
 * from the top down before any component is refreshed. Destruction switches the object off,
 * announces its end until nobody new is told, then unlinks and releases it. Loops that refresh or
 * notify components go by index and visit a copied child list, because hooks may add to either.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/field_table.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace Kovalt::inline Engine {
namespace {

// What joined a destroyed object would never be told of its own end.
void RefuseDestroyed(const SceneObject* object) {
    if (object && object->IsDestroyed())
        throw NullReferenceError("The object '" + object->name + "' is destroyed");
}

} // namespace

void SceneObject::Describe(FieldTable<SceneObject>& table) {
    table.Field("tag", &SceneObject::tag);
    table.Property("active", &SceneObject::IsActiveSelf, &SceneObject::SetActive);
    table.Property("position", &SceneObject::LocalPosition, &SceneObject::SetLocalPosition);
    table.Property("rotation", &SceneObject::LocalRotation, &SceneObject::SetLocalRotation);
    table.Alias("angle", &SceneObject::LocalAngle, &SceneObject::SetLocalAngle);
    table.Property(
        "scale", [](const SceneObject& object) { return Scale3{object.localScale}; },
        [](SceneObject& object, Scale3 scale) { object.SetLocalScale(scale); });
    table.Method<>("Activate", [](SceneObject& object) { object.SetActive(true); });
    table.Method<>("Deactivate", [](SceneObject& object) { object.SetActive(false); });
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    const auto object = std::make_shared<SceneObject>();
    object->name = std::move(name);
    // Link stores the shared pointer in the sibling list, which owns the object from then on. If
    // the parent is destroyed, Link throws before that and the new object is freed here.
    object->Link(object, parent);
    return *object;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    activeSelf = active;
    RefreshActivation();
    if (parent)
        parent->Notify(&Component::OnChildrenChanged);
}

bool SceneObject::IsTemplate() const {
    // The topmost ancestor decides: it belongs to a template when the scene does not list it and
    // it is not dying. Without the second test a destroyed object, which is unlisted too, would
    // pass for a template.
    return parent ? parent->IsTemplate() : !isSceneRoot && !isDying;
}

void SceneObject::SetParent(SceneObject* newParent, Keep keep) {
    if (IsTemplate() || (newParent && newParent->IsTemplate()))
        throw InvalidOperationError("The hierarchy of a template cannot be changed");
    if (newParent && newParent->IsWithin(*this))
        throw InvalidOperationError("'" + name + "' cannot become its own descendant");
    if (newParent == parent || isDying)
        return;
    // Link makes the same check, but only after Unlink has taken the object out of its list. A
    // throw there would cost the object its owner.
    RefuseDestroyed(newParent);

    SceneObject* const oldParent = parent;
    // World position, rotation and scale depend on the old parent, so they are read before Unlink
    // clears it. Link receives the position separately and sets it after the rectangle has been
    // applied.
    const Vector3 position = Position();
    if (keep == Keep::World)
        RebaseRotationAndScale(newParent);
    Link(Unlink(), newParent, keep == Keep::World ? std::optional(position) : std::nullopt);
    if (oldParent)
        oldParent->Notify(&Component::OnChildrenChanged);
    Notify(&Component::OnParentChanged);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

SceneObject& SceneObject::Child(std::size_t index) const {
    if (index >= children.size())
        throw OutOfRangeError("index");
    return *children[index];
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> copy(children.size());
    std::ranges::transform(children, copy.begin(), [](const auto& child) { return child.get(); });
    return copy;
}

std::size_t SceneObject::SiblingIndex() const {
    // An object that is neither a child nor listed by the scene has no siblings. SiblingList would
    // return the scene's roots for it, where it cannot be found.
    if (!parent && !isSceneRoot)
        return 0;
    const Siblings& siblings = SiblingList();
    const auto isThis = [this](const auto& sibling) { return sibling.get() == this; };
    return std::ranges::find_if(siblings, isThis) - siblings.begin();
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!parent && !isSceneRoot)
        return;
    Siblings& siblings = SiblingList();
    const auto place = siblings.begin() + SiblingIndex();
    auto self = std::move(*place);
    siblings.erase(place);
    // The index counts the siblings without this object, which was taken out first. For A, B, C,
    // moving A to 1 gives B, A, C; moving it to 5 is cut to 2 and gives B, C, A.
    siblings.insert(siblings.begin() + std::min(index, siblings.size()), std::move(self));
    if (parent)
        parent->Notify(&Component::OnChildrenChanged);
}

// Takes one step and leaves the rest of the path to the object it reaches. An empty step stays
// put, so "a//b" works like "a/b". Among children of the same name the first is taken, and a step
// that leads nowhere ends the search with null.
Handle<SceneObject> SceneObject::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);

    SceneObject* next = nullptr;
    if (step == "." || step.empty())
        next = this;
    else if (step == "..")
        next = parent;
    else if (const auto child = std::ranges::find(children, step, &SceneObject::name);
             child != children.end())
        next = child->get();
    return next && slash != path.npos ? next->Find(path.substr(slash + 1)) : next;
}

Component& SceneObject::Add(std::shared_ptr<Component> component) {
    RefuseDestroyed(this);
    Component& added = *component;
    added.object = this;
    // The component is listed only after OnAttached. Refresh comes last because it may wake the
    // component, whose hooks can then already find it on the object.
    added.OnAttached();
    components.push_back(std::move(component));
    added.Refresh();
    return added;
}

void SceneObject::NotifyAnimated() {
    if (std::exchange(isNotifyingAnimated, true))
        return;
    Notify(&Component::OnAnimated);
    isNotifyingAnimated = false;
}

void SceneObject::Remove(Component& component) {
    // This is a plain pointer to one of the components, so it is cleared before that component may
    // be freed.
    if (rectangle == &component)
        rectangle = nullptr;
    std::erase_if(components, [&](const auto& own) { return own.get() == &component; });
}

void SceneObject::DestroyNow() {
    isDying = true;
    RefreshActivation();
    // The hooks may add components and children, which go down with the rest.
    while (AnnounceDestruction()) {
    }

    SceneObject* const oldParent = parent;
    // The list has given up its ownership, so this pointer keeps the object alive through Release
    // and the call to the old parent.
    const auto self = Unlink();
    Release();
    if (oldParent)
        oldParent->Notify(&Component::OnChildrenChanged);
}

// Returns true if anyone was newly told, and DestroyNow then asks again. If a child's hook adds a
// component here, this object's component loop is already over: the second round tells the
// newcomer, and the third, finding nothing new, ends the loop.
bool SceneObject::AnnounceDestruction() {
    isDying = true;
    bool hasTold = false;
    for (std::size_t index = 0; index < components.size(); ++index)
        hasTold |= components[index]->AnnounceDestruction();
    // A hook may rescue a child by giving it another parent.
    for (SceneObject* const child : Children())
        if (child->parent == this)
            hasTold |= child->AnnounceDestruction();
    return hasTold;
}

void SceneObject::Release() {
    for (const auto& child : children)
        child->Release();
    for (const auto& component : components)
        component->Release();
    parent = nullptr;
    rectangle = nullptr;
    activeInHierarchy = false;
    EndLife();
}

std::shared_ptr<SceneObject> SceneObject::Unlink() {
    Siblings& siblings = SiblingList();
    const auto place = siblings.begin() + SiblingIndex();
    auto self = std::move(*place);
    siblings.erase(place);
    // Cleared only after the erase, because SiblingList and SiblingIndex choose the list by these
    // two fields.
    parent = nullptr;
    isSceneRoot = false;
    return self;
}

void SceneObject::Link(std::shared_ptr<SceneObject> self, SceneObject* newParent,
                       std::optional<Vector3> worldPosition) {
    RefuseDestroyed(newParent);
    parent = newParent;
    isSceneRoot = !newParent;
    SiblingList().push_back(std::move(self));
    InvalidateWorld();
    if (rectangle)
        rectangle->Apply();
    if (worldPosition)
        SetPosition(*worldPosition);
    // Even if its flags stay: a hook may have taken it out of a hierarchy that was being switched,
    // before its own components had their turn.
    UpdateActiveFlags();
    RefreshComponents();
    if (newParent)
        newParent->Notify(&Component::OnChildrenChanged);
}

SceneObject::Siblings& SceneObject::SiblingList() const {
    return parent ? parent->children : Scene::Instance().roots;
}

void SceneObject::RefreshActivation() {
    // All flags first, so that every hook sees the whole hierarchy as it now is.
    if (UpdateActiveFlags())
        RefreshComponents();
}

bool SceneObject::UpdateActiveFlags() {
    const bool active =
        activeSelf && !isDying && (parent ? parent->activeInHierarchy : isSceneRoot);
    // The flags below depend on this one and on their own objects, so if it stays the same, so do
    // they. Switching an object under an inactive parent therefore stops here and refreshes no
    // component.
    if (activeInHierarchy == active)
        return false;
    activeInHierarchy = active;
    for (const auto& child : children)
        child->UpdateActiveFlags();
    return true;
}

void SceneObject::RefreshComponents() {
    for (std::size_t index = 0; index < components.size(); ++index)
        components[index]->Refresh();
    for (SceneObject* const child : Children())
        child->RefreshComponents();
}

void SceneObject::Notify(void (Component::*hook)()) {
    for (std::size_t index = 0; index < components.size(); ++index)
        if (components[index]->isAwake && !components[index]->isDying)
            components[index]->Call(hook);
}

} // namespace Kovalt::inline Engine
