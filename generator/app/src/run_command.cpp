// tarvo --run APP.scr [--events FILE] [--files DIR] [--clock "YYYY-MM-DD
// HH:MM:SS"] [--json]
#include "run_command.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stderr_prompter.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/model/node_key.h"
#include "tarvo/run/run_engine.h"
#include "tarvo/run/transcript.h"
#include "tarvo/script/script_reader.h"

namespace tarvo::app {

namespace {

// Exit statuses of --run.
constexpr int kRunFinished = 0;  // waiting with no events left, or a Return with no caller
constexpr int kRunBroken = 1;    // an empty link, a missing node, a loop without wait
constexpr int kRunUsage = 2;     // not loaded, bad usage, a bad events line or data file

// Empty strings stand for options not given: no events file, no files folder, and the current
// local time as the clock.
struct RunOptions {
    std::string script;
    std::string events;
    std::string filesDir;
    std::string clock;
    bool json = false;
};

// Prints the message and then the usage line to stderr, and answers kRunUsage so a caller can
// return it directly.
int usageError(const std::string& text) {
    std::fprintf(stderr, "tarvo: %s\n", text.c_str());
    std::fputs(
        "Usage: tarvo --run APP.scr [--events FILE] [--files DIR] "
        "[--clock \"YYYY-MM-DD HH:MM:SS\"] [--json]\n",
        stderr);
    return kRunUsage;
}

// Walks the arguments after --run. --events, --files and --clock take the next argument as their
// value, and a repeated option overwrites the earlier value. The first argument not starting with
// "-" is the script, and any second one is refused, so "a.scr --json b.scr" fails on b.scr as an
// unknown argument.
bool parseOptions(int argc, char** argv, RunOptions& options, std::string& error) {
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string* value = arg == "--events"  ? &options.events
                             : arg == "--files" ? &options.filesDir
                             : arg == "--clock" ? &options.clock
                                                : nullptr;
        if (value) {
            // An option that needs a value but comes last has nothing to take, so it is refused
            // rather than reading past argv.
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            *value = argv[++i];
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg.starts_with("-") || !options.script.empty()) {
            error = "unknown argument " + std::string(arg);
            return false;
        } else {
            options.script = arg;
        }
    }
    // Every other failure has already returned, so error is empty here unless this line sets it,
    // and the answer is whether a script was named.
    if (options.script.empty()) error = "--run needs a script";
    return error.empty();
}

// The lines of a text file, without their line ends.
bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::string data;
    const FileResult read = readWholeFile(path, data);
    if (!read.ok) {
        error = "cannot read " + path + ": " + read.error;
        return false;
    }
    // Splits on "\n" and drops one "\r" before it, so CRLF files read the same. A final line end
    // adds no empty line: "a\nb\n" gives two lines, because start reaches data.size() and the loop
    // stops. Blank lines inside are kept, and an empty file gives none.
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

// Lines whose parse answers neither an error nor an event are skipped. The first error stops the
// read and is reported with the path and the line number counted from one; events read before it
// stay in the vector.
bool readEvents(const std::string& path, std::vector<run::RunEvent>& events, std::string& error) {
    std::vector<std::string> lines;
    if (!readLines(path, lines, error)) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        run::ParsedEventLine parsed = run::parseEventLine(lines[i]);
        if (!parsed.error.empty()) {
            error = path + ":" + std::to_string(i + 1) + ": " + parsed.error;
            return false;
        }
        if (parsed.event) events.push_back(*parsed.event);
    }
    return true;
}

