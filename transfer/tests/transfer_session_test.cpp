// Tests of the download engine, driven through a fake port, timer and clock.
#include "tarvo/xfer/protocol/transfer_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "fake_terminal.h"
#include "tarvo/xfer/image/file_writer.h"
#include "tarvo/xfer/protocol/result_code.h"
#include "tarvo/testing/temp_folder.h"
#include "test_images.h"

namespace tarvo::xfer {
namespace {

using namespace testing;

// The exact lines the engine is expected to send, carriage return included. They are compared
// whole against term.lines, so any byte of difference fails the match.
constexpr const char* kProbe = "/.\rj";
constexpr const char* kBank2 = ":020000FF0002FD\r";
constexpr const char* kBank0 = ":020000FF0000FF\r";
constexpr const char* kF3 = ":010000F3010B\r";
constexpr const char* kF8 = ":000000F808\r";
constexpr const char* kF7 = ":000000F709\r";
constexpr const char* kF2 = ":000000F20E\r";
constexpr const char* kEraseAll = ":020000F100FF0E\r";
constexpr const char* kEraseApps = ":020000F100C04D\r";

// Record lines of an image part, carriage return kept, as the engine sends them.
std::vector<std::string> recordsOf(const std::string& text, std::size_t from, std::size_t length) {
    // getline splits only at '\n', so each line keeps its '\r' from the CR LF end, as the engine
    // sends it. substr clamps an overlong length, which is why callers pass 10000 for the whole
    // image.
    std::vector<std::string> out;
    std::istringstream in(text.substr(from, length));
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

bool startsWith(const std::string& s, const char* p) {
    // rfind from position 0 matches only at the start, so this is a prefix test.
    return s.rfind(p, 0) == 0;
}

class SessionTest : public ::testing::Test {
  protected:
    // A path missing from files makes the loader answer false. With portFails set, the opener
    // reports kPortGeneralFailure and gives no port. The default is a VK61 ('C') terminal at
    // version 120 with a VK61 image.
    void SetUp() override {
        session.setFileLoader([this](const std::string& path, std::string& bytes) {
            auto it = files.find(path);
            if (it == files.end()) return false;
            bytes = it->second;
            return true;
        });
        session.setPortOpener([this](PortError& e) -> std::unique_ptr<SerialPort> {
            if (portFails) {
                e = kPortGeneralFailure;
                return nullptr;
            }
            e = kPortOk;
            return std::make_unique<FakePort>(term);
        });
        opts.image = {"/img", "app.hex"};
        opts.osImageDirs = {"/prog"};
        opts.loadSlot = 1;
        opts.showSlotDialog = false;
        useTerminal('C', "120", makeImageOf("VK61"));
    }

    // All three OS images carry the terminal's own version, so by default no OS is due. Tests that
    // want one overwrite a single file with another version.
    void useTerminal(char letter, const std::string& version, const std::string& image) {
        term.typeLetter = letter;
        term.version = version;
        files["/img/app.hex"] = image;
        files["/prog/opsys.bhb"] = makeOsImage(std::stoi(version), 'T');
        files["/prog/opsys61.bhb"] = makeOsImage(std::stoi(version), 'C');
        files["/prog/opsys81.bhb"] = makeOsImage(std::stoi(version), 'X');
    }

    // Runs the transfer to its end; the reply timer fires whenever the engine
    // waits and the terminal has nothing more to say.
    int run(int maxPasses = 200000) {
        // The reply timer is fired by hand only when the engine was waiting both before and after
        // a pass, the terminal has nothing queued, and the timer runs. The clock is moved on by
        // the timer's last interval so that time limits see the wait.
        session.start(opts);
        for (int i = 0; i < maxPasses; ++i) {
            // The timer fires only after a pass found nothing to read.
            bool wasWaiting = session.phase() == Phase::Wait || session.phase() == Phase::Receive;
            session.pass();
            if (session.result() != kResultRunning) return session.finish();
            bool waiting = session.phase() == Phase::Wait || session.phase() == Phase::Receive;
            if (wasWaiting && waiting && term.outgoing.empty() && timer.running) {
                clock.now += std::uint64_t(timer.lastMs);
                ++timeouts;
                session.onTimeout();
            }
        }
        // Reaching maxPasses counts as a hang: the test fails and -1 is returned.
        ADD_FAILURE() << "transfer did not end, step " << session.currentStep();
        return -1;
    }

    // Commands are the probe and every record of type 0xF1 or above. dataLines is the complement,
    // so together the two cover every sent line.
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const auto& l : term.lines)
            if (l == kProbe || parseHexRecord(l)->type >= 0xF1) out.push_back(l);
        return out;
    }
    std::vector<std::string> dataLines() const {
        std::vector<std::string> out;
        for (const auto& l : term.lines)
            if (l != kProbe && parseHexRecord(l)->type < 0xF1) out.push_back(l);
        return out;
    }
    int countLine(const std::string& line) const {
        return int(std::count(term.lines.begin(), term.lines.end(), line));
    }
    // An absent line yields term.lines.size(), so an order check against a missing line compares
    // against the end.
    std::size_t indexOf(const std::string& line) const {
        return std::size_t(std::find(term.lines.begin(), term.lines.end(), line) -
                           term.lines.begin());
    }

