#pragma once

#include "base/base_module.h"
#include "base/serialization/serializator.h"
#include "base/utilities/log.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace Kovalt {

// Registers the base library and collects what is reported to Log.
class SerializationTest : public testing::Test {
protected:
    SerializationTest() {
        RegisterBase();
        KDebug::Log::AddLogger(logger);
    }

    // A module that discovery searches before the base library.
    static CodeModule& DemoModule() {
        return ClassRegistry::Instance().Module({.name = "Demo", .order = 10, .uses = {"Base"}});
    }

    std::vector<std::string> TakeReports() { return std::exchange(logger->reports, {}); }

    void TearDown() override { EXPECT_THAT(TakeReports(), testing::IsEmpty()); }

private:
    struct Logger : KDebug::ILogger {
        void OnLogMessage(const KDebug::IMessage& message) override {
            reports.push_back(message.Head());
        }

        std::vector<std::string> reports;
    };

    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
};

} // namespace Kovalt
