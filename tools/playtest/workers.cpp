/*
 * Runs numbered jobs in forked child processes and gathers their results over pipes, one pipe for
 * each child. The parent loops: it forks until the worker limit is reached, sleeps in poll until a
 * pipe has news or the nearest deadline comes, then reads, kills or finishes children. A child
 * sends its result or its error text through the pipe and tells the two apart by its exit status.
 * The parent therefore drains the pipe to its end before it waits for the process, and only then
 * reports the outcome.
 */
#include "tools/playtest/workers.h"

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace KMatchThree::Playtest {
namespace {

using Clock = std::chrono::steady_clock;

// The exit statuses of a child that has written its output, and of one that has written why it
// failed.
constexpr int wellStatus = 0;
constexpr int failedStatus = 3;

struct Running {
    int job = 0;
    pid_t process = 0;
    int pipe = -1;
    Clock::time_point deadline;
    std::string output;
    bool timedOut = false;
};

// A pipe may take fewer bytes than offered, so the rest is offered again from where the last write
// stopped.
void WriteAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        written += static_cast<std::size_t>(count);
    }
}

[[noreturn]] void RunChild(int job, int descriptor, const std::function<std::string(int)>& work) {
    int status = wellStatus;
    std::string output;
    try {
        output = work(job);
    } catch (const std::exception& error) {
        output = error.what();
        status = failedStatus;
    }
    WriteAll(descriptor, output);
    close(descriptor);
    std::fflush(stderr);
    // The parent's exit handlers and buffers are not the child's to run.
    _exit(status);
}

Running Fork(int job, std::chrono::seconds timeout, const std::function<std::string(int)>& work) {
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error(fmt::format("No pipe for a job: {}", std::strerror(errno)));
    // Whatever is buffered would be written twice.
    std::fflush(nullptr);
    const pid_t process = fork();
    if (process < 0)
        throw std::runtime_error(fmt::format("No process for a job: {}", std::strerror(errno)));
    if (process == 0) {
        close(ends[0]);
        RunChild(job, ends[1], work);
    }
    // The end of the output shows only once no process holds the write end. Closing it here,
    // before the next fork, also keeps later children from inheriting it.
    close(ends[1]);
    return {job, process, ends[0], Clock::now() + timeout, {}, false};
}

JobOutcome OutcomeOf(Running& running, std::chrono::seconds timeout) {
    int status = 0;
    while (waitpid(running.process, &status, 0) < 0 && errno == EINTR) {
    }
    // Asked before the status, which would otherwise report the parent's own SIGKILL as the cause
    // of death.
    if (running.timedOut)
        return {{}, fmt::format("it took longer than {} s and was stopped", timeout.count())};
    if (WIFEXITED(status) && WEXITSTATUS(status) == wellStatus)
        return {std::move(running.output), {}};
    if (WIFEXITED(status) && WEXITSTATUS(status) == failedStatus)
        return {{}, std::move(running.output)};
    std::string failure =
        WIFSIGNALED(status) ? fmt::format("its process died of signal {} ({})", WTERMSIG(status),
                                          strsignal(WTERMSIG(status)))
                            : fmt::format("its process ended with status {}", WEXITSTATUS(status));
    if (!running.output.empty())
        failure += ", after writing: " + running.output;
    return {{}, std::move(failure)};
}

} // namespace

void RunJobs(int count, int workers, std::chrono::seconds timeout,
             const std::function<std::string(int)>& job,
             const std::function<void(int, JobOutcome)>& done) {
    std::vector<Running> running;
    int next = 0;
    while (next < count || !running.empty()) {
        // A limit of zero or less counts as one, or the loop would wait with nothing running.
        while (next < count && static_cast<int>(running.size()) < std::max(workers, 1))
            running.push_back(Fork(next++, timeout, job));

        std::vector<pollfd> waits;
        auto soonest = Clock::time_point::max();
        for (const Running& one : running) {
            waits.push_back({one.pipe, POLLIN, 0});
            soonest = std::min(soonest, one.deadline);
        }
        // Rounded up: with 0.4 ms left, poll sleeps 1 ms instead of spinning on a timeout of 0. A
        // deadline already past gives 0, since a negative timeout would wait forever.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now());
        poll(waits.data(), waits.size(), static_cast<int>(std::max<std::int64_t>(left.count(), 0)));

        // Backwards, so that an erase moves only entries already handled and `waits[i]` still
        // belongs to `running[i]`.
        for (std::size_t i = running.size(); i-- > 0;) {
            Running& one = running[i];
            bool ended = false;
            if (waits[i].revents != 0) {
                char buffer[4096];
                // One read a turn, so a chatty child does not hold up the others: 10000 bytes take
                // at least three turns, and a further read of 0 marks the end.
                const ssize_t read_count = read(one.pipe, buffer, sizeof buffer);
                if (read_count > 0)
                    one.output.append(buffer, static_cast<std::size_t>(read_count));
                else if (read_count == 0 || errno != EINTR)
                    ended = true;
            }
            if (!ended && Clock::now() >= one.deadline) {
                kill(one.process, SIGKILL);
                one.timedOut = true;
                ended = true;
            }
            if (!ended)
                continue;
            close(one.pipe);
            JobOutcome outcome = OutcomeOf(one, timeout);
            const int finished = one.job;
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            done(finished, std::move(outcome));
        }
    }
}

} // namespace KMatchThree::Playtest
