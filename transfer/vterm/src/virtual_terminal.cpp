// The terminal's behaviour in the download protocol.
#include "tarvo/vterm/virtual_terminal.h"

#include <algorithm>
#include <utility>

namespace tarvo::vterm {
namespace {

// Command record types. Each is at or above kFirstCommandType, and targetOf and handleRecordLine
// treat every type from there up as a command.
constexpr std::uint8_t kEraseCommand = 0xF1;
constexpr std::uint8_t kResetCommand = 0xF2;
constexpr std::uint8_t kVersionCommand = 0xF3;
constexpr std::uint8_t kSpeedCommand = 0xF4;
constexpr std::uint8_t kNameCommand = 0xF6;
constexpr std::uint8_t kFontCommand = 0xF7;
constexpr std::uint8_t kListNamesCommand = 0xF8;
constexpr std::uint8_t kLaunchCommand = 0xF9;
constexpr std::uint8_t kBankCommand = 0xFF;
constexpr std::uint8_t kFirstCommandType = 0xF1;
constexpr std::uint8_t kEndOfFileType = 0x01;
// Name command: load slot, 13 name bytes, a zero byte, the font flag.
constexpr std::size_t kNameCommandBytes = 16;
constexpr std::size_t kNameCommandNameBytes = 13;
constexpr std::uint8_t kNoOsTypeByte = 0xFF;
// First data byte of the version record; the type letter and the version
// digits follow it.
constexpr std::uint8_t kVersionRecordTag = 'V';

// Formats a byte as two lower-case hex digits, for example 0x3F as "0x3f".
std::string describeByte(std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0x0F];
}

// The rate a speed command selects, or 0 for an unknown code.
int rateOfSpeedCode(std::uint8_t code) {
    switch (code) {
        case 0x05:
            return 38400;
        case 0x0B:
            return 19200;
        case 0x17:
            return 9600;
        case 0x0C:
            return 19200;  // the emulator's variant
        default:
            return 0;
    }
}

}  // namespace

// currentBaud_ reads config_, not the moved-from parameter. startNanos_ is the base that note
// measures event times from.
VirtualTerminal::VirtualTerminal(TerminalConfig config, const Clock& clock)
    : config_(std::move(config)),
      clock_(clock),
      startNanos_(clock.nowNanos()),
      currentBaud_(config_.startBaud) {}

// Traffic is counted at the rate of this call even when the bytes were garbled.
std::string VirtualTerminal::receive(std::string_view bytes, int lineBaud) {
    std::string out = answerTo(bytes, lineBaud);
    countTraffic(lineBaud, bytes.size(), out.size());
    return out;
}

void VirtualTerminal::countTraffic(int lineBaud, std::size_t fromHost, std::size_t toHost) {
    if (fromHost == 0 && toHost == 0) return;
    // The list holds one entry per rate the line was ever set to: a handful.
    auto entry = std::find_if(log_.traffic.begin(), log_.traffic.end(),
                              [lineBaud](const LineTraffic& t) { return t.baud == lineBaud; });
    // A new rate is appended at the end, so the list keeps the order in which rates were first
    // seen.
    if (entry == log_.traffic.end())
        entry = log_.traffic.insert(entry, LineTraffic{lineBaud, 0, 0});
    entry->fromHost += fromHost;
    entry->toHost += toHost;
}

std::string VirtualTerminal::answerTo(std::string_view bytes, int lineBaud) {
    std::string out;
    if (bytes.empty() || finished()) return out;
    if (lineBaud != currentBaud_) {
        // At the wrong rate the bytes come out as garbage: nothing can be
        // made of them, and any half-read line is spoilt.
        log_.garbledBytes += bytes.size();
        // Resetting the receiver drops any partial line, so bytes that later arrive at the right
        // rate start a fresh one.
        receiver_.reset();
        note(true, "garbled",
             std::to_string(bytes.size()) + " bytes at " + std::to_string(lineBaud));
        return out;
    }
    for (char c : bytes) {
        // If the session finishes partway through a chunk, the rest of the chunk is neither parsed
        // nor answered.
        if (finished()) break;
        handleByte(static_cast<std::uint8_t>(c), out);
    }
    return out;
}

