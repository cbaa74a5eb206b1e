// The download engine: one pass per call, driven by the step table.
#include "tarvo/xfer/protocol/transfer_session.h"

#include <cstdio>

#include "tarvo/common/hex_record.h"
#include "tarvo/xfer/image/image_check.h"
#include "tarvo/xfer/protocol/result_code.h"

namespace tarvo::xfer {

namespace {
// The reply time-out set after the slot or download-options dialog closes; the reply timer is
// stopped while either dialog is open.
constexpr int kDialogTimeoutMs = 3000;
// Upper bound on the image's end address, and the modulus of the application size the log shows in
// initState.
constexpr std::uint32_t kImageLimit = 0x10000;
// Subtracted from the end address for the size in the log, and added to it when the image is too
// large.
constexpr std::uint32_t kCodeBase = 0x8000;

// printf-style formatting into a 512-byte buffer; longer output is cut to 511 characters.
std::string format(const char* fmt, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// Text of received data bytes from `from`, up to the first NUL.
std::string dataText(const std::vector<std::uint8_t>& data, std::size_t from, std::size_t max) {
    // Stops at a NUL, at the end of the data, or after max characters: e.g. data {3,'A','B',0,'C'}
    // read from 1 gives "AB".
    std::string out;
    for (std::size_t i = from; i < data.size() && out.size() < max; ++i) {
        if (data[i] == 0) break;
        out += char(data[i]);
    }
    return out;
}

// The probe steps, where a probe time limit (option T) applies.
bool isProbing(int step) {
    // kProbeRate19200 and kProbeRate38400 are not in this list, so the limit is only checked after
    // a pass that ends at one of these four steps.
    return step == steps::kProbeRate9600 || step == steps::kProbe9600 ||
           step == steps::kProbe19200 || step == steps::kProbe38400;
}

// A record is taken in after its receive step has handed on to the next one:
// the name-receiving step a record of the current step came from, if any.
std::optional<int> nameReceivedIn(int current) {
    // A Receive action moves to its successor at once and its record arrives later, so a record
    // processed at kReceiveName2 came from kReceiveName1, and one at kApplicationInfo came from
    // kReceiveName4.
    int from = current - 1;
    if (from >= steps::kReceiveName1 && from <= steps::kReceiveName4) return from;
    return std::nullopt;
}

int modelFromLetter(std::uint8_t letter) {
    switch (letter) {
        case 'T':
            return kModelVK7100;
        case 'C':
            return kModelVK61;
        case 'X':
        case 0xFF:
            return kModelVK81;
        default:
            return kModelUnknown;
    }
}

// Any model other than VK7100 and VK61 gets the third name; updateSystem calls this only for a
// known model.
const char* osImageName(int model) {
    switch (model) {
        case kModelVK7100:
            return "opsys.bhb";
        case kModelVK61:
            return "opsys61.bhb";
        default:
            return "opsys81.bhb";
    }
}
}  // namespace

TransferSession::TransferSession(SessionHost& host, ReplyTimer& timer, Clock& clock)
    : host_(host), timer_(timer), clock_(clock) {}

// ---------------------------------------------------------------------------
// Records built by the host

std::string TransferSession::applicationNameRecord(int loadSlot, const std::string& fileName,
                                                   bool font) {
    // Written out here rather than by formatHexRecord: the name's bytes go out
    // in lower-case hex digits, the rest of the record in upper case.
    std::string name = fileName.substr(0, kF6NameChars);
    // The name is cut to 13 characters first and then at its first dot, so "TEST.HEX" becomes
    // "TEST".
    if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    // The bytes the text spells, kept for the checksum: count 16, address, type F6, then the slot,
    // 13 name bytes, a zero and the font flag.
    std::vector<std::uint8_t> bytes = {0x10, 0x00, 0x00, 0xF6, std::uint8_t(loadSlot)};
    std::string text = ":100000F6" + format("%.2i", loadSlot);
    for (unsigned char c : name) {
        text += format("%02x", unsigned(c));  // two digits even for bytes above 0x7F
        bytes.push_back(c);
    }
    // Short names are padded with spaces to 13 bytes; "TEST" gets nine.
    for (std::size_t i = name.size(); i < kF6NameChars; ++i) {
        text += "20";
        bytes.push_back(0x20);
    }
    text += "00" + format("%.2i", font ? 1 : 0);
    bytes.push_back(0x00);
    bytes.push_back(font ? 1 : 0);
    // The checksum covers every byte gathered above and is written in upper-case hex before the
    // carriage return.
    return text + format("%2.2X\r", unsigned(hexChecksum(bytes)));
}

std::string TransferSession::launchRecord(int launchSlot) {
    // One data byte, the launch slot, at address 0 with record type F9.
    return formatHexRecord(0, 0xF9, {std::uint8_t(launchSlot)}) + "\r";
}

std::optional<std::string> TransferSession::convertOsRecord(const std::string& line) {
    // A line that does not parse as a hex record goes out unchanged.
    auto rec = parseHexRecord(line);
    if (!rec) return line;
    // A dropped record makes sendPhase take the next OS line on the following pass without waiting
    // for an answer.
    if (rec->type == 0x03) return std::nullopt;
    // Characters 9..12 are the four data digits of a type-02 record. A segment 0000..7000 (digit
    // 0-7, then 000) becomes a type-FF record with data 00 and that digit: "2000" gives data
    // {0x00, 0x02}. Other segments pass unchanged.
    if (rec->type == 0x02 && line.size() >= 13 && line.compare(0, 1, ":") == 0) {
        std::string digits = line.substr(9, 4);
        if (digits[0] >= '0' && digits[0] <= '7' && digits.compare(1, 3, "000") == 0)
            return formatHexRecord(0, 0xFF, {0x00, std::uint8_t(digits[0] - '0')}) + "\r";
    }
    return line;
}

// ---------------------------------------------------------------------------
// Control from the driver

void TransferSession::start(const TransferOptions& options) {
    // Only step, phase and result are reset here; the rest of the per-transfer state is reset by
    // initState, which the first pass runs because prepare_ is set.
    options_ = options;
    current_ = steps::kInit;
    phase_ = Phase::Send;
    prepare_ = true;
    hasLine_ = false;
    result_ = kResultRunning;
    terminalType_ = kModelUnknown;
    imageModel_ = kModelUnknown;
}

void TransferSession::abort() {
    // Marks only a running transfer; pass() and onTimeout() then do nothing, and finish() returns
    // kResultUserAborted.
    if (active() && result_ == kResultRunning) result_ = kResultUserAborted;
}

int TransferSession::finish() {
    // Releases timer, port, open image part and sink, then hands back result_ and resets it so the
    // next start() begins with a running result.
    timer_.stop();
    if (port_) {
        port_->close();
        port_.reset();
    }
    closePart();
    if (sink_) sink_->close();
    phase_ = Phase::Idle;
    int code = result_;
    result_ = kResultRunning;
    return code;
}

void TransferSession::endWith(int code) {
    // The first code wins: a later failure in the same pass cannot overwrite the reason the
    // transfer ended.
    if (result_ == kResultRunning) result_ = code;
}

void TransferSession::trace(const std::string& line) {
    if (options_.traceLevel > 0) host_.log(line);
}

void TransferSession::onTimeout() {
    if (!active() || result_ != kResultRunning) return;
    // Kept before current_ moves: the reset check and the resend decision refer to the step that
    // got no answer.
    int timedOut = current_;
    // One time-out is a slip the table repairs; a second one in a row after the
    // silence limit is a terminal that has stopped.
    ++timeoutsInARow_;
    reportSilentPort();
    // Both conditions must hold: with the 3 s command time-out and no byte since, the time-outs at
    // about 3, 6 and 9 s are repaired and the one at about 12 s ends the transfer.
    if (options_.batchMode && timeoutsInARow_ >= 2 &&
        clock_.nowMs() - lastAnswerMs_ >= std::uint64_t(kBatchSilenceLimitMs)) {
        // Nobody can press Esc in batch mode: a terminal that stays silent ends it.
        if (programmed_ && !options_.fileMode)
            host_.log(transferMessage(msg::kErasedNotProgrammed));
        endWith(kResultStoppedAnswering);
        return;
    }
    // A reset that gets no answer still ends in success (every record was
    // acknowledged), but the user should look at the terminal.
    if (timedOut == steps::kReset) resetUnconfirmed_ = true;
    current_ = table_[timedOut].onTimeout;
    timer_.stop();
    phase_ = Phase::Send;
    // A record that got no answer goes out again, without charging the NAK budget.
    prepare_ = !isRecordStep(timedOut);
    if (!prepare_ && !hasLine_) prepare_ = true;
}

// A port where nothing ever answers is the usual trouble of a first download:
// say so once, naming the port, instead of waiting without a word.
void TransferSession::reportSilentPort() {
    // At most once per transfer, only before the first byte ever arrives, never in file mode;
    // until then lastAnswerMs_ holds the start time set by initState.
    if (everAnswered_ || silenceReported_ || options_.fileMode) return;
    if (clock_.nowMs() - lastAnswerMs_ < std::uint64_t(kNoAnswerHintMs)) return;
    silenceReported_ = true;
    host_.log(transferMessage(msg::kNoTerminalAnswers, {options_.portName}));
}

void TransferSession::pass() {
    if (!active() || result_ != kResultRunning) return;
    // The probe clock restarts on every pass spent at kProbeTimeout, so option T counts from the
    // last time that step ran.
    if (current_ == steps::kProbeTimeout) probeStartMs_ = clock_.nowMs();
    switch (phase_) {
        case Phase::Send:
            sendPhase();
            break;
        case Phase::Wait:
            waitPhase();
            break;
        case Phase::Receive:
            receivePhase();
            break;
        case Phase::ProcessReceived:
            processReceived();
            break;
        case Phase::Idle:
            break;
    }
    // E.g. 30 seconds: a pass that ends at a probe step more than 30000 ms after the probe clock
    // started ends with kResultTimeOutExceeded.
    if (options_.probeLimitSeconds > 0 && result_ == kResultRunning && isProbing(current_) &&
        clock_.nowMs() - probeStartMs_ > std::uint64_t(options_.probeLimitSeconds) * 1000)
        endWith(kResultTimeOutExceeded);
}

// ---------------------------------------------------------------------------
// Phases

void TransferSession::sendPhase() {
    // Preparing resets the NAK budget, so each new record or command gets its own ten NAKs; a held
    // line being resent keeps the remaining budget.
    if (prepare_ || !hasLine_) {
        nakBudget_ = kNakBudget;
        auto line = prepareStep();
        hasLine_ = line.has_value();
        if (hasLine_) line_ = *line;
        // prepareStep may end the transfer or switch to receiving; a receive step still needs the
        // reply timer, as its record must arrive in time.
        if (result_ != kResultRunning || phase_ != Phase::Send) {
            if (phase_ == Phase::Receive) startReplyTimer();
            return;
        }
    }
    if (!options_.fileMode) startReplyTimer();
    // An action that sent nothing: prepare_ makes the next pass prepare the step it moved to.
    if (!hasLine_) {
        prepare_ = true;
        return;
    }
    // File mode writes each line to the sink and counts it as acknowledged at once, without a
    // model check; a failed write only warns and the transfer goes on.
    if (options_.fileMode) {
        if (!sink_ || !sink_->writeLine(line_))
            host_.warning(transferMessage(msg::kErrorWritingOutput));
        afterAck(false);
        return;
    }
    std::string out = line_;
    // OS records are converted only on the way to the port; file mode writes them as read.
    if (current_ == steps::kOsRecords) {
        auto converted = convertOsRecord(line_);
        if (!converted) {
            prepare_ = true;  // dropped: the next pass takes the next OS record
            return;
        }
        out = *converted;
    }
    if (!port_) {
        endWith(kResultWriteError);
        return;
    }
    int written = port_->write(out.data(), int(out.size()));
    // A short write ends the transfer with kResultWriteError.
    if (written != int(out.size())) {
        endWithPortError();
        return;
    }
    phase_ = Phase::Wait;
}

void TransferSession::waitPhase() {
    if (!port_) return;
    // A negative count ends the transfer as a port failure; zero means keep polling until a byte
    // comes or the reply timer fires.
    int waiting = port_->bytesWaiting();
    if (waiting < 0) {
        portFailed();
        return;
    }
    if (waiting == 0) return;
    ReadResult r = port_->readByte();
    // The terminal may NAK while it gathers its names: those NAKs are no answer.
    while (r.status == ReadStatus::Byte && current_ == steps::kInquireApps && r.byte == kNak)
        r = port_->readByte();
    std::optional<std::uint8_t> answer = answerByte(r);
    if (!answer) return;

    // Taken before current_ changes, so every branch below uses the successors of the step that
    // was answered.
    const Step& step = table_[current_];
    if (*answer == kAck) {
        afterAck(true);
    } else if (*answer == kBel) {
        // The transfer ends; current_ still follows onBel, though no further pass runs once a
        // result is set.
        endWith(kResultBelReceived);
        current_ = step.onBel;
    } else if (*answer == kNak && current_ == steps::kLaunch) {
        // A refused launch record costs no NAK budget; kLaunchNaked goes on to the fonts just like
        // kLaunchAcked.
        current_ = steps::kLaunchNaked;
        port_->purgeInput();
    } else if (*answer == kNak) {
        // prepare_ false keeps the held line, which the next send phase writes again at the onNak
        // step; the tenth NAK in a row for one line ends with kResultTooManyNaks.
        current_ = step.onNak;
        if (--nakBudget_ <= 0) {
            endWith(kResultTooManyNaks);
        } else {
            prepare_ = false;
            trace(transferMessage(msg::kNakResending));
        }
        // Whatever else waits after the NAK is discarded so it is not read as the next answer.
        port_->purgeInput();
    } else {
        // Read before current_ moves; for record steps onNak is the same step, so the record is
        // repeated.
        bool recordStep = isRecordStep(current_);
        current_ = step.onNak;
        trace(format("%x", unsigned(*answer)));
        if (recordStep) {
            // A garbled answer to a record: send the same record again, so that
            // no record is silently skipped; the NAK budget bounds the repeats.
            if (--nakBudget_ <= 0)
                endWith(kResultTooManyNaks);
            else
                prepare_ = false;
        }
        port_->purgeInput();
    }
    // Any answer stops the timer; the send phase starts it again for the next line.
    timer_.stop();
    phase_ = Phase::Send;
}

void TransferSession::portFailed() {
    // A port that fails to read has gone away (an unplugged adapter, a closed
    // far end) and will not come back within this transfer: polling it on
    // would spin until the reply timer runs out.
    port_->statusCheck();
    endWithPortError();
}

void TransferSession::endWithPortError() {
    host_.log(transferMessage(msg::kCommPortError));
    endWith(kResultWriteError);
}

void TransferSession::rateRefused() {
    if (port_) port_->statusCheck();
    host_.log(resultMessage(kResultSetComStateError));
    endWith(kResultSetComStateError);
}

void TransferSession::startReplyTimer() {
    // A failed start is only logged: the transfer goes on without a time-out for this wait.
    if (!timer_.start(timeoutMs_)) host_.log(transferMessage(msg::kProblemSettingTimer));
}

std::optional<std::uint8_t> TransferSession::answerByte(ReadResult read) {
    // A read failure ends the transfer through portFailed; no byte waiting returns nothing and
    // leaves the silence bookkeeping alone.
    if (read.status == ReadStatus::Failure) {
        portFailed();
        return std::nullopt;
    }
    if (read.status == ReadStatus::None) return std::nullopt;
    // Any byte, even a NAK or garbage, counts as an answer: it resets the batch silence count and
    // suppresses the no-answer hint.
    lastAnswerMs_ = clock_.nowMs();
    everAnswered_ = true;
    timeoutsInARow_ = 0;
    return read.byte;
}

void TransferSession::receivePhase() {
    if (!port_) return;
    // Reads every waiting byte in one pass; a record ends at a carriage return or at 126 bytes,
    // and any later bytes stay in the port for the next record.
    for (;;) {
        std::optional<std::uint8_t> byte = answerByte(port_->readByte());
        if (!byte) return;
        rx_ += char(*byte);
        if (*byte == '\r' || rx_.size() >= kReceiveBufferSize) {
            phase_ = Phase::ProcessReceived;
            return;
        }
    }
}

void TransferSession::processReceived() {
    // Only upper-case hex digits are accepted; a record cut short or with a bad checksum gets a
    // NAK and the phase stays Receive, so the next try is read into an emptied buffer.
    auto rec = parseHexRecord(rx_, /*upperOnly=*/true);
    rx_.clear();
    bool valid = rec && rec->complete && rec->checksumOk;
    if (valid) {
        // Name records are traced from data byte 1, skipping byte 0; other records from byte 0.
        trace(dataText(rec->data, nameReceivedIn(current_) ? 1 : 0, kReceiveBufferSize));
        phase_ = Phase::Send;
    } else {
        phase_ = Phase::Receive;
    }
    // The ACK or NAK goes out before the record is used; a failed write ends with
    // kResultWriteError.
    if (!writeAnswer(valid ? kAck : kNak)) {
        endWithPortError();
        return;
    }
    if (!valid) return;
    // Slot n's name is data bytes 1..14 of the record taken in at kReceiveName(n+1): a record from
    // kReceiveName3 fills names_[2].
    if (auto slot = nameReceivedIn(current_))
        names_[std::size_t(*slot - steps::kReceiveName1)] = dataText(rec->data, 1, kNameBytes);
    if (current_ == steps::kUpdateSystem) versionData_ = rec->data;  // from kReceiveVersion
}

bool TransferSession::writeAnswer(std::uint8_t byte) {
    if (!port_) return false;
    char c = char(byte);
    return port_->write(&c, 1) == 1;
}

// ---------------------------------------------------------------------------
// Moving through the table

void TransferSession::moveTo(int step) {
    // The font question is skipped when there is nothing to ask about.
    if (step == steps::kSendFonts && (!scan_.hasFont || terminalType_ == kModelVK7100))
        step = steps::kReset;
    current_ = step;
}

void TransferSession::afterAck(bool modelCheck) {
    // The check starts once updateSystem has named the terminal; the image's model is read once
    // per transfer and then compared on every ACK.
    if (modelCheck && terminalType_ != kModelUnknown) {
        if (imageModel_ == kModelUnknown) imageModel_ = imageModel(appImage_);
        if (imageModel_ != terminalType_) {
            // A mismatch ends with the code of the terminal's model: a VK61 terminal and a VK81
            // image give kResultWrongModelVK61.
            current_ = table_[current_].onNak;
            endWith(terminalType_ == kModelVK7100 ? kResultWrongModelVK7100
                    : terminalType_ == kModelVK81 ? kResultWrongModelVK81
                                                  : kResultWrongModelVK61);
            return;
        }
    }
    // Counts application bytes sent, one more per line; prepareStep ends the part when this
    // reaches scan_.appPartLength.
    if (current_ == steps::kAppRecords) appCount_ += line_.size() + 1;
    // From here a silent batch end logs the erased flash, and EndState can succeed.
    if (current_ == steps::kEraseAll || current_ == steps::kEraseApps) programmed_ = true;
    moveTo(table_[current_].onAck);
    prepare_ = true;
}

std::optional<std::string> TransferSession::prepareStep() {
    const Step& step = table_[current_];
    switch (step.kind) {
        case StepKind::Command:
            trace(transferMessage(msg::kTraceTransmitting,
                                  {std::string(step.name), std::to_string(current_)}));
            return std::string(step.record);
        case StepKind::EraseCommand:
            // Both erase rows come here; current_ becomes the row matching sendOs_, so the log,
            // the record and the ACK successor all follow that row.
            current_ = sendOs_ ? steps::kEraseAll : steps::kEraseApps;
            host_.log(std::string(table_[current_].name));
            return std::string(table_[current_].record);
        case StepKind::OsRecords:
            // When the OS is not sent or its lines run out, the step hands over to the application
            // records with nothing sent this pass.
            if (sendOs_) {
                if (auto line = nextPartLine(Part::Os)) return line;
                closePart();
            }
            current_ = steps::kAppRecords;
            return std::nullopt;
        case StepKind::ApplicationRecords:
            if (sendApp_) {
                if (appCount_ < scan_.appPartLength)
                    if (auto line = nextPartLine(Part::Application)) return line;
                closePart();
            }
            // moveTo may skip the fonts straight to the reset when the image has none or the
            // terminal is a VK7100.
            moveTo(options_.launchSlot ? steps::kLaunch : steps::kSendFonts);
            return std::nullopt;
        case StepKind::FontRecords:
            if (scan_.hasFont) {
                if (auto line = nextPartLine(Part::Font)) return line;
                closePart();
            }
            // F9 runs once: after the application records, or here when it has not run.
            current_ = options_.launchSlot && !launchSent_ ? steps::kLaunch : steps::kReset;
            return std::nullopt;
        case StepKind::Action: {
            trace(transferMessage(msg::kTraceExecuting,
                                  {std::string(step.name), std::to_string(current_)}));
            std::string line;
            switch (runAction(step, line)) {
                // Prepared: the line goes out and the answer picks onAck or onNak. Stop: current_
                // stays, as a set result ends the walk.
                case Outcome::Prepared:
                    return line;
                case Outcome::Success:
                    moveTo(table_[current_].onAck);
                    break;
                case Outcome::Failure:
                    moveTo(table_[current_].onNak);
                    break;
                case Outcome::Stop:
                    break;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Actions

TransferSession::Outcome TransferSession::runAction(const Step& step, std::string& line) {
    bool vk7100 = terminalType_ == kModelVK7100;
    switch (step.action) {
        case StepAction::InitState:
            return initState();
        case StepAction::SetTimeout:
            // The new time-out applies from the next start of the reply timer.
            timeoutMs_ = step.param;
            return Outcome::Success;
        case StepAction::SetBaud:
            // A refused rate closes the port at once and ends with kResultSetComStateError.
            if (!port_ || !port_->setRate(step.param)) {
                rateRefused();
                if (port_) {
                    port_->close();
                    port_.reset();
                }
                return Outcome::Stop;
            }
            // Bytes that arrived at the old rate are dropped.
            port_->purgeInput();
            return Outcome::Success;
        case StepAction::Receive:
            // On a VK7100 only the version record is received; the name steps pass straight on.
            if (current_ != steps::kReceiveVersion && vk7100) return Outcome::Success;
            // The step moves on at once while the phase waits for the record; processReceived
            // stores it under the following step.
            phase_ = Phase::Receive;
            rx_.clear();
            timeoutMs_ = step.param;
            return Outcome::Success;
        case StepAction::UpdateSystem:
            return updateSystem();
        case StepAction::InquireApps:
            if (vk7100) return Outcome::Success;
            line = ":000000F808\r";
            return Outcome::Prepared;
        case StepAction::GetApplicationInfo:
            // Batch mode keeps the slot from the options; SetApplicationName turns kNoSlot into
            // slot 0.
            if (vk7100 || options_.batchMode) return Outcome::Success;
            timer_.stop();
            if (options_.showSlotDialog) {
                int slot = host_.chooseLoadSlot(names_);
                // Cancel (-1) or any value outside 0..3 ends with kResultUserAborted.
                if (slot < 0 || slot >= kLoadSlots) {
                    endWith(kResultUserAborted);
                    return Outcome::Stop;
                }
                options_.loadSlot = slot;
            }
            if (port_) port_->purgeInput();
            timeoutMs_ = kDialogTimeoutMs;
            startReplyTimer();
            return Outcome::Success;
        case StepAction::SetApplicationName:
            if (vk7100) return Outcome::Success;
            // No slot chosen (batch mode without option A): the first slot, as the dialog proposes.
            if (options_.loadSlot < 0 || options_.loadSlot >= kLoadSlots) options_.loadSlot = 0;
            line = applicationNameRecord(options_.loadSlot, options_.image.name, scan_.hasFont);
            return Outcome::Prepared;
        case StepAction::GetFilesSize:
            progressTotal_ = measure();
            if (result_ != kResultRunning) return Outcome::Stop;
            // Nothing to send (a part missing or empty) leads to kResetNotProgrammed, which resets
            // the terminal before any erase.
            return progressTotal_ ? Outcome::Success : Outcome::Failure;
        case StepAction::SendFonts:
            if (scan_.hasFont && !vk7100) {
                line = ":000000F709\r";
                return Outcome::Prepared;
            }
            return Outcome::Success;
        case StepAction::EndState:
            closePart();
            if (options_.fileMode && sink_) sink_->close();
            // File mode set programmed_ in initState, so it always reaches success here.
            if (!programmed_ && !options_.fileMode) {
                // Reached through a time-out before the erase was answered.
                endWith(kResultNoAnswer);
                return Outcome::Stop;
            }
            if (resetUnconfirmed_) host_.log(transferMessage(msg::kResetNotConfirmed));
            host_.setTitle(transferMessage(msg::kTitleProgrammerImage, {options_.image.name}));
            endWith(kResultSuccess);
            return Outcome::Stop;
        case StepAction::EndStateNotProgrammed:
            closePart();
            endWith(kResultNotReprogrammed);
            return Outcome::Stop;
        case StepAction::LaunchApplication:
            // No launch slot, or a VK7100: the step succeeds without a record and goes on to
            // kLaunchAcked.
            if (vk7100 || options_.launchSlot == 0) return Outcome::Success;
            line = launchRecord(options_.launchSlot);
            trace(transferMessage(msg::kTraceLaunch, {std::to_string(options_.launchSlot)}));
            trace(line);
            // Set before the answer, so the font step does not launch again even if this record is
            // refused.
            launchSent_ = true;
            return Outcome::Prepared;
        case StepAction::Nothing:
        case StepAction::None:
            return Outcome::Success;
    }
    return Outcome::Success;
}

TransferSession::Outcome TransferSession::initState() {
    sendApp_ = true;
    // Every transfer starts from the override flags: an earlier decision to
    // send the operating system never carries over.
    sendOs_ = (options_.overrideFlags & kOverrideSendOs) != 0;
    terminalType_ = terminalVersion_ = kModelUnknown;
    imageModel_ = kModelUnknown;
    launchSent_ = false;
    programmed_ = false;
    resetUnconfirmed_ = false;
    // The silence clocks start now, as if the terminal had just answered.
    lastAnswerMs_ = clock_.nowMs();
    everAnswered_ = silenceReported_ = false;
    timeoutsInARow_ = 0;
    appCount_ = 0;
    names_ = {};
    versionData_.reset();
    osLoaded_ = false;
    osImage_.clear();
    setOsPaths({});
    timeoutMs_ = kStartTimeoutMs;
    progressTotal_ = progressDone_ = 0;
    lastPercent_ = -1;

    const std::string path = options_.image.full();
    appImage_.clear();
    // Without a loader, or when loading fails, the transfer ends before any port is opened.
    if (!loadFile_ || !loadFile_(path, appImage_)) {
        host_.log(transferMessage(msg::kErrorOpeningFile, {path}));
        endWith(kResultHexFileError);
        return Outcome::Stop;
    }
    // Every record is checked before the port opens: a bad one found half-way
    // would leave a terminal already erased.
    if (auto problem = checkImage(appImage_)) {
        host_.log(describeImageProblem(*problem, path));
        endWith(kResultBadImage);
        return Outcome::Stop;
    }
    scan_ = scanImage(appImage_);

    // The table is set for this transfer's maximum baud and mode before the port opens, and set
    // again below if the port refuses the start rate.
    table_.setUp(maxBaud_, options_.fileMode);
    if (options_.fileMode) {
        std::string failed = "(none chosen)";
        if (!sink_ || !sink_->open(failed)) {
            host_.log(transferMessage(msg::kErrorCreatingOutput, {failed}));
            endWith(kResultHexFileError);
            return Outcome::Stop;
        }
        host_.log(transferMessage(msg::kWritingOutput, {sink_->destination()}));
        // File mode counts as programmed from the start; only option O names its OS image, as no
        // terminal reports a model.
        programmed_ = true;
        if (sendOs_) setOsPaths({options_.osImagePath});
        progressTotal_ = measure();  // file mode skips the step that measures
        if (result_ != kResultRunning) return Outcome::Stop;
    } else {
        PortError err = kPortGeneralFailure;
        port_ = openPort_ ? openPort_(err) : nullptr;
        if (!port_) {
            endWith(kResultOpenComError);
            return Outcome::Stop;
        }
        // A refused start rate is retried at 19200; the lowered setting stays in maxBaud_ for
        // later transfers, and a second refusal ends the transfer.
        if (!port_->setRate(StepTable::startRate(maxBaud_))) {
            port_->statusCheck();
            maxBaud_ = kMaxBaud19200;
            table_.setUp(maxBaud_, false);
            if (!port_->setRate(StepTable::startRate(maxBaud_))) {
                rateRefused();
                return Outcome::Stop;
            }
        }
        host_.transferStarted();
    }
    host_.log(transferMessage(msg::kImageNodes, {path, std::to_string(scan_.nodeCount)}));
    if (scan_.endAddress > kImageLimit) {
        host_.log(transferMessage(msg::kApplicationSize,
                                  {format("%04X", unsigned(scan_.endAddress + kCodeBase))}));
        endWith(kResultTooLarge);
        return Outcome::Stop;
    }
    // The size shown is the end address less 0x8000, kept to 16 bits: an end address of 0x9234
    // shows as 1234.
    host_.log(
        transferMessage(msg::kApplicationSize,
                        {format("%04X", unsigned((scan_.endAddress - kCodeBase) % kImageLimit))}));
    host_.log(transferMessage(msg::kProgramming));
    host_.log("");
    host_.log(transferMessage(msg::kPressEscToAbort));
    return Outcome::Success;
}

TransferSession::Outcome TransferSession::updateSystem() {
    // Byte 1 of the version record names the model; a missing or short record leaves letter 0, an
    // unknown model.
    std::uint8_t letter = versionData_ && versionData_->size() > 1 ? (*versionData_)[1] : 0;
    terminalType_ = modelFromLetter(letter);
    terminalVersion_ = 0;
    // Bytes 2, 4 and 5 are read as decimal digits: '3', '1', '2' give version 312. Letter 0xFF or
    // fewer than 6 bytes leave the version at 0.
    if (letter != 0xFF && versionData_ && versionData_->size() >= 6) {
        auto d = [&](std::size_t i) { return int((*versionData_)[i]) - '0'; };
        terminalVersion_ = 100 * d(2) + 10 * d(4) + d(5);
    }
    std::vector<std::string> osPaths;
    // Option O alone, else the model's file name in each directory in order; an unknown model gets
    // no paths.
    if (!options_.osImagePath.empty())
        osPaths.push_back(options_.osImagePath);
    else if (terminalType_ != kModelUnknown)
        for (const std::string& dir : options_.osImageDirs)
            osPaths.push_back(dir + "/" + osImageName(terminalType_));
    setOsPaths(std::move(osPaths));

    if (terminalType_ == kModelUnknown) {
        host_.warning(transferMessage(msg::kUnrecognizedPdt));
        endWith(kResultUserAborted);
        return Outcome::Stop;
    }
    // measure() loads the OS image when sendOs_ is already set, so a missing image, or an empty
    // application part, stops here.
    if (measure() == 0) {
        endWith(kResultProgrammingAborted);
        return Outcome::Stop;
    }
    int diskVersion = loadOsImage() ? osImageVersion(osImage_) : 0;
    // Any override flags replace both decisions: 0x01 sends only the OS, 0x04 only the
    // application.
    if (options_.overrideFlags) {
        sendOs_ = (options_.overrideFlags & kOverrideSendOs) != 0;
        sendApp_ = (options_.overrideFlags & kOverrideSendApp) != 0;
    }
    trace(transferMessage(msg::kTraceVersions,
                          {std::to_string(diskVersion), std::to_string(terminalVersion_)}));
    if (terminalType_ == kModelVK7100) {
        // A VK7100 gets the OS whenever the versions differ, older or newer, and sees no dialog.
        if (diskVersion != terminalVersion_) sendOs_ = true;
        return Outcome::Success;
    }
    // Version 0 (unread, or letter 0xFF) always sends the OS.
    if (terminalVersion_ == 0) {
        sendOs_ = true;
    } else if (sendOs_ || terminalVersion_ < diskVersion) {
        // In batch mode sendOs_ keeps its value, so an older terminal gets the OS only when the
        // override flags asked for it.
        if (!options_.batchMode) {
            timer_.stop();
            switch (host_.chooseDownloadOptions()) {
                case 1:
                    sendOs_ = true;
                    break;
                case 2:
                    sendOs_ = false;
                    break;
                default:
                    endWith(kResultUserAborted);
                    return Outcome::Stop;
            }
        }
        if (port_) port_->purgeInput();
        if (!options_.batchMode) {
            timeoutMs_ = kDialogTimeoutMs;
            startReplyTimer();
        }
    }
    return Outcome::Success;
}

// ---------------------------------------------------------------------------
// Image parts

void TransferSession::setOsPaths(std::vector<std::string> paths) {
    osPaths_ = std::move(paths);
    // Until a load succeeds osPath_ is the first place, so error messages name it; empty when
    // there are none.
    osPath_ = osPaths_.empty() ? std::string() : osPaths_.front();
}

// The first place that holds the OS image is the one used.
bool TransferSession::loadOsImage() {
    // Loaded at most once per transfer; initState clears osLoaded_.
    if (osLoaded_) return true;
    bool loaded = false;
    for (const std::string& path : osPaths_) {
        if (loadFile_ && loadFile_(path, osImage_)) {
            osPath_ = path;
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        osImage_.clear();
        return false;
    }
    // A found image that fails its check is not used, and the remaining places are not tried.
    if (auto problem = checkImage(osImage_)) {
        host_.log(describeImageProblem(*problem, osPath_));
        osImage_.clear();
        return false;
    }
    osLoaded_ = true;
    return true;
}

std::uint64_t TransferSession::measure() {
    std::uint64_t total = 0;
    if (sendOs_) {
        if (!loadOsImage()) {
            // Every place looked in is named, so the user knows where to put the file.
            std::string places;
            // Joined with " or ", e.g. "dirA/opsys61.bhb or dirB/opsys61.bhb".
            for (const std::string& path : osPaths_)
                places += (places.empty() ? "" : " or ") + path;
            host_.log(transferMessage(msg::kErrorOpeningFile, {places}));
            return 0;
        }
        if (osImage_.empty()) return 0;
        total += osImage_.size();
    }
    if (sendApp_) {
        // Application and font lengths together; an image with neither makes the whole measure 0.
        std::size_t app = scan_.appPartLength + scan_.fontLength;
        if (app == 0) return 0;
        total += app;
    }
    // E.g. a 40000-byte OS image and 12000 bytes of application and font give 52000, the total the
    // progress bar divides by.
    return total;
}

std::optional<std::string> TransferSession::nextPartLine(Part part) {
    // Switching parts closes the previous source and opens one on a slice of the loaded bytes: the
    // whole OS image, the application part from 0, or the font part from its offset.
    if (part_ != part) {
        closePart();
        std::string path = part == Part::Os ? osPath_ : options_.image.full();
        const std::string& bytes = part == Part::Os ? osImage_ : appImage_;
        if ((part == Part::Os && !loadOsImage()) || bytes.empty()) {
            host_.log(transferMessage(msg::kErrorOpeningFile, {path}));
            return std::nullopt;  // the part counts as empty
        }
        host_.log(transferMessage(msg::kTransmittingFile, {path}));
        if (part == Part::Os)
            source_.open(bytes, 0, bytes.size());
        else if (part == Part::Application)
            source_.open(bytes, 0, scan_.appPartLength);
        else
            source_.open(bytes, scan_.fontOffset, scan_.fontLength);
        part_ = part;
        host_.progress(0);
    }
    auto line = source_.nextLine();
    // Every line counts, the first of a part too, so the bar ends at 100%.
    if (line) {
        // One more per line, as in appCount_; 26000 of 52000 shows as 50%.
        progressDone_ += line->size() + 1;
        if (progressTotal_ == 0) {
            host_.warning(transferMessage(msg::kDivideByZero));
        } else {
            int percent = int(progressDone_ * 100 / progressTotal_);
            // Each percentage is reported once, and values above 100 show as 100.
            if (percent != lastPercent_) {
                lastPercent_ = percent;
                host_.progress(percent > 100 ? 100 : percent);
            }
        }
    }
    return line;
}

void TransferSession::closePart() {
    // With nothing open there is no progress call, so only the first of two closes removes the
    // bar.
    if (part_ == Part::None) return;
    source_.close();
    part_ = Part::None;
    host_.progress(-1);
}

}  // namespace tarvo::xfer
