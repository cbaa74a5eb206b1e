// Standard-output front end of a transfer.
#include "tarvo/xfer/driver/headless_host.h"

#include "tarvo/common/transfer_strings.h"

namespace tarvo::xfer {

namespace {
constexpr int kProgressStep = 10;  // percent between progress lines
}

HeadlessHost::HeadlessHost(LogList& log, std::FILE* out, std::FILE* err)
    : log_(log), out_(out), err_(err) {
    // Each log line is echoed to the output at once and flushed, so a pipe sees it before the
    // transfer ends.
    log_.onLine = [this](const std::string& line) {
        std::fprintf(out_, "%s\n", line.c_str());
        std::fflush(out_);
    };
}

void HeadlessHost::warning(const std::string& text) {
    std::fprintf(err_, "%s\n", transferMessage(msg::kErrorLine, {text}).c_str());
}

// A negative percent resets the state so the next value always prints.
void HeadlessHost::progress(int percent) {
    if (percent < 0) {
        lastShown_ = -1;
        return;
    }
    // Prints only when the tens digit changes: 3, 7, 12 prints "3%" and "12%".
    if (lastShown_ >= 0 && percent / kProgressStep == lastShown_ / kProgressStep) return;
    lastShown_ = percent;
    std::fprintf(out_, "%d%%\n", percent);
    std::fflush(out_);
}

}  // namespace tarvo::xfer
