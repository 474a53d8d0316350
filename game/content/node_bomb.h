#pragma once

#include "game/board/explosion_parameters.h"
#include "game/content/bomb.h"
#include "game/content/chip_mix.h"
#include "game/presentation/effect_callback.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class Effect;
class HitContext;
class Slot;

// A bomb that strikes scattered targets anywhere on the board instead of an area: it sends a
// flying node to each target's slot, which is pushed and hit when its node arrives. Its
// destruction lasts until the last node has landed, so the turn waits for every target.
class NodeBombBase : public BombChipBase {
public:
    // What happens at a target: the node that flew there (none when nodes do not fly, or before
    // the emission has returned), the target's slot and the hit of the whole explosion.
    using ReachAction =
        std::function<void(const std::shared_ptr<Effect>&, const std::shared_ptr<Slot>&,
                           const std::shared_ptr<HitContext>&)>;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // The body of the flying node; empty means no flight, and every target is hit at once.
    std::string nodeEffect;
    // The push at each target as it is reached.
    ExplosionParameters explosion;
    // Chosen at the first explosion when empty, or set by a mix.
    std::vector<std::shared_ptr<SlotContent>> nodeTargets;

protected:
    NodeBombBase() = default;

    Routine Exploding() override;
    // Sends a node to the slot of every target, in a shuffled order, and lasts until all of them
    // have completed.
    Routine EmitNodes(ReachAction onReachTarget);

    // The records that shape one node's flight.
    virtual EffectCallbacks SetupNodeEffect() { return {}; }
    virtual std::vector<std::shared_ptr<SlotContent>> GetNodeTargets() = 0;
    virtual void OnCreateNodeEffect(Effect& /*effect*/) {}
    virtual void OnReachedTheTarget(const std::shared_ptr<Effect>& effect,
                                    const std::shared_ptr<Slot>& target,
                                    const std::shared_ptr<HitContext>& hitContext) = 0;

    // Whether the board may show effects, and wait; both are allowed without a simulation.
    bool EffectsAllowed() const;
    bool WaitAllowed() const;
    // The board's contents that a node may strike: destroyable, not this bomb, and born before
    // the current match.
    std::vector<std::shared_ptr<SlotContent>> StrikableContents() const;
};

// The node bomb without a colour of its own: it strikes the chips of one colour, that of the chip
// it was mixed with, or else one drawn from the board. Mixed with another node bomb it strikes
// every destroyable content; mixed with another bomb it turns its targets into copies of that bomb
// and sets them off one by one.
class NodeBomb : public NodeBombBase, public IMixableChip {
public:
    // The copies of a partner bomb go off this long after the last node, and this far apart.
    static constexpr float copiesDelay = .2f;
    static constexpr float copiesInterval = .1f;

    int MixPriority() const override { return mixPriority; }
    void SetMixPriority(int value) override { mixPriority = value; }
    // A partner of a matchable colour gives its colour to the targets.
    void PrepareMixWith(const std::shared_ptr<Chip>& secondChip) override;
    Routine MixLogic() override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    // None until a partner gives it or the first target test draws it; then it stays.
    ItemColorInfo targetColor = ItemColorInfo::None;
    std::shared_ptr<Chip> secondMixChip;

protected:
    EffectCallbacks SetupNodeEffect() override;
    std::vector<std::shared_ptr<SlotContent>> GetNodeTargets() override;
    // Paints the node in the bomb's colour, or in its targets' when it has none.
    void OnCreateNodeEffect(Effect& effect) override;
    void OnReachedTheTarget(const std::shared_ptr<Effect>& effect,
                            const std::shared_ptr<Slot>& target,
                            const std::shared_ptr<HitContext>& hitContext) override;

    virtual bool TargetFilter(const SlotContent& content);
    // The colour that its nodes show.
    virtual ItemColorInfo NodeColor() const { return targetColor; }

private:
    // The partner is another kind of bomb: its copies take the targets' places.
    Routine MixWithBomb();

    int mixPriority = 0;
    // Where the partner lay, which gets no copy.
    std::weak_ptr<Slot> partnerSlot;
};

// A node bomb of a colour of the palette, which always strikes the chips of its own colour and
// flies its nodes along timed curves.
class ColorNodeBomb final : public NodeBomb, public IColored {
public:
    ItemColorInfo ColorInfo() const override { return SlotContent::ColorInfo(); }
    void SetColorInfo(ItemColorInfo value) override { SlotContent::SetColorInfo(value); }

protected:
    EffectCallbacks SetupNodeEffect() override;
    bool TargetFilter(const SlotContent& content) override;
    ItemColorInfo NodeColor() const override { return ColorInfo(); }
};

} // namespace KMatchThree::inline Core
