#pragma once

#include "framework/nodes/node.h"

namespace Kovalt::inline Nodes {

// The base of the nodes that suit any kind of graph.
class BasicNode : public Node {
protected:
    BasicNode() = default;
};

// Passes a trigger on to one of two ports, by a condition that it pulls.
class IfNode final : public BasicNode {
public:
    void OnPortPushed(const Port& sourcePort, const Port& targetPort, const Values& args) override;

    const Port inputPort{*this, 0, "Trigger", Port::Info::Input, Side::Top};
    const Port conditionPort{*this, 1, "Condition (Boolean)", Port::Info::Input, Side::Left};
    const Port truePort{*this, 2, "True", Port::Info::Output, Side::Bottom};
    const Port falsePort{*this, 3, "False", Port::Info::Output, Side::Bottom};

private:
    // The last answer, which stands in when a pull brings none. Until the first, nothing is pushed.
    std::optional<bool> condition;
};

// Makes one boolean of the booleans that are pushed to it, or of those that it pulls when it is
// asked. Values of other types do not count.
class BooleanGateNode : public BasicNode {
public:
    void OnPortPushed(const Port& sourcePort, const Port& targetPort, const Values& args) override;
    Values OnPortPulled(const Port& sourcePort, const Port& targetPort) override;

    const Port valuesPort{*this, 0, "Values (Booleans)",
                          Port::Info::Input | Port::Info::MultipleConnection, Side::Left};
    const Port resultPort{*this, 1, "Result (Boolean)", Port::Info::Output, Side::Right};

private:
    virtual bool Combine(const Values& values) const = 0;
};

// True unless a value is false.
class AndBoleanNode final : public BooleanGateNode {
public:
    std::string GetTitle() const override { return "And"; }

private:
    bool Combine(const Values& values) const override;
};

// False unless a value is true.
class OrBoleanNode final : public BooleanGateNode {
public:
    std::string GetTitle() const override { return "Or"; }

private:
    bool Combine(const Values& values) const override;
};

// Writes its message to the console whenever it is pushed.
class LogNode final : public BasicNode {
public:
    void OnPortPushed(const Port& sourcePort, const Port& targetPort, const Values& args) override;

    void Serialize(Writer& writer) const override;
    void Deserialize(const Reader& reader) override;

    const Port inputPort{*this, 0, "Input", Port::Info::Input, Side::Top};
    std::string message;
};

} // namespace Kovalt::inline Nodes