    RecordingHost host;
    FakeTimer timer;
    FakeClock clock;
    TerminalState term;
    // Declared after host, timer and clock so that those members are constructed before the
    // session is given them.
    TransferSession session{host, timer, clock};
    std::map<std::string, std::string> files;
    TransferOptions opts;
    bool portFails = false;
    int timeouts = 0;
};

TEST_F(SessionTest, CompleteDownloadToVK61InTableOrder) {
    term.listenRate = 9600;
    std::string image = files["/img/app.hex"];
    ASSERT_EQ(run(), kResultSuccess);
    std::vector<std::string> want = {kProbe,
                                     kBank2,
                                     kBank0,
                                     ":010000F40506\r",
                                     kBank2,
                                     kBank0,
                                     kF3,
                                     kF8,
                                     TransferSession::applicationNameRecord(1, "app.hex", false),
                                     kBank2,
                                     kBank0,
                                     kEraseApps,
                                     kF2};
    EXPECT_EQ(commands(), want);
    // The header records go out as well: the data lines equal every line of the image file, in
    // order.
    EXPECT_EQ(dataLines(), recordsOf(image, 0, image.size())) << "every image line, unchanged";
    EXPECT_EQ(term.rate, 38400) << "the agreed rate after F4 05";
    EXPECT_EQ(host.title, "Qor TarvoXfer Programmer [app.hex]");
    EXPECT_EQ(session.storedNames()[0], "alpha");
    EXPECT_EQ(session.storedNames()[3], "delta");
    EXPECT_EQ(host.lastProgress, 100) << "progress ends full once every record went out";
    EXPECT_TRUE(host.logged("Erasing application Flash"));
    EXPECT_TRUE(host.logged("/img/app.hex, 3 Nodes."));
}

// Even with a launch slot and a font in the image, the VK7100 path sends none of F8, F6, F9 or F7,
// and one F2.
TEST_F(SessionTest, VK7100PathHasNoNamesLaunchOrFonts) {
    useTerminal('T', "105", makeImageOf("VK7100", /*font=*/true));
    opts.launchSlot = 2;
    ASSERT_EQ(run(), kResultSuccess);
    for (const auto& c : commands()) {
        auto type = parseHexRecord(c) ? parseHexRecord(c)->type : 0;
        EXPECT_TRUE(type != 0xF8 && type != 0xF6 && type != 0xF9 && type != 0xF7) << c;
    }
    EXPECT_EQ(countLine(kF2), 1);
}

TEST_F(SessionTest, LaunchAndFontsEachRunOnceInOrder) {
    std::string image = makeImageOf("VK81", /*font=*/true, 3);
    useTerminal('X', "120", image);
    opts.launchSlot = 3;
    ASSERT_EQ(run(), kResultSuccess);
    ImageScan scan = scanImage(image);
    auto appRecords = recordsOf(image, 0, scan.appPartLength);
    auto fontRecords = recordsOf(image, scan.fontOffset, scan.fontLength);
    std::string f9 = TransferSession::launchRecord(3);
    EXPECT_EQ(f9, ":010000F90303\r");
    EXPECT_EQ(countLine(f9), 1);
    EXPECT_EQ(countLine(kF7), 1);
    EXPECT_EQ(countLine(kF2), 1);
    // The order checked is last application record, then F9, then F7, then the font records, then
    // F2. indexOf finds first occurrences, so each line must be sent only once, as the counts
    // above assert.
    EXPECT_LT(indexOf(appRecords.back()), indexOf(f9));
    EXPECT_LT(indexOf(f9), indexOf(kF7));
    EXPECT_EQ(indexOf(kF7) + 1, indexOf(fontRecords.front())) << "the font part follows F7";
    EXPECT_LT(indexOf(fontRecords.back()), indexOf(kF2));
    for (const auto& l : term.lines)
        EXPECT_EQ(l.find("4F515F52"), std::string::npos) << "marker sent";
}

struct NakCase {
    int naks;
    int want;
};

TEST_F(SessionTest, NakBudgetPerRecord) {
    // The budget is ten sends per record. Nine NAKs and then an answer mean 10 sends and success.
    // Ten NAKs also mean 10 sends and kResultTooManyNaks, since min(naks + 1, 10) caps the count.
    for (NakCase c : {NakCase{9, kResultSuccess}, NakCase{10, kResultTooManyNaks}}) {
        SCOPED_TRACE(c.naks);
        term = TerminalState{};
        term.typeLetter = 'C';
        // Index 4 skips the image's four header lines and takes the first data record.
        const std::string target = recordsOf(files["/img/app.hex"], 0, 10000)[4];
        // A fault answer of nullopt lets the terminal answer normally, an empty string makes it
        // stay silent, and any other string is sent back as is.
        term.fault = [&](const std::string& line, int repeat) -> std::optional<std::string> {
            if (line == target && repeat < c.naks) return std::string("\x15");
            return std::nullopt;
        };
        EXPECT_EQ(run(), c.want);
        EXPECT_EQ(countLine(target), std::min(c.naks + 1, 10));
    }
}

// Two records taking nine NAKs each still succeed, because the count starts afresh for each
// record.
TEST_F(SessionTest, NineNaksOnTwoRecordsEachGetAFreshBudget) {
    auto records = recordsOf(files["/img/app.hex"], 0, 10000);
    term.fault = [&](const std::string& line, int repeat) -> std::optional<std::string> {
        if ((line == records[3] || line == records[4]) && repeat < 9) return std::string("\x15");
        return std::nullopt;
    };
    EXPECT_EQ(run(), kResultSuccess);
}

// Two silent answers mean two time-outs, and each one resends the same record, giving three sends
// in all.
TEST_F(SessionTest, TimeOutDuringARecordResendsThatRecord) {
    const std::string target = recordsOf(files["/img/app.hex"], 0, 10000)[5];
    term.fault = [&](const std::string& line, int repeat) -> std::optional<std::string> {
        if (line == target && repeat < 2) return std::string();  // silence
        return std::nullopt;
    };
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_EQ(countLine(target), 3);
    auto data = dataLines();
    EXPECT_EQ(std::count(data.begin(), data.end(), target), 3);
}

// An answer byte the engine does not take as a reply costs one extra send; the record is not
// treated as acknowledged.
TEST_F(SessionTest, GarbledAnswerToARecordRepeatsTheRecord) {
    const std::string target = recordsOf(files["/img/app.hex"], 0, 10000)[4];
    term.fault = [&](const std::string& line, int repeat) -> std::optional<std::string> {
        if (line == target && repeat == 0) return std::string("\x42");
        return std::nullopt;
    };
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_EQ(countLine(target), 2) << "the record is not skipped";
}

TEST_F(SessionTest, BelEndsWithThree) {
    term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
        if (line == kF3) return std::string("\x07");
        return std::nullopt;
    };
    EXPECT_EQ(run(), kResultBelReceived);
}

