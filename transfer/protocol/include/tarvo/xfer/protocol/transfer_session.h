// TransferSession: walks one download through the StepTable. It does no I/O of
// its own: the port, the reply timer, the clock, the image loader and the
// file-mode record sink are given; the log, the dialogs and the title go to
// its host.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tarvo/xfer/image/image_path.h"
#include "tarvo/xfer/image/image_scan.h"
#include "tarvo/xfer/image/record_sink.h"
#include "tarvo/xfer/image/record_source.h"
#include "tarvo/xfer/protocol/result_code.h"
#include "tarvo/xfer/protocol/session_host.h"
#include "tarvo/xfer/protocol/step_table.h"
#include "tarvo/xfer/serial/serial_port.h"

namespace tarvo::xfer {

/// Override flag bits (settings dialog, options S and $).
inline constexpr int kOverrideSendOs = 0x01;
inline constexpr int kOverrideSendApp = 0x04;

inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr std::uint8_t kBel = 0x07;

inline constexpr int kNakBudget = 10;
/// After this long without a byte from the terminal the log says that nothing
/// answers on the port, and what to check.
inline constexpr int kNoAnswerHintMs = 10000;
/// The reply time-out of a transfer's first steps, before the table sets its own.
inline constexpr int kStartTimeoutMs = 5000;
inline constexpr std::size_t kReceiveBufferSize = 126;
inline constexpr int kNoSlot = 255;
inline constexpr std::size_t kNameBytes = 14;
inline constexpr std::size_t kF6NameChars = 13;

struct TransferOptions {
    ImagePath image;
    std::string osImagePath;  // option O; empty: the program's own OS image
    // Where the OS images "opsys*.bhb" are looked for, in this order.
    std::vector<std::string> osImageDirs;
    int overrideFlags = 0;
    int loadSlot = kNoSlot;  // 0..3 or kNoSlot
    bool showSlotDialog = true;
    int launchSlot = 0;  // 0 none, 1..4
    bool fileMode = false;
    bool batchMode = false;
    int traceLevel = 0;
    int probeLimitSeconds = 0;
    std::string portName;  // as the log names it when no terminal answers there
};

enum class Phase { Idle, Send, Wait, Receive, ProcessReceived };

class TransferSession {
  public:
    using PortOpener = std::function<std::unique_ptr<SerialPort>(PortError&)>;
    using FileLoader = std::function<bool(const std::string& path, std::string& bytes)>;

    TransferSession(SessionHost& host, ReplyTimer& timer, Clock& clock);

    void setPortOpener(PortOpener opener) { openPort_ = std::move(opener); }
    void setFileLoader(FileLoader loader) { loadFile_ = std::move(loader); }
    /// Where file mode writes the records (kept by the caller, who chose the files).
    void setRecordSink(RecordSink* sink) { sink_ = sink; }
    /// The maximum baud setting; lowered by a port that refuses the start rate
    /// and kept for later transfers.
    void setMaxBaud(int maxBaud) { maxBaud_ = maxBaud; }
    int maxBaud() const { return maxBaud_; }

    /// Step 0, send phase, prepare flag set.
    void start(const TransferOptions& options);
    /// One pass of the engine.
    void pass();
    /// The reply timer fired.
    void onTimeout();
    /// Esc or "&Abort": the next check of the result ends the transfer.
    void abort();
    /// Closes port, image part and output files; the session becomes idle.
    /// Answers the result code that ended the transfer.
    int finish();

    bool active() const { return phase_ != Phase::Idle; }
    int result() const { return result_; }
    int currentStep() const { return current_; }
    Phase phase() const { return phase_; }
    /// True when the next pass has work without waiting for the port.
    bool wantsPass() const { return phase_ == Phase::Send || phase_ == Phase::ProcessReceived; }
    SerialPort* port() const { return port_.get(); }
    int terminalType() const { return terminalType_; }
    int terminalVersion() const { return terminalVersion_; }
    bool sendOs() const { return sendOs_; }
    int loadSlot() const { return options_.loadSlot; }
    const StoredNames& storedNames() const { return names_; }
    const ImageScan& scan() const { return scan_; }

