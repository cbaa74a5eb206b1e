// StepTable: the steps of one download and where each answer leads.
#pragma once
#include <array>
#include <string_view>

namespace tarvo::xfer {

enum class StepKind { Action, Command, EraseCommand, OsRecords, ApplicationRecords, FontRecords };

enum class StepAction {
    None,
    InitState,
    SetTimeout,
    SetBaud,
    Receive,
    UpdateSystem,
    InquireApps,
    GetApplicationInfo,
    SetApplicationName,
    GetFilesSize,
    SendFonts,
    EndState,
    EndStateNotProgrammed,
    LaunchApplication,
    Nothing,
};

/// The steps of one download, in the order of the table. A step's successors
/// are other steps of this list; the numbers show in the trace.
namespace steps {
enum StepId : int {
    kInit,           // reads and checks the image, opens the port
    kProbeTimeout,   // short time-out while looking for the terminal
    kProbeRate9600,  // port to 9600, then the probe
    kProbe9600,
    kProbeRate19200,
    kProbe19200,
    kProbeRate38400,
    kProbe38400,
    kCommandTimeout,  // the terminal answered: the time-out for commands
    kProbeBank2,      // bank records: the terminal is ready for commands
    kProbeBank0,      // its ACK leads to the speed command of the maximum baud setting
    kSendRate38400,   // speed command, then the port follows
    kSetRate38400,
    kSendRate19200,
    kSetRate19200,
    kSendRate9600,
    kSetRate9600,
    kSendRateEmulator,  // 19200 for the terminal emulators
    kSetRateEmulator,
    kSpeedBank2,  // bank records again at the new speed
    kSpeedBank0,
    kInquireVersion,  // F3: the system software version
    kReceiveVersion,
    kUpdateSystem,  // decides from the version whether the system goes too
    kInquireApps,   // F8: the names of the stored applications
    kReceiveName1,  // one record per load slot
    kReceiveName2,
    kReceiveName3,
    kReceiveName4,
    kApplicationInfo,  // the slot dialog
    kSetName,          // F6: slot and name of the new application
    kMeasure,          // sizes for the progress bar
    kEraseBank2,
    kEraseBank0,
    kEraseTimeout,  // the erase takes long
    kEraseAll,      // F1 FF: system and application flash
    kEraseApps,     // F1 C0: application flash only
    kRecordTimeout,
    kOsRecords,
    kAppRecords,
    kSendFonts,  // F7: the font part follows
    kFontRecords,
    kReset,  // F2
    kEnd,    // success
    kResetNotProgrammed,
    kEndNotProgrammed,
    kLaunch,  // F9: start an application after the reset
    kLaunchAcked,
    kLaunchNaked,
    kStepCount
};
}  // namespace steps
using steps::StepId;
inline constexpr int kStepCount = steps::kStepCount;

struct Step {
    StepId id = steps::kInit;  // where the row stands in the table
    std::string_view name;
    StepKind kind = StepKind::Action;
    int onAck = 0;  // ACK, or success of an action
    int onNak = 0;  // NAK, another byte, or failure of an action
    int onTimeout = 0;
    int onBel = 0;
    int param = 0;            // time-out in ms or baud rate
    std::string_view record;  // command record, carriage return included
    StepAction action = StepAction::None;
};

/// Maximum baud settings.
enum MaxBaud : int { kMaxBaud38400 = 0, kMaxBaud19200 = 1, kMaxBaud9600 = 2, kMaxBaudEmulator = 3 };

/// True for the steps that send image records (a record without an answer is sent again).
constexpr bool isRecordStep(int step) {
    return step >= steps::kOsRecords && step <= steps::kFontRecords;
}

class StepTable {
  public:
    StepTable();
    /// Sets the probe cycle and the speed command for a maximum baud setting,
    /// and the successor of step 0 for file or port mode.
    void setUp(int maxBaud, bool fileMode);
    const Step& operator[](int step) const { return steps_[std::size_t(step)]; }
    /// The port rate tried first at the start of a transfer.
    static int startRate(int maxBaud);

  private:
    std::array<Step, kStepCount> steps_;
};

}  // namespace tarvo::xfer
