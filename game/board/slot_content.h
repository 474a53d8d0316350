#pragma once

#include "base/utilities/int2.h"
#include "base/utilities/routine.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "game/board/item_color.h"
#include "game/board/level_content.h"
#include "game/presentation/effect_callback.h"
#include "game/presentation/level_content_animator.h"

#include <climits>

namespace KMatchThree::inline Core {

// Orders the base kinds of slot content within a slot and a slot description: blocks 0, chips 1,
// slot modifiers 3, chip generators 5. Subclasses inherit the mark of their base kind.
struct BaseContentOrderAttribute : Attribute {
    explicit BaseContentOrderAttribute(int order) : order(order) {}

    int order;
};

class Effect;
class HitContext;
class ItemColorPalette;
class SlotModule;

// How a block acts on a falling line: an obstacle ends it, a hole lets it pass. A cell without a
// slot acts as the gameplay's nullSlotBlockingType says.
enum class BlockingType : int { Obstacle = 0, Hole = 1 };

// The base kinds of slot content by their order within a slot.
namespace BaseContentOrder {
inline constexpr int block = 0;
inline constexpr int chip = 1;
inline constexpr int slotModifier = 3;
inline constexpr int chipGenerator = 5;
// That of a kind without the mark, which a slot lists after all others.
inline constexpr int none = INT_MAX;
} // namespace BaseContentOrder

// A block, which tells falling lines whether they may pass it.
class IBlocking {
public:
    virtual ~IBlocking() = default;

    virtual BlockingType GetBlockingType() const = 0;
};

// A chip that an explosion nearby pushes away.
class IPushable {
public:
    virtual ~IPushable() = default;

    virtual void AddImpuls(Vector2 impuls) = 0;
};

// A content that hits can destroy.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;

    // Its own destruction animation.
    virtual Routine Destroying() = 0;
    virtual void MarkAsDestroyed() = 0;
    virtual int ScoreReward() const = 0;
    virtual void SetScoreReward(int value) = 0;
    // Whether its destruction has begun.
    virtual bool IsDestroying() const = 0;
    virtual const std::string& DestroyingEffect() const = 0;
    virtual void SetDestroyingEffect(std::string value) = 0;
};

// A content that loses one layer to each hit before the last one destroys it.
class ILayered : public virtual IDestroyable {
public:
    virtual int LayersCount() const = 0;
    virtual void SetLayersCount(int value) = 0;
    // The layers left.
    virtual int Layer() const = 0;
    virtual void SetLayer(int value) = 0;
    virtual int LayerScoreReward() const = 0;
    virtual void SetLayerScoreReward(int value) = 0;
    virtual const std::string& LayerDownEffect() const = 0;
    virtual void SetLayerDownEffect(std::string value) = 0;
    // After a layer has gone.
    virtual void OnChangeLayer(int layer) = 0;
};

// A destroyable content that a match beside it hits.
class INearHitDestroyable : public virtual IDestroyable {};

// A content that stops line effects when it says so.
class ILineBreaker {
public:
    virtual ~ILineBreaker() = default;

    virtual bool BreakTheLine() const = 0;
};

// The cells that a big content covers, as offsets from the cell it was put into.
class BigShape {
public:
    virtual ~BigShape() = default;

    virtual std::vector<int2> GetCoords() const = 0;
};

// A content that covers several slots.
class IBigSlotContent {
public:
    virtual ~IBigSlotContent() = default;

    virtual const BigShape& GetBigShape() const = 0;
};

// A content with a colour of the palette. A slot content that is one answers with its own
// ColorInfo.
class IColored {
public:
    virtual ~IColored() = default;

    virtual ItemColorInfo ColorInfo() const = 0;
    virtual void SetColorInfo(ItemColorInfo value) = 0;
};

// The base of everything that lies in a slot: blocks, chips, slot modifiers and chip generators.
// A level's slot descriptions file its references by the base kind that GetContentBaseType names.
// It decides what a hit does to a content and runs the destruction that an accepted hit starts.
class SlotContent : public LevelContent {
public:
    // How a content came onto the board during play; bonus logic filters bombs by it.
    enum class EmitType : int { Unknown = 0, Matching = 1, Generated = 2, Script = 4 };

