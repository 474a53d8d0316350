/*
 * Finds what on an object answers an authored call, and calls it. Taker makes the choice for every
 * path, and Send looks the method up again on the element chosen. SendAll and the FindTaker
 * without a receiver also try zero values for a call that has no argument, while SendTo and the
 * other FindTaker use just what Argument gives.
 */
#include "engine/scene/method_call.h"

#include "engine/core/console.h"
#include "engine/scene/component_class.h"

#include <fmt/core.h>

namespace Kovalt::inline Engine {
namespace {

SceneElement* Taker(SceneObject& receiver, std::string_view method,
                    const MethodArgument& argument) {
    for (std::size_t index = 0; index < receiver.ComponentCount(); ++index) {
        Component& component = receiver.ComponentAt(index);
        // A component whose run-time class is not registered is passed over before MembersOf is
        // asked about it.
        if (ClassRegistry::Instance().Find(typeid(component)) &&
            MembersOf(component).FindMethod(method, argument))
            return &component;
    }
    return MembersOf(receiver).FindMethod(method, argument) ? &receiver : nullptr;
}

bool Send(SceneObject& receiver, std::string_view method, const MethodArgument& argument) {
    SceneElement* const taker = Taker(receiver, method, argument);
    if (taker)
        MembersOf(*taker).FindMethod(method, argument)->call(taker, argument);
    return taker != nullptr;
}

// An argument of 0 or an empty text cannot be told from none.
MethodArgument ArgumentForTarget(const MethodCall& call) {
    // The target must exist here. The whole object is searched with one candidate before the next
    // is tried, so a method without an argument on the object itself wins over a component's
    // method that needs an int. When nothing fits, the empty argument is returned and the send
    // fails.
    MethodArgument own = call.Argument();
    if (std::holds_alternative<std::monostate>(own))
        for (const auto& zero : std::initializer_list<MethodArgument>{own, 0, 0.f, std::string()})
            if (Taker(*call.target, call.method, zero))
                return zero;
    return own;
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

SceneElement* MethodCall::FindTaker(SceneObject& receiver) const {
    return Taker(receiver, method, Argument());
}

SceneElement* MethodCall::FindTaker() const {
    return target ? Taker(*target, method, ArgumentForTarget(*this)) : nullptr;
}

bool MethodCall::SendTo(SceneObject& receiver) const {
    return Send(receiver, method, Argument());
}

// The list is taken by value, so a called method may change the one that it came from.
void SendAll(std::vector<MethodCall> calls) {
    for (const MethodCall& call : calls)
        if (call.target && !Send(*call.target, call.method, ArgumentForTarget(call)))
            Console::Error(
                fmt::format("Nothing on '{}' takes the call '{}'", call.target->name, call.method));
}

std::vector<MethodCall> ReadCalls(const DataNode& list, SceneObject* owner) {
    std::vector<MethodCall> calls;
    for (const DataNode& item : list.Items()) {
        calls.push_back(ReadValue<MethodCall>(item, owner));
        // The key is tested and not the target, so an `on` that was read as null is not turned
        // into a call to the owner.
        if (!item.Find("on"))
            calls.back().target = owner;
    }
    return calls;
}

void RemapCalls(std::vector<MethodCall>& calls, const CloneMap& copies) {
    RemapValue(calls, copies);
}

} // namespace Kovalt::inline Engine
