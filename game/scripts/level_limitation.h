#pragma once

#include "engine/scene/handle.h"
#include "framework/labels/ui_refresh.h"
#include "game/board/level_extension.h"

#include <vector>

namespace KMatchThree::inline Core {

class LevelLimitationBody;

// A bound on how long the player may go on, which the level script puts into the level's space.
// The turn loop counts every move with it and asks it before it waits for the next one, and the
// completion bonus turns what is left of it into bombs. It shows one counter in every interface
// area tagged "Field.Limitation", made from its body name.
class LevelLimitation : public LevelScriptExtension, public IUIRefresh {
public:
    const Type& GetContentBaseType() const override;

    virtual bool AllowToMove() const = 0;
    // What is left of the allowance, but no more than `max`.
    virtual int GetUnits(int max) const = 0;
    virtual void OnMove() = 0;
    virtual void UpdateCounter(LevelLimitationBody& body) = 0;

    void UpdateCounters();
    void Refresh() override { UpdateCounters(); }
    bool IsVisible() const override { return IsEnabled(); }

    // Emits a counter under every tagged area and gives no body of its own.
    Handle<SpaceObject> EmitBody() override;

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;

    // The counters, one per tagged area; killed when the limitation leaves its space.
    std::vector<Handle<LevelLimitationBody>> bodies;
};

} // namespace KMatchThree::inline Core