struct ModelCase {
    char letter;
    const char* imageModel;
    int want;
};

// A terminal letter that does not match the image model ends with the code for the terminal's
// model. Neither erase command nor any data record has been sent by then.
TEST_F(SessionTest, ModelMismatchIsRefusedBeforeTheErase) {
    const ModelCase cases[] = {
        {'T', "VK61", kResultWrongModelVK7100},
        {'X', "VK61", kResultWrongModelVK81},
        {'C', "VK81", kResultWrongModelVK61},
        {'C', "VK7100", kResultWrongModelVK61},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        term = TerminalState{};
        useTerminal(c.letter, "120", makeImageOf(c.imageModel));
        EXPECT_EQ(run(), c.want);
        EXPECT_EQ(countLine(kEraseAll) + countLine(kEraseApps), 0);
        EXPECT_TRUE(dataLines().empty());
    }
}

// A type byte of 0xFF sends the OS without asking. The whole flash is erased once and the
// application-only erase is never sent.
TEST_F(SessionTest, VersionZeroSendsTheOsWithoutAskingAndConvertsItsRecords) {
    useTerminal('X', "120", makeImageOf("VK81"));
    term.typeLetter = char(0xFF);
    ASSERT_EQ(run(), kResultSuccess);
    EXPECT_EQ(host.optionDialogs, 0);
    EXPECT_EQ(countLine(kEraseAll), 1);
    EXPECT_EQ(countLine(kEraseApps), 0);
    // Segment records went out as bank records; the type 03 record was not sent.
    EXPECT_EQ(countLine(":020000FF0000FF\r"), 4)
        << "two bank-0 commands per group plus the OS record";
    EXPECT_EQ(countLine(":020000FF0001FE\r"), 1);
    // The application's own segment record goes out unchanged; the OS ones do not.
    const std::string firstAppData = recordsOf(files["/img/app.hex"], 0, 1000)[4];
    ASSERT_TRUE(startsWith(firstAppData, ":0A800000"));
    // The four lines before the first data record are the image's own header lines. Everything
    // before them belongs to the OS part.
    std::size_t appStart = indexOf(firstAppData) - 4;  // the image's own four header lines
    for (std::size_t i = 0; i < appStart && i < term.lines.size(); ++i) {
        EXPECT_FALSE(startsWith(term.lines[i], ":04000003")) << "type 03 sent";
        EXPECT_FALSE(startsWith(term.lines[i], ":02000002")) << "unconverted: " << term.lines[i];
    }
    EXPECT_LT(indexOf(":020000FF0001FE\r"), appStart) << "OS before application";
}

