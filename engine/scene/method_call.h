#pragma once

#include "engine/core/event.h"
#include "engine/scene/member_list.h"

namespace Kovalt::inline Engine {

// An authored call of a declared method, such as {on: ../Panel, call: Play, text: Show}. Its
// argument is the last that is set of `text`, `int`, `number` and `object`.
struct MethodCall {
    static void Describe(FieldTable<MethodCall>& table);

    MethodArgument Argument() const;
    // The first component of `receiver` that has a fitting method, else the object itself if it
    // has one, else null.
    SceneElement* FindTaker(SceneObject& receiver) const;
    // The same on its own target, as SendAll chooses.
    SceneElement* FindTaker() const;
    // False when nothing takes it.
    bool SendTo(SceneObject& receiver) const;

    Handle<SceneObject> target;
    std::string method;
    std::string text;
    int integer = 0;
    float number = 0;
    Handle<SceneObject> object;
};

// Sends each call to its target. One without an argument also fits a method that takes a number or
// a text, which gets 0 or the empty one. One whose target is gone is skipped; one that nothing
// takes is an error in the log.
void SendAll(std::vector<MethodCall> calls);
// Reads a list of calls. One without `on` goes to `owner`.
std::vector<MethodCall> ReadCalls(const DataNode& list, SceneObject* owner);
void RemapCalls(std::vector<MethodCall>& calls, const CloneMap& copies);

// An event of a UI element. The calls that authors gave it are kept apart from the listeners that
// code adds: they come first, they alone are cloned, and RemoveAllListeners leaves them.
template <class... Args>
class UIEvent {
public:
    UIEvent() = default;
    UIEvent(const UIEvent& other) : calls(other.calls) {}
    UIEvent& operator=(const UIEvent& other) {
        calls = other.calls;
        return *this;
    }
    ~UIEvent() = default;

    Subscription AddListener(std::function<void(Args...)> listener) {
        return listeners.Subscribe(std::move(listener));
    }
    void RemoveAllListeners() { listeners.Clear(); }

    void Raise(Args... args) const {
        SendAll(calls);
        listeners.Raise(args...);
    }

    std::vector<MethodCall> calls;

private:
    Event<Args...> listeners;
};

template <class... Args>
struct FieldCodec<UIEvent<Args...>> {
    static UIEvent<Args...> Read(const DataNode& node, SceneObject* owner) {
        UIEvent<Args...> event;
        event.calls = ReadCalls(node, owner);
        return event;
    }
    static void Remap(UIEvent<Args...>& event, const CloneMap& copies) {
        RemapCalls(event.calls, copies);
    }
};

} // namespace Kovalt::inline Engine
