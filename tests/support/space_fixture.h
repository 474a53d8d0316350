#pragma once

#include "engine/scene/component_class.h"
#include "framework/framework_module.h"
#include "framework/spaces/space.h"
#include "framework/spaces/space_physical_item.h"
#include "tests/support/framework_test.h"

#include <gmock/gmock.h>

namespace Kovalt::SpaceTesting {

// A space whose build is whatever the test hands it.
struct Orchard : Space {
    Routine Complete() override { return build; }

    Routine build;
};

// A body that is pooled.
struct JarBody : SpaceObject, IReserved {
    void Rollout() override {}
};

// Writes its hooks down, and calls the test back from its frame update.
struct Probe : GameEntity, ISelfUpdate {
    void OnAddToSpace(Space& space) override {
        GameEntity::OnAddToSpace(space);
        Note("add");
    }
    void OnRemoveFromSpace(Space& space) override {
        GameEntity::OnRemoveFromSpace(space);
        Note("remove");
    }
    void OnEnable() override { Note("on"); }
    void OnDisable() override { Note("off"); }
    void OnKill() override { Note("kill"); }
    void UpdateFrame(Updater& updater) override {
        ++updates;
        if (onUpdate)
            onUpdate(updater);
    }

    void Note(const std::string& hook) {
        trace += (trace.empty() ? "" : " ") + hook;
        if (onHook)
            onHook(hook);
    }

    std::string trace;
    int updates = 0;
    std::function<void(Updater&)> onUpdate;
    std::function<void(const std::string&)> onHook;
};

// The launched framework with one enabled space, and the templates Jar (pooled) and Leaf (not).
class SpaceFixture : public FrameworkTest {
protected:
    // Too short for any fixed step to come up within a test: two passes a frame.
    static constexpr float instant = 1e-6f;

    void SetUp() override {
        FrameworkModule().AddClass<Orchard, Space>("Test.Orchard");
        AddComponentClass<JarBody, SpaceObject>(FrameworkModule(), "Test.JarBody");
        AddFile("bodies/test.yaml", "Jar: {JarBody: {}}\n"
                                    "Leaf: {SpaceObject: {}, children: {Dot: {tag: ColorBlind}}}");
        Launch();
        space = Space::Create<Orchard>();
        space->SetEnabled(true);
    }

    template <class M = Probe, class... BodyName>
    std::shared_ptr<M> Add(BodyName... bodyName) {
        const auto entity = M::template New<M>(bodyName...);
        space->AddItem(entity);
        return entity;
    }

    std::shared_ptr<Orchard> space;
};

} // namespace Kovalt::SpaceTesting
