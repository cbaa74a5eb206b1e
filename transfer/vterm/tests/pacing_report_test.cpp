// The throttled terminal's pacing figures, on a made-up time line.
#include "tarvo/vterm/pacing_report.h"

#include <gtest/gtest.h>

namespace tarvo::vterm {
namespace {

// Late answers add up, early ones count as on time; the host's turnarounds
// give their sum and median; the benchmark's line carries them in microseconds.
TEST(PacingReport, SumsLatenessAndTurnarounds) {
    PacingReport report;
    EXPECT_EQ(report.medianTurnaroundNanos(), 0);
    report.answered(1'000'000, 1'000'000);  // on time
    report.answered(2'000'000, 2'300'000);  // 0.3 ms late
    report.answered(5'000'000, 4'000'000);  // written before it was due: not late
    report.answered(9'000'000, 10'000'000);
    EXPECT_EQ(report.answers(), 4u);
    EXPECT_EQ(report.lateNanos(), 1'300'000);
    EXPECT_EQ(report.worstLateNanos(), 1'000'000);
    for (std::int64_t micros : {70, 50, 900, 60, 55}) report.hostTurnaround(micros * 1000);
    EXPECT_EQ(report.turnarounds(), 5u);
    EXPECT_EQ(report.turnaroundNanos(), 1'135'000);
    EXPECT_EQ(report.medianTurnaroundNanos(), 60'000) << "one slow answer does not move it";
    EXPECT_EQ(report.line(),
              "PACING answers=4 late_us=1300 worst_late_us=1000 turnarounds=5 "
              "turnaround_us=1135 median_turnaround_us=60");
}

}  // namespace
}  // namespace tarvo::vterm
