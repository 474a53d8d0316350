#pragma once

#include "game/board/slot_content.h"
#include "game/content/destroyable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KMatchThree::inline Core {

// A content that lies in a slot beside its chip or block and changes the slot instead of filling
// it: a coat to break, a tag for scripts, a teleport. A slot holds any number of them, after its
// chip, and a hit on the slot reaches every one of them unless a block shields them.
class SlotModifier : public SlotContent {
public:
    const Type& GetContentBaseType() const override;
    bool IsUniqueContent() const override { return false; }

protected:
    SlotModifier() = default;
};

// A coat over a cell that loses a layer to each hit on the slot and breaks with the last one.
class SimpleModifier final : public Layered<SlotModifier> {
public:
    // Plays "LayerDown".
    void OnChangeLayer(int layer) override;

    // Plays "Destroying" to its end.
    Routine Destroying() override;
};

// An unseen marker by which level scripts find a group of slots: the words that the level gave it.
class SlotTag final : public SlotModifier {
public:
    // The characters between the words of a design.
    static constexpr std::string_view tagSeparators = ";,";

    // Exactly one of its words, letter case included; none before a design was applied.
    bool HasTag(std::string_view tag) const;

    std::vector<const Type*> GetVariblesTypes() const override;
    // The words of the design's text, cut at every separator and trimmed. Empty words stay, so
    // an empty text is one empty word.
    void SetupVariable(const std::shared_ptr<ISerializable>& variable) override;

    std::optional<std::vector<std::string>> tags;
};

} // namespace KMatchThree::inline Core
