#pragma once

#include "base/utilities/pair.h"
#include "game/board/level_content.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

class Chip;
class Effect;
class IEffectCallback;
class Score;
class Slot;

// Two chip contents that make a chip mix when the player brings them together, in either order.
class ChipMixRecipe final : public ISerializable {
public:
    Pair<std::string> pair() const { return {firstChip, secondChip}; }
    bool Equals(const std::string& a, const std::string& b) const;
    // Another recipe of the same two chips, whatever mix it makes.
    bool operator==(const ChipMixRecipe& other) const { return pair() == other.pair(); }
    // The same for both orders of the chips.
    std::int32_t GetHashCode() const { return pair().GetHashCode(); }

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::string firstChip;
    std::string secondChip;
    std::string mix;
};

// A short-lived board content that consumes two chips and then acts on the board. It waits for the
// turn's matching, holds a ticket of the matching pool while it acts, and then kills itself.
class ChipMix : public LevelContent {
public:
    const Type& GetContentBaseType() const override;

    // The two chips, the centre first.
    void SetChips(std::shared_ptr<Chip> centerChip, std::shared_ptr<Chip> secondChip);
    // The first known colour of the two, else an unknown one.
    void ApplyColor(const Chip& first, const Chip& second);

    void OnAddToSpace(Space& space) override;
    // Kills both chips too.
    void OnRemoveFromSpace(Space& space) override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::weak_ptr<Slot> slot;
    std::string effectName;
    std::vector<std::shared_ptr<Chip>> mixedChips;
    ItemColorInfo colorInfo = ItemColorInfo::None;

protected:
    ChipMix() = default;

    // Whether the effect that "effectName" names is shown at the mix as it begins to act. A mix
    // that uses the body for effects of its own says no.
    virtual bool EmitsOwnEffect() const { return true; }
    // The level's score: the board's own, or else that of the board's space.
    std::shared_ptr<Score> FindScore() const;
    // Books the rewards of those of the chips that can be destroyed, with no effect. A bomb that
    // keeps its reward for a blast of its own brings that: the mix eats it without one.
    void ScoreChips(std::initializer_list<const Chip*> chips) const;

    virtual void OnCreateEffect(Effect& /*effect*/) {}
    // What the effect is given; the base hands it the mix's colour.
    virtual std::vector<std::shared_ptr<IEffectCallback>> GetEffectCallbacks() const;
    virtual Routine Logic() = 0;
    virtual void Prepare(const std::shared_ptr<Chip>& centerChip,
                         const std::shared_ptr<Chip>& secondChip) = 0;

private:
    static Routine BaseLogic(std::weak_ptr<ChipMix> owner);
};

// A chip that knows how to mix itself with another.
class IMixableChip {
public:
    virtual ~IMixableChip() = default;

    // The lower one becomes the centre of a mix.
    virtual int MixPriority() const = 0;
    virtual void SetMixPriority(int value) = 0;
    virtual void PrepareMixWith(const std::shared_ptr<Chip>& secondChip) = 0;
    virtual Routine MixLogic() = 0;
};

// The mix that hands its behaviour to the mixable one of its chips.
class MixableChipMix final : public ChipMix {
public:
    IMixableChip* mixable = nullptr;
    std::shared_ptr<Chip> center;
    std::shared_ptr<Chip> second;

protected:
    Routine Logic() override;
    void Prepare(const std::shared_ptr<Chip>& centerChip,
                 const std::shared_ptr<Chip>& secondChip) override;
};

} // namespace KMatchThree::inline Core
