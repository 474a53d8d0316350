/*
 * Plays a node's instructions on the one dialogue of the level's space, then passes the trigger
 * on. Logic gets the dialogue from FindDialogue, waits for the board and then for other nodes to
 * finish with the dialogue, and runs the instructions between Act and Dispose, so that nodes
 * triggered together take turns. Release comes last and ends a dialogue left without characters.
 */
#include "game/scripts/dialogue/dialogue_node.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "engine/core/errors.h"
#include "engine/core/scope_exit.h"
#include "framework/routines/coroutine_extensions.h"
#include "framework/spaces/space.h"
#include "framework/storage/object_list.h"
#include "game/board/field.h"
#include "game/board/level_events.h"
#include "game/meta/puzzle_space.h"
#include "game/scripts/dialogue/instructions.h"
#include "game/scripts/level_script.h"
#include "game/scripts/wait_nodes.h"

namespace Kovalt::inline Dialogues {

using KMatchThree::Field;
using KMatchThree::FieldOf;
using KMatchThree::LevelScriptEvents;
using KMatchThree::WaitTaskNode;
using KMatchThree::WithField;
namespace Meta = KMatchThree::Meta;

std::vector<std::string>
DialogueNode::GetLocalizationKeys(const KMatchThree::LevelScriptBase& script) const {
    std::vector<std::string> keys;
    // SayInstruction::Logic looks its line up under the same full key, so both must build it
    // through GetFullLocalizationKey.
    for (const auto& instruction : instructions)
        for (const std::string& key : instruction->GetLocalizationKeys())
            keys.push_back(script.GetFullLocalizationKey(key));
    return keys;
}

std::shared_ptr<Dialogue> DialogueNode::FindDialogue() const {
    std::shared_ptr<Dialogue> dialogue;
    if (context && context->SetupItem(dialogue) && dialogue->IsAlive())
        return dialogue;
    std::shared_ptr<Space> space = context ? context->GetArgument<Meta::PuzzleSpace>() : nullptr;
    if (!space && context)
        space = context->GetArgument<Space>();
    if (!space)
        throw InvalidOperationError("A dialogue is played only in the level's space");
    // Joining the space starts the board's move aside.
    dialogue = GameEntity::New<Dialogue>();
    space->AddItem(dialogue);
    return dialogue;
}

Routine DialogueNode::Logic(Values args) {
    // The board is held weakly: the level may end, and kill it, while the dialogue waits.
    const std::shared_ptr<Field> brought = FieldOf(args);
    const std::weak_ptr<Field> field = brought;
    const Values output = brought ? WithField(brought) : Values{};
    args.clear();
    // An empty node is a plain pass-through: no dialogue is created and the player's attention is
    // not raised.
    if (instructions.empty()) {
        Push(outputPort, output);
        co_return;
    }

    std::shared_ptr<Dialogue> dialogue = FindDialogue();
    // The context needs no null check here: without one, FindDialogue has already thrown.
    if (const auto events = context->GetArgument<LevelScriptEvents>())
        events->onPlayerAttention.Raise();
    if (Exists(field))
        co_yield WaitTaskNode::Wait(field);
    // The level ended during the wait, so nothing is pushed; a dialogue begun just for this node
    // shows no character yet and is killed here.
    if (brought && !Exists(field)) {
        dialogue->Release();
        co_return;
    }
    // Another node may have ended the dialogue meanwhile, and then this one begins the next.
    while (!Exists(dialogue) || dialogue->IsActing()) {
        if (!Exists(dialogue))
            dialogue = FindDialogue();
        // The step is taken even after a new dialogue is found, and the test is then repeated.
        // Nothing suspends between a passed test and Act, which would raise on a dialogue already
        // acting.
        co_yield NextStep;
    }

    {
        dialogue->Act();
        // Runs however the block is left, also when the routine is destroyed while it waits;
        // otherwise the next node would find the dialogue acting for ever.
        const ScopeExit release([&dialogue] { dialogue->Dispose(); });
        std::vector<Routine> logics;
        for (const auto& instruction : instructions)
            if (instruction)
                logics.push_back(instruction->Logic(dialogue));
        co_yield Parallel(std::move(logics));
    }
    dialogue->Release();
    if (brought && !Exists(field))
        co_return;
    Push(outputPort, output);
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
