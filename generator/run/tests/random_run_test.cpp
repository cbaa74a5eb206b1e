// Random applications run over random events to their end or their last
// event: every one stops (waiting or ended), within the loop limit per event.
#include <gtest/gtest.h>

#include <random>

#include "random_run.h"

namespace tarvo::run::testing {
namespace {

TEST(RunRandom, RandomApplicationsStopWithinTheirBounds) {
    std::mt19937 rng(2026);
    int ended = 0, waiting = 0;
    for (int i = 0; i < 200; ++i) {
        std::string bytes(4 + rng() % 120, '\0');
        for (char& b : bytes) b = static_cast<char>(rng());
        const RandomRunResult r = randomRun(bytes);
        ASSERT_NE(r.state, RunState::Ready) << "run " << i;
        // Each wait allows at most the loop limit before the run stops.
        EXPECT_LE(r.nodesRun,
                  static_cast<std::int64_t>(r.eventsDelivered + 1) * (kRandomLoopLimit + 1));
        (r.state == RunState::Ended ? ended : waiting)++;
    }
    // The generator makes both kinds of run.
    EXPECT_GT(ended, 0);
    EXPECT_GT(waiting, 0);
}

}  // namespace
}  // namespace tarvo::run::testing
