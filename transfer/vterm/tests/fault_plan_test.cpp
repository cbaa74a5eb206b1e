// Fault texts: what they parse to, what they refuse, and how repeats run out.
#include "tarvo/vterm/fault_plan.h"

#include <gtest/gtest.h>

namespace tarvo::vterm {
namespace {

// One accepted fault text and the fields add must produce from it. commandType and index are 0
// where the selector leaves them unset.
struct GoodSpec {
    const char* text;
    FaultAction action;
    TargetKind kind;
    unsigned commandType;
    unsigned index;
    unsigned remaining;
};

// Lets gtest name each case by its text instead of printing raw bytes.
void PrintTo(const GoodSpec& c, std::ostream* os) {
    *os << c.text;
}

class FaultSpecAccepted : public ::testing::TestWithParam<GoodSpec> {};

TEST_P(FaultSpecAccepted, ParsesAllFields) {
    const GoodSpec& layout = GetParam();
    FaultPlan plan;
    std::string error;
    ASSERT_TRUE(plan.add(layout.text, error)) << layout.text << ": " << error;
    ASSERT_EQ(plan.faults().size(), 1u);
    const Fault& fault = plan.faults()[0];
    EXPECT_EQ(fault.action, layout.action) << layout.text;
    EXPECT_EQ(fault.target.kind, layout.kind) << layout.text;
    EXPECT_EQ(fault.target.commandType, layout.commandType) << layout.text;
    EXPECT_EQ(fault.target.index, layout.index) << layout.text;
    EXPECT_EQ(fault.remaining, layout.remaining) << layout.text;
}

// Covers lower-case hex, a two-digit record number, optional selectors both left out and given,
// and a count on badversion without a selector. Every case without a count expects 1 remaining.
INSTANTIATE_TEST_SUITE_P(
    Specs, FaultSpecAccepted,
    ::testing::Values(GoodSpec{"nak:app3:9", FaultAction::Nak, TargetKind::AppRecord, 0, 3, 9},
                      GoodSpec{"nak:probe", FaultAction::Nak, TargetKind::Probe, 0, 0, 1},
                      GoodSpec{"drop:F3", FaultAction::Drop, TargetKind::Command, 0xF3, 0, 1},
                      GoodSpec{"drop:ff:2", FaultAction::Drop, TargetKind::Command, 0xFF, 0, 2},
                      GoodSpec{"bel:os1", FaultAction::Bel, TargetKind::OsRecord, 0, 1, 1},
                      GoodSpec{"stray:font12:3", FaultAction::Stray, TargetKind::FontRecord, 0, 12,
                               3},
                      GoodSpec{"silent", FaultAction::Silent, TargetKind::Any, 0, 0, 1},
                      GoodSpec{"silent:F8", FaultAction::Silent, TargetKind::Command, 0xF8, 0, 1},
                      GoodSpec{"hangup:app3", FaultAction::Hangup, TargetKind::AppRecord, 0, 3, 1},
                      GoodSpec{"badversion", FaultAction::BadVersion, TargetKind::Any, 0, 0, 1},
                      GoodSpec{"badversion:4", FaultAction::BadVersion, TargetKind::Any, 0, 0, 4}));

class FaultSpecRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(FaultSpecRefused, SaysWhy) {
    FaultPlan plan;
    std::string error;
    EXPECT_FALSE(plan.add(GetParam(), error)) << GetParam();
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(plan.faults().empty());
}

// Each case fails at a different check: "" and "explode" are unknown actions; "nak:" and
// "nak:app0" are bad selectors; "nak:E0" is below F1; counts of 0, 1001 and -1 are out of range;
// nak, bel and silent carry extra fields; F3 is read as badversion's count; and eleven digits
// exceed the length cap.
INSTANTIATE_TEST_SUITE_P(Specs, FaultSpecRefused,
                         ::testing::Values("", "explode:F3", "nak", "nak:", "nak:app0", "nak:app",
                                           "nak:appx", "nak:E0", "nak:F3:0", "nak:F3:1001",
                                           "nak:F3:2:3", "bel:F3:2", "silent:F3:2", "badversion:F3",
                                           "nak:F3:-1", "drop:probe:99999999999"));

// Two faults on different targets: app1 and the bank command match nothing, app2 takes both NAK
// repeats and then nothing, and the version command takes its single drop.
TEST(FaultPlan, RepeatsRunOutAndOnlyMatchingTransmissionsUseThem) {
    FaultPlan plan;
    std::string error;
    ASSERT_TRUE(plan.add("nak:app2:2", error));
    ASSERT_TRUE(plan.add("drop:F3", error));

    // The aggregate order is kind, commandType, index.
    FaultTarget app1{TargetKind::AppRecord, 0, 1};
    FaultTarget app2{TargetKind::AppRecord, 0, 2};
    FaultTarget version{TargetKind::Command, 0xF3, 0};
    FaultTarget bank{TargetKind::Command, 0xFF, 0};

    EXPECT_EQ(plan.take(app1), FaultAction::None);
    EXPECT_EQ(plan.take(bank), FaultAction::None);
    EXPECT_EQ(plan.take(app2), FaultAction::Nak);
    EXPECT_EQ(plan.take(app2), FaultAction::Nak);
    EXPECT_EQ(plan.take(app2), FaultAction::None);
    EXPECT_EQ(plan.take(version), FaultAction::Drop);
    EXPECT_EQ(plan.take(version), FaultAction::None);
}

// take skips a badversion fault even for the version command, so its repeats are spent only
// through takeBadVersion, exactly two here.
TEST(FaultPlan, BadVersionIsCountedApartFromRecordFaults) {
    FaultPlan plan;
    std::string error;
    ASSERT_TRUE(plan.add("badversion:2", error));
    EXPECT_EQ(plan.take(FaultTarget{TargetKind::Command, 0xF3, 0}), FaultAction::None);
    EXPECT_TRUE(plan.takeBadVersion());
    EXPECT_TRUE(plan.takeBadVersion());
    EXPECT_FALSE(plan.takeBadVersion());
}

}  // namespace
}  // namespace tarvo::vterm
