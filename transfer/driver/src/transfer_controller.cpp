// Starting and ending transfers for the headless program and the window.
#include "tarvo/xfer/driver/transfer_controller.h"

#include <unistd.h>

#include "tarvo/xfer/image/image_scan.h"
#include "tarvo/xfer/protocol/result_code.h"
#include "tarvo/xfer/serial/port_list.h"
#include "tarvo/xfer/serial/serial_port.h"
#include "tarvo/common/paths.h"
#include "tarvo/common/process.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/common/transfer_strings.h"

namespace tarvo::xfer {

namespace {
// Time the virtual terminal gets to finish its files after the reset.
constexpr int kVirtualTerminalGraceMs = 2000;
// A virtual terminal that hears nothing for this long ends (a dialog left open
// for half an hour loses its terminal; a forgotten one is gone).
constexpr int kVirtualTerminalIdleLimitSeconds = 1800;

bool readImage(const std::string& path, std::string& bytes) {
    return readWholeFile(path, bytes).ok;
}
}  // namespace

std::string virtualTerminalModel(int imageModel) {
    switch (imageModel) {
        case kModelVK61:
            return "VK61";
        case kModelVK81:
            return "VK81";
        default:
            return "VK7100";
    }
}

ProgramSettings settingsFromCommandLine(const CommandLine& cl,
                                        const std::optional<PortChoice>& remembered,
                                        const std::string& cwd) {
    ProgramSettings s;
    if (!cl.portDevice.empty())
        s.port.device = cl.portDevice;
    else if (cl.port != kPortNotGiven)
        s.port.number = cl.port;
    else if (remembered)
        s.port = *remembered;
    else
        s.portChosen = false;
    if (!cl.imagePath.empty()) {
        if (auto image = splitImagePath(cl.imagePath, cwd)) s.image = *image;
    }
    s.loadSlot = cl.loadSlot;
    s.showSlotDialog = cl.showSlotDialog;
    s.launchSlot = cl.launchSlot;
    s.osImagePath = cl.osImagePath;
    s.overrideFlags = cl.overrideFlags;
    s.maxBaud = cl.maxBaud;
    s.fileMode = cl.fileMode;
    s.traceLevel = cl.traceLevel;
    s.batch = cl.batch;
    s.exitAfterTransfer = cl.compact;
    s.probeLimitSeconds = cl.probeLimitSeconds;
    return s;
}

TransferController::TransferController(SessionHost& host, ReplyTimer& timer, Clock& clock,
                                       LogList& log, ProgramSettings settings)
    : host_(host), log_(log), settings_(std::move(settings)), session_(host, timer, clock) {
    session_.setMaxBaud(settings_.maxBaud);
    // The image was read once to check it before the start: step 0 takes
    // those bytes instead of reading the file again.
    session_.setFileLoader([this](const std::string& path, std::string& bytes) {
        if (!checkedImage_.empty() && path == checkedPath_) {
            bytes = std::move(checkedImage_);
            checkedImage_.clear();
            return true;
        }
        return readImage(path, bytes);
    });
    session_.setPortOpener([this](PortError& err) { return openPort(err); });
    session_.setRecordSink(&recordFiles_);
}

TransferController::~TransferController() {
    if (session_.active()) session_.finish();
    vterm_.stop();
}

bool TransferController::chooseImage(const std::string& path, const std::string& cwd) {
    auto image = splitImagePath(path, cwd);
    if (!image) return false;
    settings_.image = *image;
    return true;
}

int TransferController::pollFd() const {
    SerialPort* port = session_.port();
    return port ? port->pollFd() : -1;
}

StartOutcome TransferController::startTransfer() {
    if (session_.active() || resultDue_) return StartOutcome::AlreadyActive;
    if (settings_.image.empty()) return StartOutcome::NeedImage;
    if (settings_.batch && !settings_.fileMode && !settings_.portChosen) {
        // Probing a port nobody chose could talk to some other device.
        log_.add(transferMessage(msg::kNoPortChosen));
        resultDue_ = true;
        startResult_ = kResultOpenComError;
        return StartOutcome::Failed;
    }
    const std::string path = settings_.image.full();
    std::string bytes;
    if (!readImage(path, bytes) || bytes.empty()) {
        log_.add(transferMessage(msg::kErrorOpeningFile, {path}));
        if (!settings_.batch) return StartOutcome::NeedImage;
        resultDue_ = true;
        startResult_ = kResultHexFileError;
        return StartOutcome::Failed;
    }
    imageModel_ = imageModel(bytes);
    checkedPath_ = path;
    checkedImage_ = std::move(bytes);

    TransferOptions opts;
    opts.image = settings_.image;
    opts.osImagePath = settings_.osImagePath;
    // The operating-system images of real terminals do not fit the virtual one;
    // it has a synthetic image of its own.
    if (opts.osImagePath.empty() && settings_.port.device == kVirtualPortName)
        opts.osImagePath = findDataFile(kVirtualTerminalOsImage);
    // Where the tool chain keeps its data: the build tree, then an installation's share/tarvo.
    opts.osImageDirs = dataDirs();
    // The log names the output files with the folder they went to.
    recordFiles_.setDir(outputDir_ == "." ? currentDir() : outputDir_);
    opts.overrideFlags = settings_.overrideFlags;
    opts.loadSlot = settings_.loadSlot;
    opts.showSlotDialog = settings_.showSlotDialog;
    opts.launchSlot = settings_.launchSlot;
    opts.fileMode = settings_.fileMode;
    opts.batchMode = settings_.batch;
    opts.traceLevel = settings_.traceLevel;
    opts.probeLimitSeconds = settings_.probeLimitSeconds;
    opts.portName = portName();
    session_.start(opts);
    return StartOutcome::Started;
}

bool TransferController::abort() {
    if (!beyondStart()) return false;
    session_.abort();
    return true;
}

TransferEnding TransferController::endTransfer() {
    TransferEnding ending;
    if (resultDue_) {
        ending.result = startResult_;
        resultDue_ = false;
        startResult_ = kResultRunning;
    } else {
        ending.result = session_.finish();
    }
    // After the reset the terminal ends by itself once its files are written;
    // after a failure there is nothing to wait for.
    vterm_.stop(ending.result == kResultSuccess ? kVirtualTerminalGraceMs : 0);
    log_.add(resultMessage(ending.result));
    if (settings_.batch) {
        ending.exitProgram = true;
        ending.exitCode = ending.result == kResultSuccess ? 0 : ending.result;
    } else if (settings_.exitAfterTransfer && ending.result == kResultSuccess) {
        // After a failure the window stays open on its log until the user closes it.
        ending.exitProgram = true;
        ending.exitCode = 0;
    }
    return ending;
}

std::string TransferController::portName() const {
    if (!settings_.port.device.empty()) return settings_.port.device;
    return portDevice(settings_.port.number, listPorts());
}

bool TransferController::portExists() const {
    if (settings_.port.device == kVirtualPortName) return true;
    return serialDeviceExists(portName());
}

std::unique_ptr<SerialPort> TransferController::openPort(PortError& err) {
    // Every transfer names its port in the log, so a wrong one is seen at once.
    std::string device;
    if (settings_.port.device == kVirtualPortName) {
        device = startVirtualTerminal();
        if (device.empty()) {
            err = kPortGeneralFailure;
            return nullptr;
        }
        host_.log(transferMessage(msg::kPortVirtual, {kVirtualTerminalProgram, device}));
    } else {
        device = portName();
        host_.log(transferMessage(msg::kPort, {device}));
        if (!serialDeviceExists(device)) {
            host_.log(transferMessage(msg::kPortMissing, {device}));
            err = kPortGeneralFailure;
            return nullptr;
        }
    }
    auto port = openSerialPort(device, err);
    if (port) portConfirmed_ = true;
    if (err == kPortBusy) host_.log(transferMessage(msg::kPortBusy, {device}));
    return port;
}

std::string TransferController::startVirtualTerminal() {
    // A new terminal for every transfer: the one before ended at its reset.
    vterm_.stop();
    std::string program = findProgram(kVirtualTerminalProgram);
    if (program.empty()) {
        host_.log(transferMessage(msg::kProgramNotFound, {kVirtualTerminalProgram}));
        return {};
    }
    std::string why;
    // It ends with this program, and on its own after a long silence.
    std::string device = vterm_.start(
        program,
        {"--model", virtualTerminalModel(imageModel_), "--parent", std::to_string(::getpid()),
         "--idle-limit", std::to_string(kVirtualTerminalIdleLimitSeconds)},
        why);
    if (device.empty()) host_.log(why);
    return device;
}

}  // namespace tarvo::xfer