TEST_F(SessionTest, OsRecordConversion) {
    // Only segments 0000 to 7000 that are whole multiples of 1000 hex become bank records, with
    // bank = segment / 1000. 8000, 1200 and data records pass unchanged, while the type 03 record
    // yields nullopt and is not sent.
    EXPECT_EQ(TransferSession::convertOsRecord(":020000020000FC\r"), ":020000FF0000FF\r");
    EXPECT_EQ(TransferSession::convertOsRecord(":020000021000EC\r"), ":020000FF0001FE\r");
    EXPECT_EQ(TransferSession::convertOsRecord(":0200000270008C\r"), ":020000FF0007F8\r");
    EXPECT_EQ(TransferSession::convertOsRecord(":0400000300001000E9\r"), std::nullopt);
    EXPECT_EQ(TransferSession::convertOsRecord(":0200000280007C\r"), ":0200000280007C\r")
        << "segments above 7000 are not bank numbers";
    EXPECT_EQ(TransferSession::convertOsRecord(":020000021200EA\r"), ":020000021200EA\r");
    EXPECT_EQ(TransferSession::convertOsRecord(":02800000AABBCF\r"), ":02800000AABBCF\r");
}

TEST_F(SessionTest, LowerTerminalVersionAsksAndHonoursTheAnswer) {
    // The terminal has version 110 and the disk OS 130, so one question is asked each run. Answer
    // 1 sends the OS (whole erase), 2 keeps the old OS and still succeeds, and 0 aborts.
    useTerminal('C', "110", makeImageOf("VK61"));
    files["/prog/opsys61.bhb"] = makeOsImage(130, 'C');
    struct Case {
        int answer;
        int want;
        bool os;
    };
    for (Case c : {Case{1, kResultSuccess, true}, Case{2, kResultSuccess, false},
                   Case{0, kResultUserAborted, false}}) {
        SCOPED_TRACE(c.answer);
        term.lines.clear();
        host.optionDialogs = 0;
        host.optionsAnswer = c.answer;
        EXPECT_EQ(run(), c.want);
        EXPECT_EQ(host.optionDialogs, 1);
        EXPECT_EQ(countLine(kEraseAll), c.os ? 1 : 0);
    }
}

// Covers a second start on the same session after a run that sent the OS.
TEST_F(SessionTest, OsDecisionDoesNotCarryOverToTheNextTransfer) {
    // A VK7100 whose version differs gets the OS; the same session then talks
    // to a VK7100 whose version matches: no OS, no whole-flash erase.
    useTerminal('T', "100", makeImageOf("VK7100"));
    files["/prog/opsys.bhb"] = makeOsImage(101, 'T');
    ASSERT_EQ(run(), kResultSuccess);
    EXPECT_EQ(countLine(kEraseAll), 1);
    term.lines.clear();
    term.version = "101";
    ASSERT_EQ(run(), kResultSuccess);
    EXPECT_EQ(countLine(kEraseAll), 0);
    EXPECT_EQ(countLine(kEraseApps), 1);
}

TEST_F(SessionTest, ProbeTimeLimitEndsWithSixteen) {
    // With a two-second probe limit and no answer, more than two probes go out before
    // kResultTimeOutExceeded.
    term.listenRate = 0;  // never answers the probe
    opts.probeLimitSeconds = 2;
    EXPECT_EQ(run(), kResultTimeOutExceeded);
    EXPECT_GT(countLine(kProbe), 2);
}

// The first download on a new machine often probes the wrong port: after ten
// seconds without an answer the log says so, once, naming the port, and the
// window goes on probing until the user aborts.
TEST_F(SessionTest, SilentPortIsReportedOnceAndProbingGoesOn) {
    term.listenRate = 0;  // never answers the probe
    opts.portName = "/dev/ttyS0";
    const std::string hint = transferMessage(msg::kNoTerminalAnswers, {"/dev/ttyS0"});
    EXPECT_NE(hint.find("/dev/ttyS0"), std::string::npos);
    // A hand-driven loop over 60 simulated seconds. The hint must not appear before
    // kNoAnswerHintMs, must appear exactly once, and the result stays kResultRunning throughout.
    session.start(opts);
    const std::uint64_t began = clock.now;
    bool hintedEarly = false;
    for (int i = 0; i < 200000 && clock.now < began + 60000; ++i) {
        session.pass();
        ASSERT_EQ(session.result(), kResultRunning);
        if (clock.now - began < std::uint64_t(kNoAnswerHintMs))
            hintedEarly = hintedEarly || host.logged(hint);
        if (session.phase() == Phase::Wait && term.outgoing.empty() && timer.running) {
            clock.now += std::uint64_t(timer.lastMs);
            session.onTimeout();
        }
    }
    EXPECT_FALSE(hintedEarly);
    EXPECT_EQ(std::count(host.logs.begin(), host.logs.end(), hint), 1);
    EXPECT_GT(countLine(kProbe), 10) << "still probing after a minute";
    session.abort();
    session.pass();
    EXPECT_EQ(session.finish(), kResultUserAborted);

    // A terminal that answered once is not reported when it later goes quiet.
    host = RecordingHost{};
    term = TerminalState{};
    useTerminal('C', "120", makeImageOf("VK61"));
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_FALSE(host.logged(hint));
}

