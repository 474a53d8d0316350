/*
 * Follows messages from Log to its loggers: first through recording loggers that show order and
 * buffering, then through the console and file loggers with their real output. Log is reached
 * through static calls, so its loggers, buffer and switch are shared by the code of a test. File
 * tests run on a virtual clock, which makes the time stamps and the change of day exact.
 */
#include "base/utilities/extensions_other.h"
#include "base/utilities/loggers.h"
#include "engine/core/errors.h"
#include "engine/time/clock.h"

#include <gmock/gmock.h>
#include <pty.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace Kovalt::KDebug {
namespace {

// Writes "name:event " into a trace shared with other recorders, so the order of calls across
// loggers can be compared as one string. The trace is held by reference and must outlive the
// recorder.
struct Recorder : ILogger {
    Recorder(std::string name, std::string& trace) : name(std::move(name)), trace(trace) {}

    void OnLogMessage(const IMessage& message) override {
        // Throwing before Note means a failed delivery leaves nothing in the trace.
        if (isBroken)
            throw InvalidOperationError();
        Note(message.Head());
    }
    void OnStart() override { Note("start"); }
    void OnStop() override { Note("stop"); }
    void Note(const std::string& what) const { trace += name + ':' + what + ' '; }

    std::string name;
    std::string& trace;
    bool isBroken = false;
};

// A kind the loggers do not know: the console prints it without color and the file labels it
// UNKNOWN.
struct CustomMessage : IMessage {
    std::string Head() const override { return "custom"; }
};

void LogEveryKind() {
    Log::Plain(1);
    Log::Warning("warning");
    Log::Error("error");
    Log::Exception(std::make_exception_ptr(FormatError("exception")));
    Log::Custom(std::make_shared<CustomMessage>());
}

struct LogTest : testing::Test {
    // Declared before the recorders, which bind to it when they are constructed.
    std::string trace;
    std::shared_ptr<Recorder> a = std::make_shared<Recorder>("a", trace);
    std::shared_ptr<Recorder> b = std::make_shared<Recorder>("b", trace);
};

TEST_F(LogTest, TheBufferIsHandedOverOnceWithTheNextMessage) {
    Log::Plain(1);
    Log::Plain(2);
    // Adding a second time is ignored, so it starts only once.
    for (const auto& logger : {a, b, a})
        Log::AddLogger(logger);
    EXPECT_EQ(std::exchange(trace, ""), "a:start b:start ");

    // Adding a logger does not deliver the buffer; the next message does. Each logger first gets
    // all of the old messages, then the new one goes to both.
    Log::Plain(3);
    EXPECT_EQ(std::exchange(trace, ""), "a:1 a:2 b:1 b:2 a:3 b:3 ");

    Log::RemoveLogger(a);
    // Removing a logger that is already gone still calls its OnStop.
    Log::RemoveLogger(a);
    Log::Plain(4);
    EXPECT_EQ(trace, "a:stop a:stop b:4 ");
}

TEST_F(LogTest, WhileSwitchedOffNothingHappens) {
    Log::Plain("kept");
    Log::AddLogger(a);
    Log::SetEnable(false);
    // Messages sent while the log is off are dropped, not buffered, and the add and remove below
    // have no effect: b never starts and a stays attached.
    LogEveryKind();
    Log::AddLogger(b);
    Log::RemoveLogger(a);
    Log::SetEnable(true);
    Log::Plain("on");
    EXPECT_EQ(trace, "a:start a:kept a:on ");
}

TEST_F(LogTest, ALoggerThatFailsLeavesTheBufferWhole) {
    Log::Plain("kept");
    Log::AddLogger(a);
    a->isBroken = true;
    EXPECT_THROW(Log::Plain("lost"), InvalidOperationError);
    a->isBroken = false;
    // The other thread would hang here if the failed call had kept a lock; on the same thread a
    // recursive lock would hide that.
    std::thread([] { Log::Plain("next"); }).join();
    EXPECT_EQ(trace, "a:start a:kept a:next ");
}

TEST_F(LogTest, InvokeSafeReportsWhateverIsThrown) {
    Log::AddLogger(a);
    InvokeSafe([] {});
    InvokeSafe([] { throw FormatError("bad"); });
    // A thrown value that is no exception has no text, so a fixed one is logged.
    InvokeSafe([] { throw 1; });
    EXPECT_EQ(trace, "a:start a:bad a:Unknown exception ");
}

TEST(ConsoleLog, ColorsLinesOnlyOnATerminal) {
    Log::AddLogger(std::make_shared<Core::ConsoleLog>());
    testing::internal::CaptureStdout();
    LogEveryKind();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1\nwarning\nerror\nexception\ncustom\n");

    int screen = 0;
    int terminal = 0;
    // Color depends on standard output being a terminal, so a pseudo-terminal takes its place:
    // what is written to terminal can be read from screen.
    ASSERT_EQ(openpty(&screen, &terminal, nullptr, nullptr, nullptr), 0);
    // Keeps the real standard output so that it can be restored before any check prints.
    const int output = dup(STDOUT_FILENO);
    dup2(terminal, STDOUT_FILENO);
    LogEveryKind();
    dup2(output, STDOUT_FILENO);
    close(output);
    // The last open handle to the terminal side has to go before the loop below, or read would
    // wait for more instead of failing at the end.
    close(terminal);

    std::string shown;
    for (char byte = 0; read(screen, &byte, 1) == 1;)
        shown += byte;
    close(screen);
    // The terminal turns each "\n" into "\r\n".
    EXPECT_EQ(shown, "\x1b[97m1\x1b[39m\r\n\x1b[93mwarning\x1b[39m\r\n\x1b[31merror\x1b[39m\r\n"
                     "\x1b[91mexception\x1b[39m\r\ncustom\r\n");
}

struct FileLogTest : testing::Test {
    FileLogTest() { clock->SetNow(DateTime(CalendarTime{2031, 1, 9, 23, 59, 5})); }
    ~FileLogTest() override { std::filesystem::remove_all(root); }

