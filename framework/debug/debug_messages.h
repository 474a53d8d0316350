#pragma once

#include "framework/debug/debug_panel.h"

#include <limits>

namespace Kovalt::inline DebugTools::DebugPanel {

// What the kinds of message share: a new message takes its first value through Update.
template <class Kind, int priority>
class Message : public IMessage {
public:
    int CastPriority() const final { return priority; }

    std::shared_ptr<IMessage> TryToEmitFor(const DebugValue& value) const final {
        const auto message = std::make_shared<Kind>();
        return message->Update(value) ? message : nullptr;
    }

private:
    friend Kind;

    Message() = default;
};

// Shows that the value is missing.
class NullMessage final : public Message<NullMessage, 0> {
public:
    bool Update(const DebugValue& value) override { return value.IsMissing(); }
    std::string Text() const override { return "null"; }
};

// Shows a text as it is.
class TextMessage final : public Message<TextMessage, 1> {
public:
    bool Update(const DebugValue& value) override;
    std::string Text() const override { return text; }

private:
    std::string text;
};

// Is shown as a button.
class ActionMessage final : public Message<ActionMessage, 1> {
public:
    bool Update(const DebugValue& value) override;
    std::string Text() const override { return {}; }
    // What the action throws is logged. It may replace or remove its own entry.
    void Run() const;

private:
    Action action;
};

// Stays with one variable, and reads it whenever its text is asked for.
class DebugVariableMessage final : public Message<DebugVariableMessage, 1> {
public:
    bool Update(const DebugValue& value) override;
    std::string Text() const override;
    const std::shared_ptr<DebugVariable>& Variable() const { return variable; }

private:
    std::shared_ptr<DebugVariable> variable;
};

// Stays with one line of the console.
class ConsoleMessage final : public Message<ConsoleMessage, 1> {
public:
    bool Update(const DebugValue& value) override;
    std::string Text() const override { return line->text; }
    const Console::Entry& Line() const { return *line; }

private:
    std::shared_ptr<const Console::Entry> line;
};

// Takes whatever no other kind does, and stays with its run-time type.
class OtherMessage final : public Message<OtherMessage, std::numeric_limits<int>::max()> {
public:
    bool Update(const DebugValue& value) override;
    std::string Text() const override { return print(kept); }
    std::type_index TypeId() const { return type; }

private:
    std::type_index type = typeid(void);
    std::any kept;
    DebugValue::Printer print = nullptr;
};

} // namespace Kovalt::inline DebugTools::DebugPanel
