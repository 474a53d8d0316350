#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

namespace Kovalt::inline Engine {

// What scene objects and components share: the scene owns them, and destroys them between frames.
//
// A pointer or reference to one is therefore good for the rest of the frame; keep a Handle for
// longer. Destroyed is not freed: a member routine may go on reading the fields of its component.
class SceneElement : public std::enable_shared_from_this<SceneElement> {
public:
    SceneElement() = default;
    SceneElement(const SceneElement&) = delete;
    SceneElement& operator=(const SceneElement&) = delete;
    virtual ~SceneElement() = default;

    // Destroys it at the end of the frame. Until then nothing changes; asking twice is harmless.
    void Destroy();
    bool IsDestroyed() const { return !life; }
    // Expires on destruction. It serves as the owner of an event handler.
    std::weak_ptr<const void> Lifetime() const { return life; }

protected:
    void EndLife() { life.reset(); }

private:
    friend class Scene;

    virtual bool IsPartOfTemplate() const = 0;
    virtual void DestroyNow() = 0;

    std::shared_ptr<const void> life = std::make_shared<char>();
};

[[noreturn]] void ThrowEmptyHandle(const std::type_info& handle);

// A reference to a scene object, a component or an interface of one, which reads as null once that
// is destroyed. Following an empty handle raises NullReferenceError.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& element) : Handle(&element) {}
    Handle(T* element) : element(element) {
        if (const auto* const owner = dynamic_cast<const SceneElement*>(element))
            life = owner->Lifetime();
    }
    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Handle(const Handle<Derived>& other) : Handle(other.Get()) {}

    T* Get() const { return life.expired() ? nullptr : element; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (life.expired())
            ThrowEmptyHandle(typeid(Handle));
        return element;
    }

    // Empty unless the element is also an Other.
    template <class Other>
    Handle<Other> As() const {
        return dynamic_cast<Other*>(Get());
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* element = nullptr;
    std::weak_ptr<const void> life;
};

} // namespace Kovalt::inline Engine
