// PacingReport: how closely the throttled terminal kept the line's own time,
// and how long the host took from each answer to its next bytes, over one
// session. The download benchmark reads it to tell the program's time apart
// from the terminal's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::vterm {

/// Host turnarounds kept for the median; a host that talks for ever cannot
/// exhaust memory (the sums go on counting).
inline constexpr std::size_t kMaxTurnaroundsKept = 1'000'000;

class PacingReport {
  public:
    /// An answer due on the wire at `dueNanos` was written at `writtenNanos`.
    void answered(std::int64_t dueNanos, std::int64_t writtenNanos);
    /// The host's next bytes were read `nanos` after the last answer was written.
    void hostTurnaround(std::int64_t nanos);

    std::size_t answers() const { return answers_; }
    /// Time answers went out after their wire time, summed (never negative).
    std::int64_t lateNanos() const { return lateNanos_; }
    /// The latest of all answers.
    std::int64_t worstLateNanos() const { return worstLateNanos_; }
    std::size_t turnarounds() const { return turnaroundCount_; }
    std::int64_t turnaroundNanos() const { return turnaroundNanos_; }
    /// The median turnaround, 0 without any.
    std::int64_t medianTurnaroundNanos() const;

    /// One line for the benchmark: "PACING answers=N late_us=... worst_late_us=...
    /// turnarounds=N turnaround_us=... median_turnaround_us=...".
    std::string line() const;

  private:
    std::size_t answers_ = 0;
    std::int64_t lateNanos_ = 0;
    std::int64_t worstLateNanos_ = 0;
    std::size_t turnaroundCount_ = 0;
    std::int64_t turnaroundNanos_ = 0;
    std::vector<std::int64_t> turnarounds_;
};

}  // namespace tarvo::vterm
