#pragma once

#include "base/utilities/routine.h"
#include "framework/nodes/node.h"

namespace Kovalt::Core {

class UserPath;

// A node of a user path that has a step to run.
class UserPathState : public Node {
public:
    // Null unless its graph is a user path.
    UserPath* Path() const;

    // Called as its graph is launched.
    virtual void Initialize() {}
    // Runs the step on the global core, beside any earlier run that has not ended.
    void Start();

protected:
    // The step. It ends in the same pass as its logic, and if that throws, without OnEnd.
    virtual void OnStart() {}
    virtual Routine Logic() = 0;
    virtual void OnEnd() {}

private:
    Routine Running();
};

// A state with which a chain begins.
class UserPathSource : public UserPathState {
public:
    const Port outputPort{*this, 1, "Output", Port::Info::Output, Side::Bottom};
};

// A link of a chain: a push starts its step, and when that ends it pushes on.
class UserPathFilter : public UserPathState {
public:
    void OnPortPushed(const Port& sourcePort, const Port& targetPort, const Values& args) override;

    const Port inputPort{*this, 0, "Input", Port::Info::Input, Side::Top};
    const Port outputPort{*this, 1, "Output", Port::Info::Output, Side::Bottom};

protected:
    void OnEnd() override { Push(outputPort); }
};

// Answers with one value whoever pulls its output.
class UserPathValueProvider : public UserPathSource {
public:
    // Empty when it has no answer.
    virtual std::any TryGetValue() = 0;

    Values OnPortPulled(const Port& sourcePort, const Port& targetPort) override;

protected:
    Routine Logic() override { co_return; }
};

} // namespace Kovalt::Core