    /// The F6 record for a load slot, image file name and font flag.
    static std::string applicationNameRecord(int loadSlot, const std::string& fileName, bool font);
    /// The F9 record for a launch slot 1..4.
    static std::string launchRecord(int launchSlot);
    /// An OS image line as it goes to the terminal: segment records 0..7000
    /// become bank records, type 03 records are dropped (nothing answered).
    static std::optional<std::string> convertOsRecord(const std::string& line);

  private:
    enum class Part { None, Os, Application, Font };
    enum class Outcome { Prepared, Success, Failure, Stop };

    void sendPhase();
    void waitPhase();
    void receivePhase();
    void processReceived();
    std::optional<std::string> prepareStep();
    Outcome runAction(const Step& step, std::string& line);
    Outcome initState();
    Outcome updateSystem();
    void afterAck(bool modelCheck);
    void moveTo(int step);
    void endWith(int code);
    bool writeAnswer(std::uint8_t byte);
    void portFailed();
    // The port failed to write: "Comm port error" in the log, and the transfer ends with 7.
    void endWithPortError();
    // The port refused a line rate: the transfer ends with "Set com state error".
    void rateRefused();
    // Starts the reply timer on timeoutMs_; a timer that will not start is logged.
    void startReplyTimer();
    // The byte of a read, noting that the terminal answered; nothing when no
    // byte waited or the port failed (which ends the transfer).
    std::optional<std::uint8_t> answerByte(ReadResult read);
    void trace(const std::string& line);
    std::uint64_t measure();
    bool loadOsImage();
    void reportSilentPort();
    void setOsPaths(std::vector<std::string> paths);
    std::optional<std::string> nextPartLine(Part part);
    void closePart();

    SessionHost& host_;
    ReplyTimer& timer_;
    Clock& clock_;
    PortOpener openPort_;
    FileLoader loadFile_;
    StepTable table_;
    TransferOptions options_;
    std::unique_ptr<SerialPort> port_;
    RecordSink* sink_ = nullptr;

    int current_ = 0;
    Phase phase_ = Phase::Idle;
    bool prepare_ = true;
    bool hasLine_ = false;
    std::string line_;
    int nakBudget_ = kNakBudget;
    int timeoutMs_ = kStartTimeoutMs;
    int result_ = kResultRunning;
    int maxBaud_ = kMaxBaud38400;
    bool sendOs_ = false;
    bool sendApp_ = true;
    int terminalType_ = kModelUnknown;
    int terminalVersion_ = 0;
    int imageModel_ = kModelUnknown;
    bool launchSent_ = false;
    bool programmed_ = false;         // the erase was acknowledged
    bool resetUnconfirmed_ = false;   // the reset timed out
    std::uint64_t lastAnswerMs_ = 0;  // when the terminal last sent a byte
    bool everAnswered_ = false;       // the terminal sent a byte in this transfer
    bool silenceReported_ = false;    // the log said that nothing answers
    int timeoutsInARow_ = 0;          // reply time-outs since then
    StoredNames names_;
    std::string rx_;
    std::optional<std::vector<std::uint8_t>> versionData_;
    std::string appImage_;
    std::string osImage_;
    std::vector<std::string> osPaths_;  // the places the OS image is looked for
    std::string osPath_;                // the one found, else the first of them
    bool osLoaded_ = false;
    ImageScan scan_;
    std::size_t appCount_ = 0;
    RecordSource source_;
    Part part_ = Part::None;
    std::uint64_t progressTotal_ = 0;
    std::uint64_t progressDone_ = 0;
    int lastPercent_ = -1;
    std::uint64_t probeStartMs_ = 0;
};

}  // namespace tarvo::xfer