struct ProbeCase {
    int maxBaud;
    std::vector<int> rates;  // rates of the first probes
    const char* speedCommand;
};

// The first four probes are met with silence and the fifth is acknowledged. The rates of the first
// four show each setting's cycle: 38400 goes through three rates, 19200 and the emulator setting
// alternate, and 9600 never changes. Each setting sends its own speed command.
TEST_F(SessionTest, ProbeCycleAndSpeedCommandPerMaximumBaud) {
    const ProbeCase cases[] = {
        {kMaxBaud38400, {9600, 19200, 38400, 9600}, ":010000F40506\r"},
        {kMaxBaud19200, {9600, 19200, 9600, 19200}, ":010000F40B00\r"},
        {kMaxBaud9600, {9600, 9600, 9600, 9600}, ":010000F417F4\r"},
        {kMaxBaudEmulator, {9600, 19200, 9600, 19200}, ":010000F40CFF\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxBaud);
        term = TerminalState{};
        session.setMaxBaud(c.maxBaud);
        int probes = 0;
        term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
            if (line != kProbe) return std::nullopt;
            return ++probes <= 4 ? std::string() : std::string("\x06");
        };
        EXPECT_EQ(run(), kResultSuccess);
        std::vector<int> rates;
        for (std::size_t i = 0; i < term.lines.size() && rates.size() < 4; ++i)
            if (term.lines[i] == kProbe) rates.push_back(term.lineRates[i]);
        EXPECT_EQ(rates, c.rates);
        EXPECT_EQ(countLine(c.speedCommand), 1);
    }
}

// F8 is answered with three NAK bytes, an ACK and the first name record, with the other records
// queued in toSend. The NAKs must neither resend F8 nor spoil the names.
TEST_F(SessionTest, NaksWhileTheNamesAreGatheredAreIgnored) {
    term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
        if (line != kF8) return std::nullopt;
        std::string answer = "\x15\x15\x15\x06";
        for (int i = 0; i < 4; ++i)
            term.toSend.push_back(nameRecord(i, term.names[std::size_t(i)]));
        answer += term.toSend.front();
        return answer;
    };
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_EQ(countLine(kF8), 1);
    EXPECT_EQ(session.storedNames()[1], "beta");
}

// A NAK to the launch record is passed over: F9 is not resent, and F7 follows.
TEST_F(SessionTest, NakToLaunchGoesOnWithoutChargingTheBudget) {
    useTerminal('X', "120", makeImageOf("VK81", true));
    opts.launchSlot = 1;
    std::string f9 = TransferSession::launchRecord(1);
    term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
        if (line == f9) return std::string("\x15");
        return std::nullopt;
    };
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_EQ(countLine(f9), 1) << "not resent";
    EXPECT_EQ(countLine(kF7), 1);
}

// The terminal's first record fails its checksum. The host answers it with a NAK, then an ACK to
// the good resend, and the version still reads as 120.
TEST_F(SessionTest, BadReceivedChecksumIsAnsweredWithNak) {
    term.corruptRecords = 1;  // the version record comes first with a bad checksum
    EXPECT_EQ(run(), kResultSuccess);
    ASSERT_GE(term.answersFromHost.size(), 2u);
    EXPECT_EQ(term.answersFromHost[0], kNak);
    EXPECT_EQ(term.answersFromHost[1], kAck);
    EXPECT_EQ(session.terminalVersion(), 120);
}

// Silence from F3 onward ends in kResultNoAnswer, and the window title is never set.
TEST_F(SessionTest, TimeOutBeforeProgrammingIsNotASuccess) {
    term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
        if (line == kF3) return std::string();  // the terminal goes quiet
        return std::nullopt;
    };
    EXPECT_EQ(run(), kResultNoAnswer);
    EXPECT_EQ(host.title, "");
}

// The line goes away (an unplugged adapter) at a command, an image record and
// while the terminal's own record is awaited: the transfer ends at once.
TEST_F(SessionTest, PortThatGoesAwayEndsAtOnceWithSeven) {
    // Index 3 is the segment record, the last header line before the data.
    const std::string record = recordsOf(files["/img/app.hex"], 0, 10000)[3];
    // At each point the port hangs up. The transfer must end with kResultWriteError without any
    // time-out and log the port error exactly once.
    for (std::string at : {std::string(kBank0), record, std::string(kF8)}) {
        SCOPED_TRACE(at);
        term = TerminalState{};
        term.listenRate = 9600;  // the first probe is answered: no time-out is due
        host = RecordingHost{};
        timeouts = 0;
        term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
            if (line != at) return std::nullopt;
            term.hungUp = true;
            return std::string();
        };
        EXPECT_EQ(run(), kResultWriteError);
        EXPECT_EQ(timeouts, 0) << "ended without waiting for the reply timer";
        EXPECT_EQ(
            std::count(host.logs.begin(), host.logs.end(), transferMessage(msg::kCommPortError)),
            1);
    }
}

