// Wire-time scheduling of the throttle, on a made-up time line.
#include "tarvo/vterm/line_pacer.h"
#include "tarvo/vterm/pacing_report.h"

#include <gtest/gtest.h>

namespace tarvo::vterm {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

TEST(LinePacer, TenBitsPerByteAtTheLineRate) {
    struct Case {
        int baud;
        std::size_t bytes;
        std::int64_t nanos;
    };
    for (const Case& c : {Case{9600, 960, kSecond}, Case{19200, 1920, kSecond},
                          Case{38400, 3840, kSecond}, Case{9600, 1, kSecond / 960}}) {
        LinePacer pacer;
        EXPECT_EQ(pacer.schedule(0, c.bytes, c.baud), c.nanos) << c.baud << " " << c.bytes;
    }
}

TEST(LinePacer, BytesQueueBehindEachOtherButNotBehindAnIdleLine) {
    LinePacer pacer;
    EXPECT_EQ(pacer.schedule(0, 960, 9600), kSecond);
    // Handed over while the wire is still busy: they wait their turn.
    EXPECT_EQ(pacer.schedule(kSecond / 2, 960, 9600), 2 * kSecond);
    // After an idle gap the wire is free at once.
    EXPECT_EQ(pacer.schedule(5 * kSecond, 960, 9600), 6 * kSecond);
}

TEST(LinePacer, UnknownRateMovesBytesAtOnce) {
    LinePacer pacer;
    EXPECT_EQ(pacer.schedule(7, 100, 0), 7);
}

}  // namespace
}  // namespace tarvo::vterm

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