    // The folder has to exist before the first message, since FileLog does not create it.
    void Attach(const char* folder) const {
        std::filesystem::create_directories(root / folder);
        Log::AddLogger(std::make_shared<Core::FileLog>(root / folder));
    }

    // Reads while the logger is still attached, so lines must already be flushed. A file that does
    // not exist reads as empty text.
    std::string Read(const char* file) const {
        std::ifstream stream(root / file);
        return {std::istreambuf_iterator(stream), {}};
    }

    // Members are initialized before the constructor body runs, so the clock is installed by the
    // time SetNow is called on it.
    std::shared_ptr<VirtualClock> clock = VirtualClock::Install();
    std::filesystem::path root = testing::TempDir() + "file_log_" + std::to_string(getpid());
};

TEST_F(FileLogTest, EveryLoggerMovesToANewFileAtMidnight) {
    Attach("a");
    Attach("b");
    LogEveryKind();
    // 23:59:05 plus 60 seconds is 00:00:05 on the next day, which calls for a new file name.
    clock->Advance(TimeSpan::FromSeconds(60));
    Log::Plain("later");

    EXPECT_EQ(Read("a/Log_2031-01-09.txt"), "[2031-01-09 23:59:05] PLAIN: 1\n"
                                            "[2031-01-09 23:59:05] WARNING: warning\n"
                                            "[2031-01-09 23:59:05] ERROR: error\n"
                                            "[2031-01-09 23:59:05] EXCEPTION: exception\n"
                                            "[2031-01-09 23:59:05] UNKNOWN: custom\n");
    for (const char* file : {"a/Log_2031-01-10.txt", "b/Log_2031-01-10.txt"})
        EXPECT_EQ(Read(file), "[2031-01-10 00:00:05] PLAIN: later\n");
}

TEST_F(FileLogTest, CutsLongLinesBetweenCharacters) {
    Attach("a");
    const std::string lead = "[2031-01-09 23:59:05] PLAIN: ";
    // The lead takes 29 characters, so 470 times "x" and one "é" make a line of 500 characters in
    // 501 bytes. That still fits; one more character cuts the line after the "é" and adds the
    // dots.
    const std::string fitting = std::string(499 - lead.size(), 'x') + "é";
    Log::Plain(fitting);
    Log::Plain(fitting + "y");
    EXPECT_EQ(Read("a/Log_2031-01-09.txt"), lead + fitting + "\n" + lead + fitting + "...\n");
}

TEST_F(FileLogTest, AMissingFolderRaises) {
    // The root folder was never created, yet adding the logger succeeds; the error comes with the
    // first message.
    Log::AddLogger(std::make_shared<Core::FileLog>(root));
    EXPECT_THROW(Log::Plain("text"), Error);
}

} // namespace
} // namespace Kovalt::KDebug