// Batch mode: nobody can press Esc, so a terminal that goes quiet (here after
// the erase, and while probing) ends the transfer after the silence limit.
TEST_F(SessionTest, BatchModeGivesUpOnASilentTerminal) {
    const std::string record = recordsOf(files["/img/app.hex"], 0, 10000)[2];
    struct Case {
        std::string quietFrom;
        bool erased;
    };
    // quiet stays set once the named line has gone out. Silence from the first probe ends before
    // the erase; silence from a data record ends after it, and only that case logs the
    // erased-not-programmed message.
    for (const Case& c : {Case{kProbe, false}, Case{record, true}}) {
        SCOPED_TRACE(c.quietFrom);
        term = TerminalState{};
        host = RecordingHost{};
        opts.batchMode = true;
        bool quiet = false;
        term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
            quiet = quiet || line == c.quietFrom;
            if (quiet) return std::string();
            return std::nullopt;
        };
        std::uint64_t began = clock.now;
        EXPECT_EQ(run(), kResultStoppedAnswering);
        // The allowance is the silence limit plus two 20-second reply time-outs.
        EXPECT_LE(clock.now - began, std::uint64_t(kBatchSilenceLimitMs + 2 * 20000))
            << "ends within the limit plus two of the longest reply time-outs";
        EXPECT_EQ(host.logged(transferMessage(msg::kErasedNotProgrammed)), c.erased);
    }
    // The window keeps waiting for the user: twenty minutes of silence later
    // the record still goes out again.
    term = TerminalState{};
    opts.batchMode = false;
    term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
        if (line == record) return std::string();
        return std::nullopt;
    };
    session.start(opts);
    // Outside batch mode, twenty simulated minutes of silence keep resending the record and never
    // end the transfer by themselves.
    for (int i = 0; i < 200000 && clock.now < 1000000 + 20 * 60 * 1000; ++i) {
        session.pass();
        ASSERT_EQ(session.result(), kResultRunning);
        if (session.phase() == Phase::Wait && term.outgoing.empty() && timer.running) {
            clock.now += std::uint64_t(timer.lastMs);
            session.onTimeout();
        }
    }
    EXPECT_GT(countLine(record), 100);
    session.abort();
    session.pass();
    EXPECT_EQ(session.finish(), kResultUserAborted);
}

TEST_F(SessionTest, BadImagesAreRefusedBeforeAnythingIsSent) {
    std::string image = files["/img/app.hex"];
    std::string crOnly = image;
    crOnly.erase(std::remove(crOnly.begin(), crOnly.end(), '\n'), crOnly.end());
    files["/img/app.hex"] = crOnly;
    EXPECT_EQ(run(), kResultBadImage);
    EXPECT_TRUE(term.lines.empty()) << "the port was not even written";
    EXPECT_TRUE(host.logged(
        "Line 1 of /img/app.hex: a carriage return inside the line (line ends must be CR LF)."));

    // A bad operating-system image is refused too, before the erase.
    files["/img/app.hex"] = image;
    // Version "000" makes the OS due. Dropping its last four characters makes it a bad image,
    // which ends in kResultNotReprogrammed before any F1 erase is sent.
    useTerminal('C', "000", image);
    std::string os = files["/prog/opsys61.bhb"];
    files["/prog/opsys61.bhb"] = os.substr(0, os.size() - 4);
    host = RecordingHost{};
    EXPECT_EQ(run(), kResultNotReprogrammed);
    EXPECT_EQ(std::count_if(term.lines.begin(), term.lines.end(),
                            [](const std::string& l) { return startsWith(l, ":020000F1"); }),
              0);
}

// resultMessage must know every code listed.
TEST(ResultCodes, EveryEndingHasItsMessage) {
    for (int code :
         {kResultHexFileError, kResultBelReceived, kResultWriteError, kResultTooManyNaks,
          kResultUserAborted, kResultProgrammingAborted, kResultSuccess, kResultTimeOutExceeded,
          kResultOpenComError, kResultSetComStateError, kResultNotReprogrammed,
          kResultWrongModelVK7100, kResultWrongModelVK81, kResultWrongModelVK61, kResultTooLarge,
          kResultInvalidParameter, kResultNoAnswer, kResultStoppedAnswering, kResultBadImage})
        EXPECT_NE(resultMessage(code), "Unknown message") << code;
}

// A silent answer to F2 still counts as success, since every record was acknowledged, but it logs
// kResetNotConfirmed. The clean second run shows the message is not carried over.
TEST_F(SessionTest, UnansweredResetIsASuccessThatSaysSo) {
    term.fault = [&](const std::string& line, int) -> std::optional<std::string> {
        if (line == kF2) return std::string();
        return std::nullopt;
    };
    EXPECT_EQ(run(), kResultSuccess) << "every record was acknowledged";
    EXPECT_TRUE(host.logged(transferMessage(msg::kResetNotConfirmed)));
    term = TerminalState{};
    host = RecordingHost{};
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_FALSE(host.logged(transferMessage(msg::kResetNotConfirmed)));
}