    // The order of the base kind of its class, as the mark of that kind gives it.
    static int BaseOrderOf(const Type& type);
    int BaseOrder() const;

    // Whether a slot holds at most one content of its base kind.
    virtual bool IsUniqueContent() const = 0;
    // After the content was put into a slot.
    virtual void OnChangeSlot() {}
    // Whether it stops line effects.
    virtual bool BreakTheLine() const { return breakLines; }

    // The members of IDestroyable that every slot content shares.
    virtual const std::string& DestroyingEffect() const { return destroyingEffect; }
    virtual void SetDestroyingEffect(std::string value) { destroyingEffect = std::move(value); }
    virtual bool IsDestroying() const { return destroying; }
    virtual void MarkAsDestroyed() { destroyed = true; }
    bool IsDestroyed() const { return destroyed; }

    // A filter of hits; the base takes them all.
    virtual bool CanBeHit(const HitContext* /*hitContext*/) const { return true; }
    // The points that the hit earns; 0 when the content refuses it.
    int Hit(std::shared_ptr<HitContext> hitContext);
    // Books the points of the hit in the score, and shows them at the content.
    int HitAndScore(std::shared_ptr<HitContext> hitContext);
    // The destruction: it holds a ticket of the board's matching pool from its first step to its
    // end, on every path, so that the turn loop waits for it.
    Routine DestroyingBase();

    // Leaves every slot, then hides and is killed.
    void HideAndKill() override;
    // Leaves every slot that its module lists.
    void BreakParent();

    // Where it stands in relation to its slot module.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 value);
    SlotModule* GetSlotModule() const { return slotModule; }

    // Gives a coloured content the colour, and its body the palette's colour for it.
    static void Repaint(const ItemColorPalette* palette, SlotContent& content,
                        ItemColorInfo colorInfo);

    // The palette colour, which counts for coloured contents only.
    virtual ItemColorInfo ColorInfo() const { return colorInfo; }
    virtual void SetColorInfo(ItemColorInfo value) { colorInfo = value; }

    virtual void OnSelect();
    virtual void OnUnselect();
    void Flashing();
    void StopFlashing();
    // While the hint's flashing that Flashing started has not been stopped.
    bool IsFlashing() const { return flashingAnimationLayer != nullptr; }

    // Those of its base, then a colour for a coloured content, then layers for a layered one.
    std::vector<const Type*> GetVariblesTypes() const override;
    // A colour sets its colour, and layers set the layers it has left.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    void OnAddToSpace(Space& space) override;
    void OnRemoveFromSpace(Space& space) override;
    // A SlotContentBody, which the pool keeps for the next content of the same body.
    const Type& BodyType() const override;
    Handle<SpaceObject> EmitBody() override;

    // The entries of a level content, then those of its capabilities.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    EmitType emitType = EmitType::Unknown;
    // The match mark of the pass that made it; -1 for contents of the level's data.
    int birthDate = -1;
    std::string miniIcon;
    std::string shortName;
    // Its tint while it has no colour of the palette.
    Color color = Color::white;
    bool breakLines = false;
    float destroyingDelay = .2f;
    // The hit that it accepted last.
    std::shared_ptr<HitContext> hitContext;

protected:
    SlotContent() = default;

    virtual void OnStartDestroying() {}
    virtual void OnEndDestroying() {}
    // The destroying effect has just been emitted.
    virtual void OnCreateDestroyingEffect(const std::shared_ptr<Effect>& /*effect*/) {}
    // What the destroying effect is given: a repaint to the content's colour.
    virtual EffectCallbacks GetDestroyingEffectCallbacks() const;
    virtual void OnRepaint(const ItemColorPalette* /*palette*/) {}

private:
    void OnNearHit(const HitContext& hit);

    SlotModule* slotModule = nullptr;
    std::string destroyingEffect;
    bool destroying = false;
    bool destroyed = false;
    std::shared_ptr<LevelContentAnimator::OpenLoopCloseLayer> selectionAnimationLayer;
    std::shared_ptr<LevelContentAnimator::OpenLoopCloseLayer> flashingAnimationLayer;
    ItemColorInfo colorInfo;
    Subscription nearHit;
};

} // namespace KMatchThree::inline Core
