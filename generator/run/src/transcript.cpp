// Transcripts of runs: framed screens and device output in text, or JSON lines.
#include "tarvo/run/transcript.h"

#include <cstdio>

#include "tarvo/model/node_key.h"

namespace tarvo::run {

namespace {

// One name for each logged device, indexed by the Device value.
constexpr const char* kDeviceNames[kLoggedDeviceCount] = {"serial", "system", "wedge"};

std::string utf8Name(const CNodeBase* node) {
    return node ? toUtf8(fullName(*node)) : "";
}

std::string nodeType(const CNodeBase* node) {
    return node ? toUtf8(typeName(node->type())) : "";
}

// Joins the words with ", " for text, or as a JSON array of quoted strings: the words a and b give
// ["a","b"].
std::string list(const std::vector<std::string>& words, bool json) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i)
        out += (i ? (json ? "," : ", ") : "") + (json ? jsonString(words[i]) : words[i]);
    return json ? "[" + out + "]" : out;
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20 || b == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// EndReason::None is worded as the run having no events left.
std::string_view endWord(const RunEngine& engine) {
    switch (engine.endReason()) {
        case EndReason::None:
            return "no events left";
        case EndReason::EmptyLink:
            return "empty link";
        case EndReason::MissingTarget:
            return "missing node";
        case EndReason::ReturnWithoutCaller:
            return "return without caller";
        case EndReason::LoopWithoutWait:
            return "loop without wait";
        case EndReason::FaultWithoutErrorLink:
            return "node failed";
    }
    return {};
}

// The terminal as it stands at construction is the baseline. The text end block compares registers
// and files against it, and sentBefore_ starts at its byte counts, so device output is counted
// from this point.
Transcript::Transcript(const RunEngine& engine, TranscriptFormat format)
    : engine_(engine), format_(format), baseline_(engine.terminal()) {
    sentBefore_ = baseline_.deviceBytesSent;
}

namespace {
// Adds `"name":value` to a JSON member list, with a comma after the first.
void appendMember(std::string& members, const std::string& name, const std::string& value) {
    if (!members.empty()) members += ',';
    members += jsonString(name);
    members += ':';
    members += value;
}
}  // namespace

// Frames only the visible rows and columns of the geometry between +---+ rules; 20 columns give a
// rule of 22 characters plus a newline.
std::string Transcript::textScreen() const {
    const ScreenGeometry g = engine_.geometry();
    // Appended piece by piece: GCC 12 at -O3 takes `"literal" + std::string`
    // for an overlapping copy (a false -Wrestrict).
    std::string rule(1, '+');
    rule.append(static_cast<std::size_t>(g.columns), '-');
    rule += "+\n";
    std::string out = rule;
    for (int r = 0; r < g.rows; ++r) {
        out += '|';
        out += toUtf8(engine_.terminal().screen.rowText(r, g.columns));
        out += "|\n";
    }
    return out + rule;
}

// The visible rows as a JSON array of strings, cut to the geometry's columns.
std::string Transcript::jsonScreen() const {
    const ScreenGeometry g = engine_.geometry();
    std::vector<std::string> rows;
    for (int r = 0; r < g.rows; ++r)
        rows.push_back(toUtf8(engine_.terminal().screen.rowText(r, g.columns)));
    return list(rows, true);
}

// The output each device received since the last block: JSON members, or
// text lines for the devices that received something.
std::string Transcript::deviceOutput(bool json) {
    // Moving sentBefore_ on means each block of this transcript shows only output since its
    // previous block. JSON lists every device, even an empty one.
    std::string out;
    const Terminal& t = engine_.terminal();
    for (std::size_t d = 0; d < kLoggedDeviceCount; ++d) {
        const std::string sent = bytesToUtf8(t.sentSince(static_cast<Device>(d), sentBefore_[d]));
        sentBefore_[d] = t.deviceBytesSent[d];
        if (json)
            out += std::string(",\"") + kDeviceNames[d] + "\":" + jsonString(sent);
        else if (!sent.empty())
            out += std::string(kDeviceNames[d]) + ": " + jsonString(sent) + "\n";
    }
    return out;
}

// Builds a stop block. JSON gives one object on one line. Text gives a header line with the event
// or "start", then the framed screen, then the node and cursor, and finally the awaited words or a
// breakpoint note.
std::string Transcript::stop(const std::optional<RunEvent>& event, Delivery delivery) {
    const CNodeBase* node = engine_.currentNode();
    const Cursor cursor = engine_.terminal().screen.cursor();
    const bool ignored = delivery == Delivery::Ignored;
    if (format_ == TranscriptFormat::Json) {
        std::string out = "{\"at\":" + jsonString(utf8Name(node)) +
                          ",\"type\":" + jsonString(nodeType(node)) +
                          ",\"waits\":" + list(engine_.waitsFor(), true) +
                          ",\"event\":" + (event ? jsonString(eventText(*event)) : "null");
        if (ignored) out += ",\"ignored\":true";
        out += ",\"screen\":" + jsonScreen() + ",\"cursor\":[" + std::to_string(cursor.row) + "," +
               std::to_string(cursor.column) + "]";
        return out + deviceOutput(true) + "}\n";
    }
    std::string out = "-- " + (event ? eventText(*event) : std::string("start")) +
                      (ignored ? " (ignored)" : "") + "\n";
    out += textScreen();
    out += "at " + utf8Name(node) + " (" + nodeType(node) + "), cursor " +
           std::to_string(cursor.row) + "," + std::to_string(cursor.column);
    if (engine_.state() == RunState::Waiting)
        out += ", waits for " + list(engine_.waitsFor(), false);
    else
        out += ", stopped at a breakpoint";
    return out + "\n" + deviceOutput(false) + "\n";
}

// JSON lists every non-empty register and file. Text lists only those that differ from the
// baseline, where a register or file missing from the baseline counts as empty.
std::string Transcript::end(const std::optional<RunEvent>& event) {
    const Terminal& t = engine_.terminal();
    const std::string at = utf8Name(engine_.currentNode());
    const std::string reason(endWord(engine_));
    if (format_ == TranscriptFormat::Json) {
        std::string registers, files;
        for (const auto& [name, value] : t.registers)
            if (!value.empty())
                appendMember(registers, toUtf8(name), jsonString(bytesToUtf8(value)));
        for (const auto& [name, records] : t.files) {
            if (records.empty()) continue;
            std::vector<std::string> texts;
            for (const Record& r : records) texts.push_back(bytesToUtf8(r));
            appendMember(files, toUtf8(name), list(texts, true));
        }
        std::string out = "{\"end\":" + jsonString(reason);
        if (event) out += ",\"event\":" + jsonString(eventText(*event));
        if (!engine_.endText().empty()) out += ",\"detail\":" + jsonString(engine_.endText());
        return out + ",\"at\":" + jsonString(at) + ",\"registers\":{" + registers +
               "},\"files\":{" + files + "}}\n";
    }
    std::string out = event ? "-- " + eventText(*event) + "\n" : std::string();
    out += "== end: " + reason + (engine_.endText().empty() ? "" : ": " + engine_.endText()) +
           "\nat " + at + "\n";
    // The screen and the remaining device output are added only once the run has ended.
    if (engine_.state() == RunState::Ended) out += textScreen() + deviceOutput(false);
    std::string registers, files;
    for (const auto& [name, value] : t.registers) {
        auto before = baseline_.registers.find(name);
        const Bytes old = before == baseline_.registers.end() ? Bytes() : before->second;
        if (value != old)
            registers += "  " + toUtf8(name) + " = " + jsonString(bytesToUtf8(value)) + "\n";
    }
    for (const auto& [name, records] : t.files) {
        auto before = baseline_.files.find(name);
        if (records == (before == baseline_.files.end() ? RecordList() : before->second)) continue;
        files += "  " + toUtf8(name) + " (" + std::to_string(records.size()) +
                 (records.size() == 1 ? " record)\n" : " records)\n");
        for (const Record& r : records) files += "    " + jsonString(bytesToUtf8(r)) + "\n";
    }
    out += "registers changed:" + std::string(registers.empty() ? " none\n" : "\n" + registers);
    out += "files changed:" + std::string(files.empty() ? " none\n" : "\n" + files);
    return out;
}

}  // namespace tarvo::run