// One silent answer to F7 sends it again, once; F2 still goes out only once.
TEST_F(SessionTest, TimeOutAwaitingF7RepeatsF7) {
    useTerminal('X', "120", makeImageOf("VK81", true));
    term.fault = [&](const std::string& line, int repeat) -> std::optional<std::string> {
        if (line == kF7 && repeat == 0) return std::string();
        return std::nullopt;
    };
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_EQ(countLine(kF7), 2);
    EXPECT_EQ(countLine(kF2), 1);
}

// The dialog shows the gathered names, and answer 2 sends the name record for slot 2. Answer -1
// cancels the second run with kResultUserAborted.
TEST_F(SessionTest, SlotDialogChoosesTheSlotAndCancelAborts) {
    opts.showSlotDialog = true;
    host.slotAnswer = 2;
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_EQ(host.shownNames[1], "beta");
    EXPECT_EQ(countLine(TransferSession::applicationNameRecord(2, "app.hex", false)), 1);
    host.slotAnswer = -1;
    EXPECT_EQ(run(), kResultUserAborted);
}

// Batch mode shows neither dialog, even with an older terminal OS. With kNoSlot the name record
// goes to slot 0.
TEST_F(SessionTest, BatchModeAsksNothing) {
    opts.batchMode = true;
    opts.showSlotDialog = true;
    opts.loadSlot = kNoSlot;
    useTerminal('C', "110", makeImageOf("VK61"));
    files["/prog/opsys61.bhb"] = makeOsImage(130, 'C');
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_EQ(host.slotDialogs + host.optionDialogs, 0);
    EXPECT_EQ(countLine(TransferSession::applicationNameRecord(0, "app.hex", false)), 1);
}

// Each case changes one thing from the default. A refused rate also leaves maxBaud at
// kMaxBaud19200 in the session, which keeps it for later transfers.
TEST_F(SessionTest, StartFailures) {
    portFails = true;
    EXPECT_EQ(run(), kResultOpenComError);
    portFails = false;
    term.refuseRates = true;  // neither 38400 nor 19200
    EXPECT_EQ(run(), kResultSetComStateError);
    EXPECT_EQ(session.maxBaud(), kMaxBaud19200) << "lowered for later transfers";
    term.refuseRates = false;
    files.erase("/img/app.hex");
    EXPECT_EQ(run(), kResultHexFileError);
    EXPECT_TRUE(host.logged("Error opening /img/app.hex file"));
}

TEST_F(SessionTest, ImageEndingPastTheAddressSpaceIsTooLarge) {
    // 32 bytes at 0xFFF0 run to 0x1000F, past the 16-bit address space, so the transfer ends with
    // kResultTooLarge.
    std::string image =
        testing::line(":0400000100000000FB") + testing::line(":020000010003FA") +
        testing::line(formatHexRecord(0xFFF0, 0, std::vector<std::uint8_t>(32, 1))) +
        testing::line(":00000001FF");
    useTerminal('C', "120", image);
    EXPECT_EQ(run(), kResultTooLarge);
    EXPECT_TRUE(host.logged("Application size 18010H Bytes."));
}

TEST_F(SessionTest, MissingOsImageWhenNeededEndsNotReprogrammed) {
    useTerminal('T', "100", makeImageOf("VK7100"));
    // The OS image is due but missing. The transfer ends kResultNotReprogrammed, yet F2 is still
    // sent once.
    files.erase("/prog/opsys.bhb");  // version differs (disk 0), OS cannot be measured
    EXPECT_EQ(run(), kResultNotReprogrammed);
    EXPECT_EQ(countLine(kF2), 1);
}

