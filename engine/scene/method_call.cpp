#include "engine/scene/method_call.h"

#include "engine/core/console.h"
#include "engine/scene/component_class.h"

#include <fmt/core.h>

namespace Kovalt::inline Engine {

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
    const MethodArgument argument = Argument();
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

void SendAll(std::vector<MethodCall> calls) {
    for (const MethodCall& call : calls)
        if (call.target && !call.SendTo(*call.target))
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
