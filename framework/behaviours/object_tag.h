#pragma once

#include "engine/core/event.h"
#include "framework/behaviours/base_behaviour.h"

namespace Kovalt::inline Utilities {

// Lets code find an object of the first scene by a text, whether it is active or not. Objects that
// are made after the launch are not listed unless they call Add.
class ObjectTag final : public BaseBehaviour {
public:
    static void Describe(FieldTable<ObjectTag>& table);

    // The launch step.
    static void Initialize();

    // Objects are listed in the order of the scene.
    static Handle<SceneObject> Get(std::string_view tag);
    static std::vector<Handle<SceneObject>> GetAll(std::string_view tag);
    // Draws from the main generator.
    static Handle<SceneObject> GetRandom(std::string_view tag);

    // The same with each object's M, which is empty for an object that has none.
    template <class M>
    static Handle<M> Get(std::string_view tag) {
        return ComponentOf<M>(Get(tag));
    }

    template <class M>
    static std::vector<Handle<M>> GetAll(std::string_view tag) {
        std::vector<Handle<M>> components;
        for (const Handle<SceneObject>& tagged : GetAll(tag))
            components.push_back(ComponentOf<M>(tagged));
        return components;
    }

    template <class M>
    static Handle<M> GetRandom(std::string_view tag) {
        return ComponentOf<M>(GetRandom(tag));
    }

    // Lists the object under `tag`, once for every call.
    void Add();
    // Takes back one Add. False when there is nothing to take back.
    bool Remove();

    std::string tag;
    Event<bool> onEnableStatusChanged;

private:
    void OnEnable() override { onEnableStatusChanged.Raise(true); }
    void OnDisable() override { onEnableStatusChanged.Raise(false); }
    void OnDestroy() override { Remove(); }

    std::string registeredTag;
};

} // namespace Kovalt::inline Utilities
