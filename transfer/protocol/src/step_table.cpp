// The rows of the download's step table and its maximum-baud variants.
#include "tarvo/xfer/protocol/step_table.h"

namespace tarvo::xfer {

namespace {
constexpr std::string_view kProbeRecord = "/.\rj";
constexpr std::string_view kBank2Record = ":020000FF0002FD\r";
constexpr std::string_view kBank0Record = ":020000FF0000FF\r";
constexpr std::string_view kResetRecord = ":000000F20E\r";

// Reply time-outs the table sets: looking for the terminal, its commands, the
// answers it sends in records, and the erase of its flash.
constexpr int kProbeReplyMs = 500;
constexpr int kCommandReplyMs = 3000;
constexpr int kRecordReplyMs = 20000;
constexpr int kEraseReplyMs = 20000;

// What every row has: where it stands, the name the trace shows, and where an
// ACK, a NAK and a time-out lead.
Step row(StepId id, std::string_view name, StepKind kind, int ack, int nak, int timeout) {
    Step s;
    s.id = id;
    s.name = name;
    s.kind = kind;
    s.onAck = ack;
    s.onNak = nak;
    s.onTimeout = timeout;
    return s;
}

Step action(StepId id, std::string_view name, StepAction a, int ack, int nak, int timeout,
            int param = 0) {
    Step s = row(id, name, StepKind::Action, ack, nak, timeout);
    s.action = a;
    s.param = param;
    return s;
}

Step command(StepId id, std::string_view name, std::string_view record, int ack, int nak,
             int timeout, StepKind kind = StepKind::Command) {
    Step s = row(id, name, kind, ack, nak, timeout);
    s.record = record;
    return s;
}
}  // namespace

StepTable::StepTable() {
    using A = StepAction;
    using namespace steps;
    // One row per step, in the order of StepId: the row's own id, the name the
    // trace shows, then where an ACK, a NAK and a time-out lead.
    steps_ = {{
        action(kInit, "InitState", A::InitState, kProbeTimeout, kProbeTimeout, kProbeTimeout),
        action(kProbeTimeout, "TimeOut=1", A::SetTimeout, kProbeRate9600, kProbeRate9600,
               kProbeRate9600, kProbeReplyMs),
        action(kProbeRate9600, "SetBaud 96", A::SetBaud, kProbe9600, kProbe9600, kProbe9600, 9600),
        command(kProbe9600, "/.", kProbeRecord, kCommandTimeout, kProbeRate19200, kProbeRate19200),
        action(kProbeRate19200, "SetBaud 19.2", A::SetBaud, kProbe19200, kProbe19200, kProbe19200,
               19200),
        command(kProbe19200, "/.", kProbeRecord, kCommandTimeout, kProbeRate38400, kProbeRate38400),
        action(kProbeRate38400, "SetBaud 38.4", A::SetBaud, kProbe38400, kProbe38400, kProbe38400,
               38400),
        command(kProbe38400, "/.", kProbeRecord, kCommandTimeout, kProbeRate9600, kProbeRate9600),
        action(kCommandTimeout, "TimeOut=3", A::SetTimeout, kProbeBank2, kCommandTimeout, kEnd,
               kCommandReplyMs),
        command(kProbeBank2, "Set Bank2", kBank2Record, kProbeBank0, kProbeBank2, kProbeBank2),
        command(kProbeBank0, "Set Bank0", kBank0Record, kSendRate38400, kProbeBank0, kEnd),
        command(kSendRate38400, "Send 38.4kbaud", ":010000F40506\r", kSetRate38400, kSendRate38400,
                kSendRate38400),
        action(kSetRate38400, "SetBaud 38.4", A::SetBaud, kSpeedBank2, kEnd, kEnd, 38400),
        command(kSendRate19200, "Send 19.2kbaud", ":010000F40B00\r", kSetRate19200, kSendRate19200,
                kSendRate19200),
        action(kSetRate19200, "SetBaud 19.2", A::SetBaud, kSpeedBank2, kEnd, kEnd, 19200),
        command(kSendRate9600, "Send 9.6kbaud", ":010000F417F4\r", kSetRate9600, kSendRate9600,
                kSendRate9600),
        action(kSetRate9600, "SetBaud 9.6", A::SetBaud, kSpeedBank2, kEnd, kEnd, 9600),
        command(kSendRateEmulator, "Send 19.2 (emu)", ":010000F40CFF\r", kSetRateEmulator,
                kSendRateEmulator, kSendRate19200),
        action(kSetRateEmulator, "SetBaud 19.2", A::SetBaud, kSpeedBank2, kEnd, kEnd, 19200),
        command(kSpeedBank2, "Set Bank2", kBank2Record, kSpeedBank0, kSpeedBank2, kProbeBank2),
        command(kSpeedBank0, "Set Bank0", kBank0Record, kInquireVersion, kSpeedBank0, kEnd),
        command(kInquireVersion, "Inquire SS ver", ":010000F3010B\r", kReceiveVersion,
                kInquireVersion, kEnd),
        action(kReceiveVersion, "RX Mode", A::Receive, kUpdateSystem, kReceiveVersion, kEnd,
               kRecordReplyMs),
        action(kUpdateSystem, "Update sys?", A::UpdateSystem, kInquireApps, kUpdateSystem, kEnd),
        action(kInquireApps, "Inquire Apps", A::InquireApps, kReceiveName1, kInquireApps, kEnd),
        action(kReceiveName1, "Get App 1", A::Receive, kReceiveName2, kReceiveName1, kEnd,
               kRecordReplyMs),
        action(kReceiveName2, "Get App 2", A::Receive, kReceiveName3, kReceiveName2, kEnd,
               kRecordReplyMs),
        action(kReceiveName3, "Get App 3", A::Receive, kReceiveName4, kReceiveName3, kEnd,
               kRecordReplyMs),
        action(kReceiveName4, "Get App 4", A::Receive, kApplicationInfo, kReceiveName4, kEnd,
               kRecordReplyMs),
        action(kApplicationInfo, "Get Application Info", A::GetApplicationInfo, kSetName,
               kApplicationInfo, kEnd),
        action(kSetName, "Set Application Name", A::SetApplicationName, kMeasure, kSetName, kEnd),
        action(kMeasure, "Get Files size", A::GetFilesSize, kEraseBank2, kResetNotProgrammed, kEnd),
        command(kEraseBank2, "Set Bank2", kBank2Record, kEraseBank0, kEraseBank2, kProbeBank2),
        command(kEraseBank0, "Set Bank0", kBank0Record, kEraseTimeout, kEraseBank0, kEnd),
        action(kEraseTimeout, "TimeOut=20", A::SetTimeout, kEraseAll, kEraseAll, kEraseAll,
               kEraseReplyMs),
        command(kEraseAll, "Erasing Flash ROM", ":020000F100FF0E\r", kRecordTimeout, kEraseAll,
                kEraseAll, StepKind::EraseCommand),
        command(kEraseApps, "Erasing application Flash", ":020000F100C04D\r", kRecordTimeout,
                kEraseApps, kEraseApps, StepKind::EraseCommand),
        action(kRecordTimeout, "TimeOut=3", A::SetTimeout, kOsRecords, kOsRecords, kOsRecords,
               kCommandReplyMs),
        command(kOsRecords, "1", {}, kOsRecords, kOsRecords, kOsRecords, StepKind::OsRecords),
        command(kAppRecords, "3", {}, kAppRecords, kAppRecords, kAppRecords,
                StepKind::ApplicationRecords),
        // A time-out while F7 is answered sends F7 again (it must not end the transfer).
        action(kSendFonts, "Send Fonts?", A::SendFonts, kFontRecords, kSendFonts, kSendFonts),
        command(kFontRecords, "5", {}, kFontRecords, kFontRecords, kFontRecords,
                StepKind::FontRecords),
        command(kReset, "Reset", kResetRecord, kEnd, kReset, kEnd),
        action(kEnd, "EndState", A::EndState, kInit, kEnd, kEnd),
        command(kResetNotProgrammed, "Reset (a)", kResetRecord, kEndNotProgrammed,
                kResetNotProgrammed, kEnd),
        action(kEndNotProgrammed, "EndState (a)", A::EndStateNotProgrammed, kInit, kEnd, kEnd),
        // A launch record without an answer goes on like one refused: to the
        // fonts, which would be skipped on the way straight to the reset.
        action(kLaunch, "Launch Application", A::LaunchApplication, kLaunchAcked, kLaunchNaked,
               kLaunchNaked),
        action(kLaunchAcked, "AckLaunch Application", A::Nothing, kSendFonts, kSendFonts,
               kSendFonts),
        action(kLaunchNaked, "NackLaunch Application", A::Nothing, kSendFonts, kSendFonts,
               kSendFonts),
    }};
    // A BEL while looking for the terminal counts as no answer; after the
    // launch record it goes to the reset; elsewhere it ends the transfer.
    for (Step& s : steps_)
        s.onBel = s.id <= kProbe38400 ? s.onTimeout : (s.id >= kLaunch ? kReset : kInit);
    setUp(kMaxBaud38400, false);
}

void StepTable::setUp(int maxBaud, bool fileMode) {
    using namespace steps;
    // A probe that gets no answer goes on to the next rate, up to the maximum
    // setting, and then starts over at the lowest.
    auto fail = [this](StepId step, StepId to) {
        steps_[step].onNak = to;
        steps_[step].onTimeout = to;
        steps_[step].onBel = to;
    };
    switch (maxBaud) {
        case kMaxBaud9600:
            fail(kProbe9600, kProbeRate9600);
            steps_[kProbeBank0].onAck = kSendRate9600;
            break;
        case kMaxBaud19200:
        case kMaxBaudEmulator:
            fail(kProbe9600, kProbeRate19200);
            fail(kProbe19200, kProbeRate9600);
            steps_[kProbeBank0].onAck =
                maxBaud == kMaxBaud19200 ? kSendRate19200 : kSendRateEmulator;
            break;
        default:
            fail(kProbe9600, kProbeRate19200);
            fail(kProbe19200, kProbeRate38400);
            fail(kProbe38400, kProbeRate9600);
            steps_[kProbeBank0].onAck = kSendRate38400;
            break;
    }
    StepId first = fileMode ? kOsRecords : kProbeTimeout;
    Step& init = steps_[kInit];
    init.onAck = init.onNak = init.onTimeout = init.onBel = first;
}

int StepTable::startRate(int maxBaud) {
    switch (maxBaud) {
        case kMaxBaud9600:
            return 9600;
        case kMaxBaud19200:
        case kMaxBaudEmulator:
            return 19200;
        default:
            return 38400;
    }
}

}  // namespace tarvo::xfer