void VirtualTerminal::handleByte(std::uint8_t byte, std::string& out) {
    // While one of the terminal's own records waits for its answer, ACK and NAK bytes are taken as
    // that answer and never reach the line receiver.
    if (outgoing_ != Outgoing::None && (byte == kAck || byte == kNak)) {
        handleHostAnswer(byte, out);
        return;
    }
    switch (receiver_.push(byte)) {
        case WireEvent::None:
            return;
        case WireEvent::Noise:
            ++log_.noiseBytes;
            return;
        case WireEvent::Probe:
            handleProbe(out);
            return;
        case WireEvent::Record:
            handleRecordLine(receiver_.line(), out);
            return;
        case WireEvent::Overlong:
            note(true, "overlong",
                 "record line longer than " + std::to_string(kMaxRecordLineChars));
            // Silence suppresses this NAK, as handleRecordLine does for lines that fail to parse.
            if (!silent_) answer(kNak, out);
            return;
    }
}

// An ACK clears the resend count. During a name listing it moves on to the next slot, so one name
// record goes out per ACK until nameIndex_ reaches kApplicationSlots, and the ACK for the last one
// ends the listing. A NAK resends the same record until the count passes kMaxResends; then the
// terminal gives up without sending anything.
void VirtualTerminal::handleHostAnswer(std::uint8_t byte, std::string& out) {
    if (byte == kAck) {
        note(true, "ack", "");
        resends_ = 0;
        if (outgoing_ == Outgoing::Names && ++nameIndex_ < kApplicationSlots) {
            sendOwnRecord(out);
        } else {
            outgoing_ = Outgoing::None;
        }
        return;
    }
    note(true, "nak", "");
    if (++resends_ > kMaxResends) {
        note(false, "give-up", "own record refused too often");
        outgoing_ = Outgoing::None;
        resends_ = 0;
        return;
    }
    sendOwnRecord(out);
}

void VirtualTerminal::handleProbe(std::string& out) {
    note(true, "probe", "");
    FaultTarget target;
    target.kind = TargetKind::Probe;
    if (applyFault(target, out)) return;
    answer(kAck, out);
}

// Data records are numbered as accepted records of the current part plus one, so a refused or
// faulted record keeps its number on every resend: after four accepted application records, each
// try of the next one is app5. A bank command inside the operating system part counts as an OS
// record, to match runCommand, which logs it there.
FaultTarget VirtualTerminal::targetOf(const HexRecord& record) const {
    FaultTarget target;
    if (record.type >= kFirstCommandType &&
        !(record.type == kBankCommand && part_ == ImagePart::Os)) {
        target.kind = TargetKind::Command;
        target.commandType = record.type;
        return target;
    }
    switch (part_) {
        case ImagePart::Os:
            target.kind = TargetKind::OsRecord;
            target.index = static_cast<unsigned>(log_.osRecords.size()) + 1;
            break;
        case ImagePart::Font:
            target.kind = TargetKind::FontRecord;
            target.index = static_cast<unsigned>(log_.fontRecords.size()) + 1;
            break;
        case ImagePart::None:
        case ImagePart::Application:
            target.kind = TargetKind::AppRecord;
            target.index = static_cast<unsigned>(log_.appRecords.size()) + 1;
            break;
    }
    return target;
}

// A line that fails to parse is NAKed without consulting the fault plan, so it spends no repeats.
// Faults are applied before acceptance, so a faulted record is neither logged nor counted.
void VirtualTerminal::handleRecordLine(const std::string& line, std::string& out) {
    note(true, "record", line);
    HexRecord record;
    if (parseHexRecord(line, record) != HexParseResult::Ok) {
        note(false, "bad-record", line);
        if (!silent_) answer(kNak, out);
        return;
    }
    if (applyFault(targetOf(record), out)) return;

    if (record.type >= kFirstCommandType) {
        if (!runCommand(record, line, out)) answer(kNak, out);
        return;
    }
    acceptDataRecord(record, line);
    answer(kAck, out);
}

