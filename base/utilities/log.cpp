#include "base/utilities/log.h"

#include "engine/core/errors.h"
#include "engine/core/global.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Kovalt::KDebug {

std::string ExceptionMessage::Head() const {
    if (!exception)
        return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown exception";
    }
}

namespace Log {
namespace {

struct State {
    // Recursive, so that a logger may log while it starts.
    std::recursive_mutex locker;
    bool enable = true;
    std::vector<std::shared_ptr<const IMessage>> messages;
    std::vector<std::shared_ptr<ILogger>> loggers;
};

void InternalLog(std::shared_ptr<const IMessage> message) {
    State& state = Global<State>();
    const std::scoped_lock lock(state.locker);
    if (state.loggers.empty()) {
        state.messages.push_back(std::move(message));
        return;
    }

    // The buffer is emptied only once everyone has had it: a logger that fails loses nothing.
    const auto loggers = state.loggers;
    const auto buffered = state.messages;
    for (const auto& logger : loggers)
        for (const auto& earlier : buffered)
            logger->OnLogMessage(*earlier);
    state.messages.clear();

    for (const auto& logger : loggers)
        logger->OnLogMessage(*message);
}

} // namespace

bool Enable() {
    State& state = Global<State>();
    const std::scoped_lock lock(state.locker);
    return state.enable;
}

void SetEnable(bool enable) {
    State& state = Global<State>();
    const std::scoped_lock lock(state.locker);
    state.enable = enable;
}

void AddLogger(std::shared_ptr<ILogger> logger) {
    if (!logger)
        throw ArgumentNullError("logger");

    State& state = Global<State>();
    const std::scoped_lock lock(state.locker);
    if (!state.enable || std::ranges::find(state.loggers, logger) != state.loggers.end())
        return;
    state.loggers.push_back(logger);
    logger->OnStart();
}

void RemoveLogger(std::shared_ptr<ILogger> logger) {
    if (!logger)
        throw ArgumentNullError("logger");

    State& state = Global<State>();
    std::unique_lock lock(state.locker);
    if (!state.enable)
        return;
    std::erase(state.loggers, logger);
    lock.unlock();
    logger->OnStop();
}

void Custom(std::shared_ptr<const IMessage> message) {
    if (!message)
        throw ArgumentNullError("message");
    if (Enable())
        InternalLog(std::move(message));
}

void Warning(std::string warning) {
    Custom(std::make_shared<WarningMessage>(std::move(warning)));
}

void Error(std::string error) {
    Custom(std::make_shared<ErrorMessage>(std::move(error)));
}

void Exception(std::exception_ptr exception) {
    Custom(std::make_shared<ExceptionMessage>(std::move(exception)));
}

} // namespace Log
} // namespace Kovalt::KDebug
