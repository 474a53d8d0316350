#pragma once

#include "game/scripts/level_script_node.h"

#include <memory>
#include <vector>

namespace Kovalt::inline Dialogues {

class Dialogue;
class Instruction;

// Plays a piece of dialogue over the board once the board waits for the player's move: it runs
// its instructions side by side on the level's dialogue and passes the trigger on when all have
// ended. The node that leaves no character shown ends the dialogue.
class DialogueNode final : public KMatchThree::ActionNode,
                           public KMatchThree::ILocalizedLevelScriptNode {
public:
    static constexpr std::string_view iconName = "Speech";

    std::vector<std::string>
    GetLocalizationKeys(const KMatchThree::LevelScriptBase& script) const override;

    // "instructions" after the node's own entries; reading replaces the list.
    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    std::vector<std::shared_ptr<Instruction>> instructions;

protected:
    Routine Logic(Values args) override;

private:
    // The dialogue of the level's space, or a new one that has joined it.
    std::shared_ptr<Dialogue> FindDialogue() const;
};

} // namespace Kovalt::inline Dialogues