// Returns true when the transmission has been fully handled. Once silent, every later transmission
// is swallowed with no answer and no repeat spent. BadVersion never comes from take and appears
// only to complete the switch.
bool VirtualTerminal::applyFault(const FaultTarget& target, std::string& out) {
    if (silent_) return true;
    switch (config_.faults.take(target)) {
        case FaultAction::None:
        case FaultAction::BadVersion:
            return false;
        case FaultAction::Nak:
            answer(kNak, out);
            return true;
        case FaultAction::Drop:
            note(false, "drop", "");
            return true;
        case FaultAction::Bel:
            answer(kBel, out);
            return true;
        case FaultAction::Stray:
            answer(kStrayByte, out);
            return true;
        case FaultAction::Silent:
            silent_ = true;
            note(false, "silent", "");
            return true;
        case FaultAction::Hangup:
            // Hangup goes silent and also marks the line as hung up.
            silent_ = hungUp_ = true;
            note(false, "hangup", "");
            return true;
    }
    return false;
}

// Records that arrive before any erase command, while the part is None, are filed as application
// records.
void VirtualTerminal::acceptDataRecord(const HexRecord& record, const std::string& line) {
    switch (part_) {
        case ImagePart::Os:
            log_.osRecords.push_back(line);
            // The operating system image ends with its end-of-file record; the
            // application image follows without a command in between.
            if (record.type == kEndOfFileType && record.data.empty())
                part_ = ImagePart::Application;
            break;
        case ImagePart::Font:
            log_.fontRecords.push_back(line);
            break;
        case ImagePart::None:
        case ImagePart::Application:
            log_.appRecords.push_back(line);
            break;
    }
}

// Checks the command's shape first and returns false, which the caller answers with NAK, without
// changing any state. Only valid commands are logged, ACKed and then carried out. The ACK is
// appended before any of the terminal's own records, so the host reads the ACK first.
bool VirtualTerminal::runCommand(const HexRecord& record, const std::string& line,
                                 std::string& out) {
    const auto& data = record.data;
    if (record.address != 0) return false;
    // Name, font, list-names and launch commands are refused for models without application slots.
    const bool slots = supportsApplicationSlots(config_.model);
    switch (record.type) {
        case kBankCommand:
            if (data.size() != 2 || data[0] != 0 || data[1] > 3) return false;
            if (part_ == ImagePart::Os) log_.osRecords.push_back(line);
            break;
        case kEraseCommand:
            if (data.size() != 2 || data[0] != 0) return false;
            // 0xFF erases everything and expects the operating system image next, while 0xC0
            // expects applications only.
            if (data[1] == 0xFF) {
                log_.erase = "all";
                part_ = ImagePart::Os;
            } else if (data[1] == 0xC0) {
                log_.erase = "applications";
                part_ = ImagePart::Application;
            } else {
                return false;
            }
            break;
        case kResetCommand:
            if (!data.empty()) return false;
            break;
        case kVersionCommand:
            if (data.size() != 1 || data[0] != 0x01) return false;
            break;
        case kSpeedCommand:
            if (data.size() != 1 || rateOfSpeedCode(data[0]) == 0) return false;
            break;
        case kNameCommand:
            // The slot must be at most 3 and the font flag 0 or 1; the zero byte at index 14 is
            // not checked.
            if (!slots || data.size() != kNameCommandBytes || data[0] > 3 || data[15] > 1)
                return false;
            break;
        case kFontCommand:
            if (!slots || !data.empty()) return false;
            part_ = ImagePart::Font;
            break;
        case kListNamesCommand:
            if (!slots || !data.empty()) return false;
            break;
        case kLaunchCommand:
            if (!slots || data.size() != 1 || data[0] < 1 || data[0] > kApplicationSlots)
                return false;
            break;
        default:
            return false;
    }

    // A bank command inside the OS part is logged both here and among the OS records.
    log_.commands.push_back(line);
    answer(kAck, out);
    switch (record.type) {
        case kResetCommand:
            log_.reset = true;
            break;
        case kVersionCommand:
            outgoing_ = Outgoing::Version;
            resends_ = 0;
            sendOwnRecord(out);
            break;
        case kListNamesCommand:
            outgoing_ = Outgoing::Names;
            nameIndex_ = 0;
            resends_ = 0;
            sendOwnRecord(out);
            break;
        case kSpeedCommand:
            // The answer still goes out at the old rate; the switch follows it.
            currentBaud_ = rateOfSpeedCode(data[0]);
            log_.rateChanges.push_back(currentBaud_);
            break;
        case kNameCommand: {
            log_.loadSlot = data[0];
            // Takes the 13 name bytes after the slot byte and trims trailing blanks and zero
            // bytes, so "INV" followed by ten spaces becomes "INV".
            std::string name(data.begin() + 1, data.begin() + 1 + kNameCommandNameBytes);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
            log_.applicationName = name;
            log_.fontFlag = data[15];
            break;
        }
        case kLaunchCommand:
            log_.launchSlot = data[0];
            break;
        default:
            break;
    }
    return true;
}

