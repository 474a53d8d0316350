#include "engine/scene/method_call.h"

#include "engine/core/console.h"
#include "engine/scene/component_class.h"

#include <fmt/core.h>

namespace Kovalt::inline Engine {
namespace {

bool Send(SceneObject& receiver, std::string_view method, const MethodArgument& argument) {
    const auto takes = [&](SceneElement& element) {
        return MembersOf(element).TryCall(&element, method, argument);
    };
    for (std::size_t index = 0; index < receiver.ComponentCount(); ++index) {
        Component& component = receiver.ComponentAt(index);
        if (ClassRegistry::Instance().Find(typeid(component)) && takes(component))
            return true;
    }
    return takes(receiver);
}

// An argument of 0 or an empty text cannot be told from none.
bool SendZero(const MethodCall& call) {
    const auto send = [&](auto zero) { return Send(*call.target, call.method, zero); };
    return std::holds_alternative<std::monostate>(call.Argument()) &&
           (send(0) || send(0.f) || send(std::string()));
}

} // namespace

void MethodCall::Describe(FieldTable<MethodCall>& table) {
    table.Field("on", &MethodCall::target);
    table.Field("call", &MethodCall::method);
    table.Field("text", &MethodCall::text);
    table.Field("int", &MethodCall::integer);
    table.Field("number", &MethodCall::number);
    table.Field("object", &MethodCall::object);
}

MethodArgument MethodCall::Argument() const {
    if (object)
        return object;
    if (number != 0)
        return number;
    if (integer != 0)
        return integer;
    return text.empty() ? MethodArgument() : text;
}

bool MethodCall::SendTo(SceneObject& receiver) const {
    return Send(receiver, method, Argument());
}

void SendAll(std::vector<MethodCall> calls) {
    for (const MethodCall& call : calls)
        if (call.target && !call.SendTo(*call.target) && !SendZero(call))
            Console::Error(
                fmt::format("Nothing on '{}' takes the call '{}'", call.target->name, call.method));
}

std::vector<MethodCall> ReadCalls(const DataNode& list, SceneObject* owner) {
    std::vector<MethodCall> calls;
    for (const DataNode& item : list.Items()) {
        calls.push_back(ReadValue<MethodCall>(item, owner));
        if (!item.Find("on"))
            calls.back().target = owner;
    }
    return calls;
}

void RemapCalls(std::vector<MethodCall>& calls, const CloneMap& copies) {
    RemapValue(calls, copies);
}

} // namespace Kovalt::inline Engine
