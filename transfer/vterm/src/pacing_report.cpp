// Pacing figures of one throttled session.
#include "tarvo/vterm/pacing_report.h"

#include <algorithm>

namespace tarvo::vterm {

// Lateness is clamped at zero, so a write ahead of its due time cannot offset an earlier late one.
// For example, due at 1000 and written at 1400 adds 400 ns.
void PacingReport::answered(std::int64_t dueNanos, std::int64_t writtenNanos) {
    ++answers_;
    const std::int64_t late = std::max<std::int64_t>(0, writtenNanos - dueNanos);
    lateNanos_ += late;
    worstLateNanos_ = std::max(worstLateNanos_, late);
}

// The count and sum cover every turnaround, while only the first kMaxTurnaroundsKept feed the
// median.
void PacingReport::hostTurnaround(std::int64_t nanos) {
    ++turnaroundCount_;
    turnaroundNanos_ += nanos;
    if (turnarounds_.size() < kMaxTurnaroundsKept) turnarounds_.push_back(nanos);
}

std::int64_t PacingReport::medianTurnaroundNanos() const {
    if (turnarounds_.empty()) return 0;
    // Sorts a copy because the method is const, and nth_element places only the middle value. With
    // an even count it takes the upper middle: for four values, the third smallest.
    std::vector<std::int64_t> sorted = turnarounds_;
    auto middle = sorted.begin() + std::ptrdiff_t(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

std::string PacingReport::line() const {
    // Integer division truncates to whole microseconds, so 1999 ns shows as 1.
    auto micros = [](std::int64_t nanos) { return std::to_string(nanos / 1000); };
    return "PACING answers=" + std::to_string(answers_) + " late_us=" + micros(lateNanos_) +
           " worst_late_us=" + micros(worstLateNanos_) +
           " turnarounds=" + std::to_string(turnaroundCount_) +
           " turnaround_us=" + micros(turnaroundNanos_) +
           " median_turnaround_us=" + micros(medianTurnaroundNanos());
}

}  // namespace tarvo::vterm
