/*
 * Hands six jobs to RunJobs, each with its own ending: a result, an exception, a kill, a hang, a
 * large output and an empty one. The callback files the outcomes under their job numbers and notes
 * the order in which they came, and the checks then read both.
 */
#include "tools/playtest/workers.h"

#include <gmock/gmock.h>

#include <csignal>
#include <map>
#include <stdexcept>
#include <thread>

namespace KMatchThree::Playtest {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

TEST(Workers, HandBackWhatEachJobGaveOrHowItEnded) {
    std::map<int, JobOutcome> outcomes;
    std::vector<int> order;
    RunJobs(
        6, 3, std::chrono::seconds(1),
        [](int job) -> std::string {
            switch (job) {
            case 0: return "a result";
            case 1: throw std::runtime_error("a fault of the game");
            // SIGKILL cannot be caught, so the job has to run in another process than the test, or
            // the test would die here.
            case 2: std::raise(SIGKILL); return {};
            case 3:
                for (;;)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            case 4:
                // More than a pipe holds at once.
                return std::string(300000, 'x');
            default: return {};
            }
        },
        [&](int job, JobOutcome outcome) {
            order.push_back(job);
            outcomes[job] = std::move(outcome);
        });

    // Comes first because operator[] makes an empty outcome for a job that was not reported, which
    // would pass as job 5.
    ASSERT_EQ(outcomes.size(), 6u);
    EXPECT_EQ(outcomes[0].output, "a result");
    EXPECT_THAT(outcomes[0].failure, IsEmpty());
    EXPECT_EQ(outcomes[1].failure, "a fault of the game");
    EXPECT_THAT(outcomes[2].failure, HasSubstr("signal 9"));
    EXPECT_THAT(outcomes[3].failure, HasSubstr("longer than 1 s"));
    EXPECT_EQ(outcomes[4].output.size(), 300000u);
    EXPECT_THAT(outcomes[5].failure, IsEmpty());
    // The job that hung was the last to end.
    EXPECT_EQ(order.back(), 3);
}

} // namespace
} // namespace KMatchThree::Playtest
