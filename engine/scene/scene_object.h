#pragma once

#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/scene/component.h"

#include <glm/mat4x4.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovalt::inline Engine {

class RectTransform;

// Whether a search enters children that are switched off. It always looks at its starting object.
enum class Inactive { Skip, Include };
// Which placement stays as it is when an object changes its parent.
enum class Keep { Local, World };

// A named node of the scene, with a transform, ordered children and components.
class SceneObject final : public SceneElement {
public:
    static void Describe(FieldTable<SceneObject>& table);

    // A new, active object: the last child of `parent`, or at the scene's top level.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // A deep copy of the authored fields, placed like a new object with its local transform kept.
    // References to anything inside the original point to its copy. The copy wakes before this
    // returns. Raises when a component's class is not registered.
    SceneObject& Clone(SceneObject* newParent = nullptr) const;

    std::string name;
    std::string tag;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    // Part of a template: never active, never drawn, only cloned.
    bool IsTemplate() const;

    SceneObject* Parent() const { return parent; }
    // Makes it the last child of `newParent`, unless that is its parent already; null is the
    // scene's top level. It is too late to move an object whose components have begun to get
    // OnDestroy.
    void SetParent(SceneObject* newParent, Keep keep = Keep::Local);
    // True for `ancestor` itself too.
    bool IsWithin(const SceneObject& ancestor) const;
    std::size_t ChildCount() const { return children.size(); }
    SceneObject& Child(std::size_t index) const;
    // A copy, which may be walked while the hierarchy changes.
    std::vector<SceneObject*> Children() const;
    std::size_t SiblingIndex() const;
    // An index past the end makes it the last.
    void SetSiblingIndex(std::size_t index);
    // Follows child names separated by '/'; ".." is the parent and "." the object itself.
    Handle<SceneObject> Find(std::string_view path);

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation);
    // Degrees counter-clockwise about z, read back in [0, 360).
    float LocalAngle() const { return AngleZ(localRotation); }
    void SetLocalAngle(float degrees) { SetLocalRotation(RotationZ(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    float Angle() const { return AngleZ(Rotation()); }
    void SetAngle(float degrees) { SetRotation(RotationZ(degrees)); }
    // The product of the scales above it, which is exact unless a turned child is sheared.
    Vector3 WorldScale() const;

    const glm::mat4& LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld() * Vector4(local, 1); }
    // An axis that is scaled to nothing gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Raised by the first change of the world transform since LocalToWorld was last read. Handlers
    // may move objects, but must leave the hierarchy as it is.
    Event<> onMoved;
    // Its anchored rectangle, or null.
    RectTransform* Rectangle() const { return rectangle; }

    // On an active object the component wakes before this returns.
    template <std::derived_from<Component> T>
    T& AddComponent() {
        return static_cast<T&>(Add(std::make_shared<T>()));
    }
    Component& Add(std::shared_ptr<Component> component);
    std::size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(std::size_t index) const { return *components.at(index); }

    // T is a component class or any interface. Searches go depth first, in order.
    template <class T>
    Handle<T> GetComponent() const {
        for (const auto& component : components)
            if (T* const found = dynamic_cast<T*>(component.get()))
                return found;
        return {};
    }

    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        std::vector<Handle<T>> found;
        Collect(found);
        return found;
    }

    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        Handle<T> found;
        Search(inactive, [&](const SceneObject& object) {
            found = object.GetComponent<T>();
            return static_cast<bool>(found);
        });
        return found;
    }

    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Handle<T>> found;
        Search(inactive, [&](const SceneObject& object) {
            object.Collect(found);
            return false;
        });
        return found;
    }

    // The nearest, starting with the object itself.
    template <class T>
    Handle<T> GetComponentInParent() const {
        const Handle<T> own = GetComponent<T>();
        return own || !parent ? own : parent->GetComponentInParent<T>();
    }

    // Tells its components that a clip has written to their fields. One that answers by posing
    // the object again does not set off another round.
    void NotifyAnimated();

private:
    friend class Component;
    friend class ObjectTemplate;
    friend class RectTransform;
    friend class Scene;

    using Siblings = std::vector<std::shared_ptr<SceneObject>>;

    template <class T>
    void Collect(std::vector<Handle<T>>& found) const {
        for (const auto& component : components)
            if (T* const match = dynamic_cast<T*>(component.get()))
                found.push_back(match);
    }

    template <class Predicate>
    bool Search(Inactive inactive, const Predicate& stopsAt) const {
        if (stopsAt(*this))
            return true;
        for (const auto& child : children)
            if ((child->activeSelf || inactive == Inactive::Include) &&
                child->Search(inactive, stopsAt))
                return true;
        return false;
    }

    bool IsPartOfTemplate() const override { return IsTemplate(); }
    void DestroyNow() override;
    // False when everything on and below it had been told before.
    bool AnnounceDestruction();
    void Release();
    void Remove(Component& component);

    std::shared_ptr<SceneObject> Unlink();
    void Link(std::shared_ptr<SceneObject> self, SceneObject* newParent,
              std::optional<Vector3> worldPosition = {});
    Siblings& SiblingList() const;
    void RefreshActivation();
    bool UpdateActiveFlags();
    void RefreshComponents();
    void Notify(void (Component::*hook)());
    void RebaseRotationAndScale(const SceneObject* newParent);
    void MoveTo(Vector3 position);
    void InvalidateWorld();

    SceneObject* parent = nullptr;
    Siblings children;
    std::vector<std::shared_ptr<Component>> components;
    RectTransform* rectangle = nullptr;

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1};
    // While an object's matrix is stale, so are those of everything below it.
    mutable glm::mat4 localToWorld;
    mutable bool isWorldStale = true;

    bool activeSelf = true;
    bool activeInHierarchy = false;
    // An object without a parent is either listed by the scene or inert.
    bool isSceneRoot = false;
    bool isDying = false;
    bool isNotifyingAnimated = false;
};

} // namespace Kovalt::inline Engine
