/*
 * Finds the board and the core that level nodes work with, and turns pushes into work. An action
 * node hands the pushed values to its routine on the level space's core, while an event node
 * registers the board among them once.
 */
#include "game/scripts/level_script_node.h"

#include "framework/routines/global_coroutine.h"
#include "framework/spaces/space.h"
#include "game/board/field.h"

#include <algorithm>

namespace KMatchThree::inline Core {

// Only the first Field counts: if it is null or killed, the result is null even when a live one
// follows.
std::shared_ptr<Field> FieldOf(const Node::Values& args) {
    for (const std::any& value : args)
        if (const auto* const field = std::any_cast<std::shared_ptr<Field>>(&value))
            return Exists(*field) ? *field : nullptr;
    return nullptr;
}

Node::Values WithField(const std::shared_ptr<Field>& field) {
    return {field};
}

CoroutineCore& LevelScriptNode::SpaceCore() const {
    if (context)
        if (const auto space = context->GetArgument<Space>())
            return space->coroutine;
    return GlobalCoroutine::GetCore();
}

void ActionNode::OnPortPushed(const Port& /*sourcePort*/, const Port& targetPort,
                              const Values& args) {
    if (targetPort == triggerPort)
        OnTrigger(args);
}

void ActionNode::OnTrigger(Values args) {
    // The values are moved into the routine, which may still need them after the push has
    // returned.
    SpaceCore().Run(Logic(std::move(args)));
}

void FieldEventNode::OnPortPushed(const Port& /*sourcePort*/, const Port& targetPort,
                                  const Values& args) {
    if (targetPort != eventsPort)
        return;
    const auto field = FieldOf(args);
    if (!field)
        return;
    const bool isKnown = std::ranges::any_of(
        registeredField, [&field](const auto& known) { return known.lock() == field; });
    if (isKnown)
        return;
    // Listed before it is registered, so a push of the same board from inside RegisterEvent finds
    // it known.
    registeredField.push_back(field);
    RegisterEvent(field);
}

} // namespace KMatchThree::inline Core