// With the no-operating-system version, the record carries type byte 0xFF and digits "0.00". Every
// call, resends included, spends one badversion repeat while any are left, so "badversion:2"
// spoils the first send and its first resend.
std::string VirtualTerminal::versionRecordText() {
    HexRecord record;
    const bool noOs = config_.version == kNoOperatingSystem;
    const std::string digits = noOs ? std::string("0.00") : config_.version;
    record.data.push_back(kVersionRecordTag);
    record.data.push_back(noOs ? kNoOsTypeByte : typeLetter(config_.model));
    record.data.insert(record.data.end(), digits.begin(), digits.end());
    return formatHexRecord(record, config_.faults.takeBadVersion());
}

// Writes the slot byte, then exactly kStoredNameBytes name bytes: shorter names are zero-padded
// and longer ones are cut.
std::string VirtualTerminal::nameRecordText(unsigned slot) const {
    HexRecord record;
    record.data.push_back(static_cast<std::uint8_t>(slot));
    const std::string& name = config_.names[slot];
    for (std::size_t i = 0; i < kStoredNameBytes; ++i) {
        record.data.push_back(i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0);
    }
    return formatHexRecord(record);
}

void VirtualTerminal::sendOwnRecord(std::string& out) {
    const std::string text =
        outgoing_ == Outgoing::Version ? versionRecordText() : nameRecordText(nameIndex_);
    note(false, "record", text);
    // A carriage return ends each outgoing record line.
    out += text;
    out += '\r';
}

void VirtualTerminal::answer(std::uint8_t byte, std::string& out) {
    switch (byte) {
        case kAck:
            note(false, "ack", "");
            break;
        case kNak:
            note(false, "nak", "");
            break;
        case kBel:
            note(false, "bel", "");
            break;
        default:
            // Any byte other than ACK, NAK and BEL is logged as a stray, together with its hex
            // value.
            note(false, "stray", describeByte(byte));
            break;
    }
    out += static_cast<char>(byte);
}

void VirtualTerminal::note(bool fromHost, std::string kind, std::string text) {
    // Beyond kMaxSessionEvents, events are only counted, which keeps the log bounded. Event times
    // are nanoseconds since construction.
    if (log_.events.size() >= kMaxSessionEvents) {
        ++log_.eventsNotKept;
        return;
    }
    log_.events.push_back(
        {clock_.nowNanos() - startNanos_, fromHost, std::move(kind), std::move(text)});
}

}  // namespace tarvo::vterm
