#include "game/scripts/dialogue/dialogue_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "framework/storage/object_list.h"
#include "game/scripts/dialogue/instructions.h"
#include "game/scripts/level_script.h"

namespace Kovalt::inline Dialogues {

std::vector<std::string>
DialogueNode::GetLocalizationKeys(const KMatchThree::LevelScriptBase& script) const {
    std::vector<std::string> keys;
    for (const auto& instruction : instructions)
        for (const std::string& key : instruction->GetLocalizationKeys())
            keys.push_back(script.GetFullLocalizationKey(key));
    return keys;
}

Routine DialogueNode::Logic(Values args) {
    args.clear();
    co_return;
}

void DialogueNode::Serialize(Writer& writer) const {
    ActionNode::Serialize(writer);
    writer.Write("instructions", instructions);
}

void DialogueNode::Deserialize(const Reader& reader) {
    ActionNode::Deserialize(reader);
    instructions = ReadObjects<Instruction>(reader, "instructions");
}

} // namespace Kovalt::inline Dialogues
