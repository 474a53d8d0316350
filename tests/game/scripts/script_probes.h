#pragma once

#include "base/serialization/reader.h"
#include "base/serialization/serializator.h"
#include "game/board/field.h"
#include "game/scripts/level_script.h"
#include "game/scripts/level_script_node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Nodes that let a test see what flows through a level script.
namespace KMatchThree::ScriptTesting {

// Writes down every push that reaches it. Its one port may be joined to anything.
struct Catcher : LevelScriptNode {
    std::vector<const Port*> GetPorts() const override { return {&port}; }
    void OnPortPushed(const Port& /*sourcePort*/, const Port& /*targetPort*/,
                      const Values& args) override {
        pushes.push_back(args);
        if (onPush)
            onPush(args);
    }
    void OnLauch() override {
        if (onLaunch)
            onLaunch();
    }

    // The board that each push carried, null for none.
    std::vector<std::shared_ptr<Field>> Boards() const {
        std::vector<std::shared_ptr<Field>> boards;
        boards.reserve(pushes.size());
        for (const Values& args : pushes)
            boards.push_back(FieldOf(args));
        return boards;
    }

    const Port port{*this, 0, "Port", Port::Info::DoubleSide, Side::Top};
    std::vector<Values> pushes;
    std::function<void(const Values&)> onPush;
    std::function<void()> onLaunch;
};

// An action that notes its start in the log, waits a number of steps and passes on what it got.
struct Stepper : ActionNode {
    Routine Logic(Values args) override {
        log->push_back("start " + std::to_string(id));
        for (int step = 0; step < steps; ++step)
            co_yield NextStep;
        log->push_back("end " + std::to_string(id));
        Push(outputPort, args);
    }

    int steps = 2;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

// A script built by hand, with the nodes given IDs in the order of their adding.
struct HandScript {
    template <class N>
    std::shared_ptr<N> Add() {
        auto node = std::make_shared<N>();
        node->id = static_cast<int>(script->GetNodes().size()) + 1;
        script->AddNode(node);
        return node;
    }

    // A catcher on the port.
    std::shared_ptr<Catcher> CatcherAt(const Port& port) {
        auto catcher = Add<Catcher>();
        script->Connect(port, catcher->port);
        return catcher;
    }

    std::shared_ptr<LevelScriptBase> script = std::make_shared<LevelScriptBase>();
};

// The keys of the record, in the order they are written.
inline std::vector<std::string> KeysOf(const ISerializable& record) {
    std::vector<std::string> keys;
    for (const Reader::Entry& entry : Reader::Parse(Serializator::ToRaw(&record)).childs)
        keys.push_back(entry.key.value_or(""));
    return keys;
}

} // namespace KMatchThree::ScriptTesting