// Each declared file NAME from DIR/NAME, one record per line (UTF-8); a
// file that is not there starts empty.
bool readFiles(const CDocContext& doc, const std::string& dir, run::Terminal& terminal,
               std::string& error) {
    std::error_code ec;
    // A folder that does not exist or is not a directory is a usage error, not an empty set of
    // files.
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "--files: " + dir + " is not a folder";
        return false;
    }
    // Only files the document declares are read, and other files in the folder are ignored. A
    // declared file absent from the folder gets no entry in terminal.files here.
    for (const auto& [name, decl] : doc.files()) {
        const std::string path = (std::filesystem::path(dir) / toUtf8(name)).string();
        if (!std::filesystem::exists(path, ec)) continue;
        std::vector<std::string> lines;
        if (!readLines(path, lines, error)) return false;
        // operator[] creates the record list for the name, and each line becomes one record
        // appended to it.
        run::RecordList& records = terminal.files[name];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            run::Bytes record;
            // The count test runs before the push, so a file may hold exactly kMaxFileRecords
            // lines, and the line after that fails.
            if (!run::utf8ToBytes(lines[i], record) || record.size() > run::kMaxRecordLength ||
                records.size() >= run::kMaxFileRecords) {
                error = path + ":" + std::to_string(i + 1) +
                        ": not a record the terminal can hold (UTF-8 text of Western "
                        "characters, at most " +
                        std::to_string(run::kMaxRecordLength) + " bytes, at most " +
                        std::to_string(run::kMaxFileRecords) + " records)";
                return false;
            }
            records.push_back(std::move(record));
        }
    }
    return true;
}

// Without --clock the current local time is used. Otherwise the text must hold the six numbers in
// the shown shape. If anything follows the seconds, sscanf also fills extra and answers 7, so the
// text is refused. makeClock then decides whether the numbers form a valid clock.
bool readClock(const std::string& text, run::SimulatedClock& clock) {
    if (text.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        // tm_year counts from 1900 and tm_mon from 0, hence the adjustments passed to makeClock.
        localtime_r(&now, &local);
        return run::makeClock(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec, clock);
    }
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &extra) !=
        6)
        return false;
    return run::makeClock(y, mo, d, h, mi, s, clock);
}

// fwrite writes the bytes as they are, with no format applied and embedded nulls included.
void print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

// Options, clock and events are checked before the script loads, and the files folder after it,
// since only the loaded document names the declared files. A failed load answers kRunUsage without
// printing the usage line.
int runCommand(int argc, char** argv) {
    RunOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) return usageError(error);
    run::Terminal terminal;
    if (!readClock(options.clock, terminal.clock))
        return usageError("--clock needs a date and time as \"YYYY-MM-DD HH:MM:SS\"");
    std::vector<run::RunEvent> events;
    if (!options.events.empty() && !readEvents(options.events, events, error))
        return usageError(error);
    StderrPrompter prompter;
    auto doc = script::ScriptReader(prompter).load(
        std::filesystem::absolute(options.script).lexically_normal().string());
    if (!doc) return kRunUsage;
    if (!options.filesDir.empty() && !readFiles(*doc, options.filesDir, terminal, error))
        return usageError(error);

    // The terminal is moved into the engine, so it must be complete by now. The transcript is
    // built on the engine before any step runs.
    run::RunEngine engine(*doc, std::move(terminal));
    run::Transcript transcript(
        engine, options.json ? run::TranscriptFormat::Json : run::TranscriptFormat::Text);
    // The first run goes until the application waits or ends. A stop with no event is printed only
    // when it waits.
    engine.runUntilWait();
    std::optional<run::RunEvent> last;
    if (engine.state() == run::RunState::Waiting)
        print(transcript.stop(std::nullopt, run::Delivery::Accepted));
    // Events are delivered one at a time. Once the engine no longer waits, the remaining events
    // are dropped. last keeps the latest delivered event so the end can name it.
    for (const run::RunEvent& event : events) {
        if (engine.state() != run::RunState::Waiting) break;
        const run::Delivery delivery = engine.deliver(event);
        engine.runUntilWait();
        last = event;
        if (engine.state() == run::RunState::Waiting) print(transcript.stop(event, delivery));
    }
    // The end names the last event only if the engine ended after one. A run still waiting, or one
    // that ended before any event, ends with no event.
    const bool endedAfterEvent = engine.state() == run::RunState::Ended && last;
    print(transcript.end(endedAfterEvent ? last : std::nullopt));
    std::fflush(stdout);
    // A run finishes cleanly when it is waiting or ended by a Return with no caller. Any other end
    // reason answers kRunBroken.
    const bool finished = engine.state() == run::RunState::Waiting ||
                          engine.endReason() == run::EndReason::ReturnWithoutCaller;
    return finished ? kRunFinished : kRunBroken;
}

}  // namespace tarvo::app
