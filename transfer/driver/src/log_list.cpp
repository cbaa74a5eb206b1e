// The log list and its trace file.
#include "tarvo/xfer/driver/log_list.h"

#include "tarvo/common/paths.h"
#include "tarvo/common/private_file.h"
#include "tarvo/common/transfer_strings.h"

namespace tarvo::xfer {

namespace {
// The trace file lives in the user's own folder, never in a shared one.
std::string defaultTracePath() {
    std::string dir = userRuntimeDir();
    return dir.empty() ? std::string() : joinPath(dir, kTraceFileName);
}

// Opened (emptied) without following a link, readable by the user alone.
std::FILE* openTraceFile(const std::string& path) {
    return path.empty() ? nullptr : openStreamForWritingNoFollow(path, 0600);
}
}  // namespace

LogList::LogList(std::string traceFilePath)
    : tracePath_(traceFilePath.empty() ? defaultTracePath() : std::move(traceFilePath)) {}

LogList::~LogList() {
    if (trace_) std::fclose(trace_);
}

void LogList::append(const std::string& line) {
    if (lines_.size() >= kLogLines) lines_.pop_front();
    lines_.push_back(line);
    if (onLine) onLine(line);
}

void LogList::add(const std::string& line) {
    if (traceLevel_ >= 2) {
        if (!trace_) trace_ = openTraceFile(tracePath_);
        if (trace_) {
            std::fprintf(trace_, "%s\n", line.c_str());
            std::fflush(trace_);
        } else {
            append(transferMessage(msg::kNoLog));
        }
    }
    append(line);
}

}  // namespace tarvo::xfer