// Installed, the OS images live with the other data, not beside the program:
// each folder is tried in turn, and a missing image names every place looked.
TEST_F(SessionTest, OsImageIsLookedForInEachDataFolder) {
    const std::string bin = "/inst/bin/opsys81.bhb";
    const std::string share = "/inst/share/tarvo/opsys81.bhb";
    struct Case {
        std::vector<std::string> present;
        int result;
        std::string logLine;
    };
    // The folders are tried in order: the first hit is transmitted, and with none found the error
    // names both paths joined by "or".
    const Case cases[] = {
        {{share}, kResultSuccess, "Transmitting " + share + " file"},
        {{bin, share}, kResultSuccess, "Transmitting " + bin + " file"},
        {{}, kResultNotReprogrammed, "Error opening " + bin + " or " + share + " file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        term = TerminalState{};
        host = RecordingHost{};
        useTerminal('X', "120", makeImageOf("VK81"));
        term.typeLetter = char(0xFF);  // a terminal without its system: the OS must go
        files.erase("/prog/opsys81.bhb");
        for (const std::string& path : c.present) files[path] = makeOsImage(120, 'X');
        opts.osImageDirs = {"/inst/bin", "/inst/share/tarvo"};
        EXPECT_EQ(run(), c.result);
        EXPECT_TRUE(host.logged(c.logLine));
        for (const std::string& path : c.present) files.erase(path);
    }
}

// abort() sets the result at once, without another pass, and finish() reports the same code and
// leaves the session inactive.
TEST_F(SessionTest, AbortEndsWithTwelve) {
    session.start(opts);
    for (int i = 0; i < 5; ++i) session.pass();
    session.abort();
    EXPECT_EQ(session.result(), kResultUserAborted);
    EXPECT_EQ(session.finish(), kResultUserAborted);
    EXPECT_FALSE(session.active());
}

// Each row stands at the step it names, and every answer leads to a step of
// the table, for every maximum baud setting and both modes.
TEST(StepTable, RowsStandAtTheirStepsAndLeadIntoTheTable) {
    StepTable table;
    for (int maxBaud : {kMaxBaud38400, kMaxBaud19200, kMaxBaud9600, kMaxBaudEmulator}) {
        for (bool fileMode : {false, true}) {
            table.setUp(maxBaud, fileMode);
            for (int i = 0; i < kStepCount; ++i) {
                const Step& step = table[i];
                EXPECT_EQ(step.id, i) << step.name;
                for (int next : {step.onAck, step.onNak, step.onTimeout, step.onBel})
                    EXPECT_TRUE(next >= 0 && next < kStepCount) << step.name << " -> " << next;
            }
        }
    }
}

TEST(ApplicationNameRecord, BuildsTheF6Text) {
    // An F6 record of 16 data bytes: the slot, the name as 13 bytes of lower-case hex padded with
    // 20, then two more bytes, "0001" here with the flag set. For example, "ab.hex" gives 6162
    // followed by eleven 20s.
    std::string rec = TransferSession::applicationNameRecord(0, "ab.hex", true);
    std::string body = ":100000F6006162";
    for (int i = 0; i < 11; ++i) body += "20";
    body += "0001";
    ASSERT_EQ(rec.substr(0, body.size()), body);
    EXPECT_EQ(rec.back(), '\r');
    EXPECT_TRUE(parseHexRecord(rec)->checksumOk);
    // Lower-case name digits, name cut to 13 characters and then at the first dot.
    EXPECT_EQ(
        TransferSession::applicationNameRecord(3, "jjjjjjjjjjjjjjjj.hex", false).substr(9, 4 + 26),
        "03" + std::string("6a6a6a6a6a6a6a6a6a6a6a6a6a") + "00");
    // A name with bytes above 0x7F must still yield a record whose checksum verifies.
    EXPECT_TRUE(parseHexRecord(TransferSession::applicationNameRecord(1, "\xe9t\xe9.hex", false))
                    ->checksumOk);
}

class FileModeTest : public SessionTest {
  protected:
    // File mode writes through the FileWriter into a temporary folder instead of a port.
    void SetUp() override {
        SessionTest::SetUp();
        opts.fileMode = true;
        writer.setDir(dir.path().string());
        session.setRecordSink(&writer);
    }
    ::tarvo::testing::TempFolder dir{"xfer-file-mode"};
    FileWriter writer;
};

TEST_F(FileModeTest, WritesDataRecordsWithBankRules) {
    // The override flags send both the OS and the application even though the versions match.
    opts.overrideFlags = kOverrideSendOs | kOverrideSendApp;
    opts.osImagePath = "/prog/opsys61.bhb";
    files["/img/app.hex"] = makeImageOf("VK61", false, 0, 3, std::vector<std::uint8_t>(40, 0x11));
    EXPECT_EQ(run(), kResultSuccess);
    EXPECT_TRUE(term.lines.empty()) << "nothing goes to a port in file mode";
    // OS: bank 0 record at 0x8000 -> 0x0000; segment 1000 -> bank 1, address kept.
    // Application: after the segment 3000 record, bank 3, address kept, file 2.
    std::string low = formatHexRecord(0x0000, 0, {1, 2, 3, 4}) + "\r\n" +
                      formatHexRecord(0x8000, 0, {5, 6}) + "\r\n";
    EXPECT_EQ(dir.read(std::string(kOutputFileLow)), low);
    // The application's 40 bytes land in the high file as records of 32 and 8 bytes at 0x8000 and
    // 0x8020.
    std::string high = formatHexRecord(0x8000, 0, std::vector<std::uint8_t>(32, 0x11)) + "\r\n" +
                       formatHexRecord(0x8020, 0, std::vector<std::uint8_t>(8, 0x11)) + "\r\n";
    EXPECT_EQ(dir.read(std::string(kOutputFileHigh)), high);
    EXPECT_TRUE(host.logged("Writing " + dir.file(std::string(kOutputFileLow)) + " and " +
                            dir.file(std::string(kOutputFileHigh))));
}

// A file that cannot be created ends the transfer before anything is written,
// naming the file.
TEST_F(FileModeTest, OutputThatCannotBeCreatedEndsTheTransfer) {
    // A folder that does not exist makes creating the low output file fail, ending with
    // kResultHexFileError and a log line naming that file's path.
    writer.setDir((dir.path() / "missing").string());
    EXPECT_EQ(run(), kResultHexFileError);
    EXPECT_TRUE(host.logged("Error creating output file " + writer.path(kOutputFileLow)));
}

}  // namespace
}  // namespace tarvo::xfer
