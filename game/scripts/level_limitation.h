#pragma once

#include "framework/labels/ui_refresh.h"
#include "framework/spaces/space_object.h"
#include "game/board/level_extension.h"

#include <vector>

namespace Kovalt::inline Engine {
class ILabel;
} // namespace Kovalt::inline Engine

namespace KMatchThree::inline Core {

class LevelLimitationBody;

// A bound on how long the player may go on, which the level script puts into the level's space.
// The turn loop counts every move with it and asks it before it waits for the next one, and the
// completion bonus turns what is left of it into bombs. It shows one counter in every interface
// area tagged "Field.Limitation", made from its body name.
class LevelLimitation : public LevelScriptExtension, public IUIRefresh {
public:
    static constexpr std::string_view areaTag = "Field.Limitation";

    const Type& GetContentBaseType() const override;
    const Type& BodyType() const override;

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

    // The counters, one per tagged area; killed when the limitation leaves its space. Leases, as
    // the pool may hand a counter to another limitation once it is back there.
    std::vector<Lease<LevelLimitationBody>> bodies;
};

// The pooled body of one counter of a limitation.
class LevelLimitationBody final : public SpaceObject, public IReserved {
public:
    static void Describe(FieldTable<LevelLimitationBody>& table);

    // Writes the text when the body has a label.
    void SetText(std::string text);
    // Back in the pool it shows nothing.
    void Rollout() override;

    Handle<ILabel> label;
};

// A fixed number of moves. The level's design gives the number; one of 1 or less, which is what an
// untouched design holds, keeps the 15 of a fresh limitation.
class LevelMovements final : public LevelLimitation {
public:
    std::vector<const Type*> GetVariblesTypes() const override;
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    bool AllowToMove() const override { return movesLeft > 0; }
    int GetUnits(int max) const override;
    // One move less, never below none.
    void OnMove() override;
    // A fresh count, as for the next board of a level, shown at once.
    void SetMoves(int count);
    void UpdateCounter(LevelLimitationBody& body) override;

    int movesLeft = 15;
};

} // namespace KMatchThree::inline Core
