#include "framework/nodes/basic_nodes.h"

#include "base/serialization/reader.h"
#include "base/serialization/writer.h"
#include "base/utilities/collection_casts.h"
#include "engine/core/console.h"

namespace Kovalt::inline Nodes {
namespace {

bool Holds(const Node::Values& values, bool wanted) {
    return std::ranges::any_of(
        values, [wanted](const auto& value) { return TryCast<bool>(value) == wanted; });
}

} // namespace

void IfNode::OnPortPushed(const Port& /*sourcePort*/, const Port& targetPort,
                          const Values& /*args*/) {
    if (targetPort != inputPort)
        return;
    if (const std::optional<bool> answer = Pull<bool>(conditionPort))
        condition = answer;
    if (condition)
        Push(*condition ? truePort : falsePort);
}

void BooleanGateNode::OnPortPushed(const Port& /*sourcePort*/, const Port& targetPort,
                                   const Values& args) {
    if (targetPort == valuesPort)
        Push(resultPort, {Combine(args)});
}

Node::Values BooleanGateNode::OnPortPulled(const Port& /*sourcePort*/, const Port& targetPort) {
    if (targetPort != resultPort)
        return {};
    Values values;
    for (Values& answer : PullAll(valuesPort))
        std::ranges::move(answer, std::back_inserter(values));
    return {Combine(values)};
}

bool AndBoleanNode::Combine(const Values& values) const {
    return !Holds(values, false);
}

bool OrBoleanNode::Combine(const Values& values) const {
    return Holds(values, true);
}

void LogNode::OnPortPushed(const Port& /*sourcePort*/, const Port& /*targetPort*/,
                           const Values& /*args*/) {
    Console::Log(message);
}

void LogNode::Serialize(Writer& writer) const {
    BasicNode::Serialize(writer);
    if (!message.empty())
        writer.Write("message", message);
}

void LogNode::Deserialize(const Reader& reader) {
    BasicNode::Deserialize(reader);
    reader.Read("message", message);
}

} // namespace Kovalt::inline Nodes
