#pragma once

#include "base/utilities/text_form.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Kovalt::KDebug {

// Something to be logged. Loggers tell its kind by its class.
class IMessage {
public:
    virtual ~IMessage() = default;

    // The text that a logger shows.
    virtual std::string Head() const = 0;
};

// What the kinds that consist of a text share.
struct TextMessage : IMessage {
    explicit TextMessage(std::string head) : head(std::move(head)) {}

    std::string Head() const override { return head; }

    std::string head;
};

struct PlainMessage final : TextMessage {
    using TextMessage::TextMessage;
};

struct WarningMessage final : TextMessage {
    using TextMessage::TextMessage;
};

struct ErrorMessage final : TextMessage {
    using TextMessage::TextMessage;
};

// A caught exception, shown as its message.
struct ExceptionMessage final : IMessage {
    explicit ExceptionMessage(std::exception_ptr error) { exception = std::move(error); }

    std::string Head() const override;

    std::exception_ptr exception;
};

// A destination of the log. It is called on the thread that logs and under the log's lock, and
// what it throws reaches the code that logged. It must not log from OnLogMessage.
class ILogger {
public:
    virtual ~ILogger() = default;

    virtual void OnLogMessage(const IMessage& message) = 0;
    virtual void OnStart() {}
    virtual void OnStop() {}
};

// The base library's diagnostics, usable from any thread. While no logger is attached the messages
// are kept, and the first message after one is attached brings them along.
namespace Log {

// While this is off, every other operation does nothing, attaching and detaching included.
bool Enable();
void SetEnable(bool enable);

void AddLogger(std::shared_ptr<ILogger> logger);
// The logger is told to stop even when it was not attached.
void RemoveLogger(std::shared_ptr<ILogger> logger);

void Custom(std::shared_ptr<const IMessage> message);
void Warning(std::string warning);
void Error(std::string error);
// In a handler, pass std::current_exception().
void Exception(std::exception_ptr exception);

template <class T>
void Plain(const T& object) {
    if (Enable())
        Custom(std::make_shared<PlainMessage>(TextForm(object)));
}

} // namespace Log
} // namespace Kovalt::KDebug
