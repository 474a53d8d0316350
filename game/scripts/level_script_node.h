#pragma once

#include "base/utilities/routine.h"
#include "framework/contexts/live_context.h"
#include "framework/nodes/node.h"
#include "framework/routines/coroutine_core.h"

#include <memory>
#include <string>
#include <vector>

namespace KMatchThree::inline Core {

using namespace Kovalt;

class Field;
class LevelScriptBase;

// The board that a push carries: the first Field among its values, when it is alive.
std::shared_ptr<Field> FieldOf(const Node::Values& args);
// A list that carries just the board.
Node::Values WithField(const std::shared_ptr<Field>& field);

// A node of a level script. It knows the live context of the level's space, which every launch
// of the script gives it anew, and hears that launch.
class LevelScriptNode : public Node {
public:
    // Once per launch of the script, after every node has the context.
    virtual void OnLauch() {}

    // The level space's core, or the global core when the context holds no space.
    CoroutineCore& SpaceCore() const;

    std::shared_ptr<LiveContext> context;
};

// A node that runs a routine each time its trigger is pushed, and pushes its output with the
// board when that work is done. It keeps no record of its routines: two pushes run two.
class ActionNode : public LevelScriptNode {
public:
    std::vector<const Port*> GetPorts() const override { return {&triggerPort, &outputPort}; }
    void OnPortPushed(const Port& sourcePort, const Port& targetPort, const Values& args) override;

    // Starts Logic on the level space's core, whose first step runs inside the push.
    virtual void OnTrigger(Values args);

    const Port triggerPort{*this, 0, "Trigger", Port::Info::Input, Side::Top};
    const Port outputPort{*this, 1, "Output", Port::Info::Output, Side::Bottom};

protected:
    virtual Routine Logic(Values args) = 0;
};

// A node that registers each board arriving at its events port once, and pushes its output with
// that board when something happens on it.
class FieldEventNode : public LevelScriptNode {
public:
    std::vector<const Port*> GetPorts() const override { return {&outputPort, &eventsPort}; }
    void OnPortPushed(const Port& sourcePort, const Port& targetPort, const Values& args) override;

    const Port outputPort{*this, 0, "Output", Port::Info::Output, Side::Bottom};
    const Port eventsPort{*this, 1, "Events", Port::Info::Input, Side::Top};
    // Never emptied: a board stays listed after it is killed.
    std::vector<std::weak_ptr<Field>> registeredField;

protected:
    virtual void RegisterEvent(const std::shared_ptr<Field>& field) = 0;
};

// A node whose texts a level's localization needs.
class ILocalizedLevelScriptNode {
public:
    virtual ~ILocalizedLevelScriptNode() = default;
    virtual std::vector<std::string> GetLocalizationKeys(const LevelScriptBase& script) const = 0;
};

} // namespace KMatchThree::inline Core
