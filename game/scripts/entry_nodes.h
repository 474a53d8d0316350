#pragma once

#include "game/scripts/level_script_node.h"

#include <string>
#include <vector>

namespace KMatchThree::inline Core {

// Where a level's flow begins: it pushes its output, with nothing, when the script is launched.
class OnLaunchNode : public LevelScriptNode {
public:
    std::string IconName() const override { return "Exception"; }
    std::vector<const Port*> GetPorts() const override { return {&outputPort}; }
    // It takes nothing in.
    void OnPortPushed(const Port& /*sourcePort*/, const Port& /*targetPort*/,
                      const Values& /*args*/) override {}

    void OnLauch() override;

    const Port outputPort{*this, 0, "Output", Port::Info::Output, Side::Bottom};
};

// Behaves exactly as its base; a script may name either.
class LevelStartNode final : public OnLaunchNode {};

// Pushes a board as its turn loop starts, for every board that reaches its events port.
class OnFieldStartNode final : public FieldEventNode {
protected:
    void RegisterEvent(const std::shared_ptr<Field>& field) override;
};

} // namespace KMatchThree::inline Core
