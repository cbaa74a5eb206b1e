// Tests of the tarvoxfer program: its command line and exit codes, and whole
// downloads into the virtual terminal tarvoterm over a pseudo-terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <poll.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tarvo/xfer/driver/command_line.h"
#include "tarvo/xfer/driver/virtual_terminal_process.h"
#include "tarvo/xfer/image/image_scan.h"
#include "tarvo/xfer/protocol/result_code.h"
#include "run_program.h"
#include "tarvo/common/process.h"
#include "tarvo/xfer/serial/serial_port.h"
#include "test_images.h"
#include "test_terminal.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::xfer {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Each test runs in a folder of its own, with XDG_CONFIG_HOME inside it, so the settings file
// tarvoxfer saves never touches the user's. tarvoxfer must be built. Tests that need tarvoterm
// check haveTerminal and skip without it.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "cfg");
        xfer_ = binDir() + "/tarvoxfer";
        term_ = binDir() + "/tarvoterm";
        ASSERT_TRUE(fs::exists(xfer_)) << "TARVO_BIN_DIR must name the build's bin folder";
    }
    // Stops a terminal a failed assertion left running, so it cannot outlive the test.
    void TearDown() override { vterm_.stop(); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Every run uses the test folder as its working folder, so relative image names such as
    // "app.hex" resolve there.
    ProgramRun xfer(const std::vector<std::string>& args) {
        return runProgram(xfer_, args, dir_.string(),
                          {"XDG_CONFIG_HOME=" + (dir_ / "cfg").string()});
    }
    // Starts tarvoterm with a transcript and the received image; answers its device.
    std::string startTerminal(std::vector<std::string> args) {
        return startTestTerminal(vterm_, term_, dir_, std::move(args));
    }
    // The terminal ends by itself after the reset; after a failed transfer it
    // is stopped at once (it writes its transcript on the signal too).
    std::string transcript(bool resetExpected) {
        vterm_.stop(resetExpected ? 5000 : 0);
        return read("t.json");
    }
    bool haveTerminal() const { return fs::exists(term_); }

    ::tarvo::testing::TempFolder folder_{"xfer-program"};
    // A reference into folder_, which is declared before it and so is built first. Swapping the
    // two declarations would bind dir_ to a path not yet made.
    const fs::path& dir_ = folder_.path();
    std::string xfer_, term_;
    VirtualTerminalProcess vterm_;
};

TEST_F(ProgramTest, CommandLineRefusals) {
    write("app.hex", makeImageOf("VK61"));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* text;  // expected on standard error
    };
    // Each refusal shows the usage text on standard error. An unknown option or a malformed value
    // gives kResultInvalidParameter. A missing image, or no image named at all, gives 1, and so do
    // launch slots 0 and 5.
    const Case cases[] = {
        {{"app.hex", "-Q"}, kResultInvalidParameter, "Invalid parameter specified."},
        {{"app.hex", "-A1", "-Z3"}, kResultInvalidParameter, "Invalid parameter specified."},
        {{"app.hex", "-C", "-P0x"}, kResultInvalidParameter, "Invalid parameter specified."},
        {{"-A1", "-C"}, 1, "The file specified could not be found."},
        {{"missing.hex", "-C"}, 1, "The file specified could not be found."},
        {{"app.hex", "-L0"}, 1, "The application number specified to launch is invalid."},
        {{"app.hex", "-L5"}, 1, "The application number specified to launch is invalid."},
    };
    for (const auto& c : cases) {
        ProgramRun run = xfer(c.args);
        // The case's last argument identifies it in the failure message.
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back();
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Tarvo Xfer Command Line Usage"), std::string::npos);
    }
    // Asked for, the usage goes to standard output, and the exit code is 0.
    ProgramRun usage = xfer({"-?"});
    EXPECT_EQ(usage.exitCode, 0);
    EXPECT_NE(usage.out.find("-P\tIndicates which serial port (defined by n) to use."),
              std::string::npos);
}

// An image in a deep folder is programmed like any other; what cannot be read
// says why, not only that it "could not be found".
TEST_F(ProgramTest, LongImagePathsWorkAndUnreadableImagesSayWhy) {
    // The folder names alone take 301 characters, so the full path exceeds 320. That is past the
    // long folder the path tests accept, yet the image must still be programmed.
    fs::path deep = dir_ / std::string(200, 'd') / std::string(100, 'e');
    fs::create_directories(deep);
    const std::string longPath = (deep / "app.hex").string();
    ASSERT_GT(longPath.size(), 320u);
    // write takes a name relative to the test folder, so the deep path is made relative first.
    write((deep / "app.hex").lexically_relative(dir_).string(), makeImageOf("VK61"));
    ProgramRun longRun = xfer({longPath, "-F", "-C"});
    EXPECT_EQ(longRun.exitCode, 0) << longRun.out << longRun.err;

    // A folder, a FIFO and a link to a device are all refused as not regular files. Two links
    // naming each other fail with the system's own reason, and a file with no permissions fails
    // with its own reason too.
    fs::create_directory(dir_ / "folder.hex");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.hex").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir_ / "device.hex");
    fs::create_symlink("loop-b.hex", dir_ / "loop-a.hex");
    fs::create_symlink("loop-a.hex", dir_ / "loop-b.hex");
    write("locked.hex", makeImageOf("VK61"));
    fs::permissions(dir_ / "locked.hex", fs::perms::none);
    struct Case {
        std::string path;
        const char* text;
    };
    std::vector<Case> cases = {
        {(dir_ / "missing.hex").string(), "The file specified could not be found."},
        {(dir_ / "folder.hex").string(), "The file specified is not a regular file."},
        {(dir_ / "fifo.hex").string(), "The file specified is not a regular file."},
        {(dir_ / "device.hex").string(), "The file specified is not a regular file."},
        {(dir_ / "loop-a.hex").string(),
         "The file specified cannot be read: Too many levels of symbolic links."},
    };
    // A process running as root can read the locked file anyway, so that case is added only for
    // other users.
    if (::geteuid() != 0)  // root reads every file
        cases.push_back({(dir_ / "locked.hex").string(),
                         "The file specified cannot be read: Permission denied."});
    for (const auto& c : cases) {
        ProgramRun run = xfer({c.path, "-C"});
        EXPECT_EQ(run.exitCode, 1) << c.path;
        EXPECT_NE(run.err.find(c.text), std::string::npos) << c.path << ": " << run.err;
    }
}

// A line that is too long is refused before anything is opened, whatever the image.
TEST_F(ProgramTest, OverlongCommandLineIsABadCommandLine) {
    write("app.hex", makeImageOf("VK61"));
    // The -O value alone is two characters past kMaxCommandLine, so the line is too long whatever
    // else it holds. The second line is one path of more than 800 characters, and it must count as
    // a bad command line, not a file that could not be found.
    const std::string longValue = "-O" + std::string(kMaxCommandLine, 'o');
    const std::vector<std::string> lines[] = {
        {"app.hex", "-C", "-A3", "-P/dev/null", longValue},
        {(dir_ / std::string(800, 'm') / "missing.hex").string()},
    };
    for (const auto& args : lines) {
        ProgramRun run = xfer(args);
        EXPECT_EQ(run.exitCode, kResultInvalidParameter) << run.out << run.err;
        EXPECT_NE(run.err.find("Invalid parameter specified."), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Tarvo Xfer Command Line Usage"), std::string::npos);
        // "Port" appears in the output only once a port is being opened, so its absence shows the
        // run stopped first.
        EXPECT_EQ(run.out.find("Port"), std::string::npos) << "no port is opened";
    }
}

// The first transfer on a machine: no port saved, none named. Headless nobody
// can choose one, so the run ends at once and says how to choose.
TEST_F(ProgramTest, NoPortChosenEndsWithEighteenAndSaysHowToChoose) {
    write("app.hex", makeImageOf("VK61"));
    // With -C the exit code reports the result. Without it, on the next run, the code is 0
    // whatever happens, and only the text tells.
    ProgramRun batch = xfer({"app.hex", "-C", "-A1"});
    EXPECT_EQ(batch.exitCode, kResultOpenComError) << batch.out << batch.err;
    EXPECT_NE(batch.out.find("No serial port has been chosen: name one with -P"), std::string::npos)
        << batch.out;
    // "Port " with its blank is the opening line of a port, unlike the "serial port" of the
    // message above.
    EXPECT_EQ(batch.out.find("Port "), std::string::npos) << "no port is opened:\n" << batch.out;
    ProgramRun compact = xfer({"app.hex", "-A1"});
    EXPECT_EQ(compact.exitCode, 0) << "without -C the exit code is 0 whatever the result";
    EXPECT_NE(compact.out.find("No serial port has been chosen"), std::string::npos);
}

TEST_F(ProgramTest, PortThatCannotBeOpened) {
    write("app.hex", makeImageOf("VK61"));
    ProgramRun batch = xfer({"app.hex", "-C", "-P/dev/no-such-tty"});
    EXPECT_EQ(batch.exitCode, kResultOpenComError);
    EXPECT_NE(batch.out.find("Port /dev/no-such-tty does not exist"), std::string::npos)
        << batch.out;
    ProgramRun compact = xfer({"app.hex", "-P/dev/no-such-tty"});
    EXPECT_EQ(compact.exitCode, 0) << "without batch mode the exit code is 0 whatever the result";
    EXPECT_NE(compact.out.find("Open com error"), std::string::npos);
    // A port that never opened is not remembered: the next run would fail unseen.
    EXPECT_EQ(read("cfg/tarvo/tarvoxfer.ini").find("no-such-tty"), std::string::npos);
}

TEST_F(ProgramTest, FileModeWritesBothOutputFiles) {
    // 40 bytes of code make one 32-byte record and one 8-byte record. The 5000-character
    // BRSYS01.HEX must end up empty, not keep its old contents.
    write("app.hex", makeImageOf("VK61", false, 0, 3, std::vector<std::uint8_t>(40, 0x22)));
    write("BRSYS01.HEX", std::string(5000, 'Z'));  // an older, longer file
    ProgramRun run = xfer({"app.hex", "-F", "-C"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // The log names the folder in canonical form, so the test folder's path is resolved before
    // comparing.
    const std::string where = (fs::canonical(dir_) / "BRSYS01.HEX").string() + " and " +
                              (fs::canonical(dir_) / "BRSYS02.HEX").string();
    EXPECT_NE(run.out.find(where), std::string::npos) << "the log says where the files went:\n"
                                                      << run.out;
    EXPECT_NE(run.out.find("\n100%\n"), std::string::npos) << "progress ends at 100%:\n" << run.out;
    EXPECT_EQ(read("BRSYS01.HEX"), "");
    // The records arrive in the second file unlowered, at 0x8000 and 0x8020.
    EXPECT_EQ(read("BRSYS02.HEX"),
              formatHexRecord(0x8000, 0, std::vector<std::uint8_t>(32, 0x22)) + "\r\n" +
                  formatHexRecord(0x8020, 0, std::vector<std::uint8_t>(8, 0x22)) + "\r\n");
}

// Every file tarvoxfer writes where others may have been first: the trace file
// and the two file-mode outputs in the working folder. Links planted at those
// names are never written through.
TEST_F(ProgramTest, LinksPlantedWhereItWritesLeaveTheirTargetsAlone) {
    write("app.hex", makeImageOf("VK61"));
    write("victim.txt", "precious");
    const fs::path victim = dir_ / "victim.txt";
    fs::create_directory(dir_ / "run");
    // The run folder is private to its owner, as XDG_RUNTIME_DIR is expected to be, and the trace
    // file is looked for there.
    fs::permissions(dir_ / "run", fs::perms::owner_all);
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + (dir_ / "cfg").string(),
                                                  "XDG_RUNTIME_DIR=" + (dir_ / "run").string()};
    fs::create_symlink(victim, dir_ / "run" / "TarvoXfer_logFile.txt");

    // With -U58306 the trace file's name is already a link to the victim. The run must go on
    // without the trace, saying "NO LOG", and still succeed.
    ProgramRun traced =
        runProgram(xfer_, {"app.hex", "-F", "-C", "-U58306"}, dir_.string(), environment);
    EXPECT_EQ(traced.exitCode, 0) << traced.out << traced.err;
    EXPECT_NE(traced.out.find("NO LOG"), std::string::npos) << traced.out;

    // Both outputs are removed each round and only the one named is planted, so each link alone
    // must fail the run with kResultHexFileError, naming the canonical path.
    for (const char* output : {"BRSYS01.HEX", "BRSYS02.HEX"}) {
        fs::remove(dir_ / "BRSYS01.HEX");
        fs::remove(dir_ / "BRSYS02.HEX");
        fs::create_symlink(victim, dir_ / output);
        ProgramRun run = runProgram(xfer_, {"app.hex", "-F", "-C"}, dir_.string(), environment);
        EXPECT_EQ(run.exitCode, kResultHexFileError) << output << ": " << run.out;
        EXPECT_NE(
            run.out.find("Error creating output file " + (fs::canonical(dir_) / output).string()),
            std::string::npos)
            << run.out;
    }
    EXPECT_EQ(read("victim.txt"), "precious");
    // Without planted links the trace file is the user's alone.
    fs::remove(dir_ / "run" / "TarvoXfer_logFile.txt");
    fs::remove(dir_ / "BRSYS02.HEX");
    ProgramRun clean =
        runProgram(xfer_, {"app.hex", "-F", "-C", "-U58306"}, dir_.string(), environment);
    EXPECT_EQ(clean.exitCode, 0) << clean.out;
    EXPECT_EQ(fs::status(dir_ / "run" / "TarvoXfer_logFile.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// osLetter is passed to makeOsImage for the -O image. present and absent are substrings searched
// in the terminal's transcript.
struct ModelRun {
    const char* model;
    char osLetter;
    bool font;
    std::vector<std::string> extra;
    std::vector<const char*> present;  // command records the terminal must have seen
    std::vector<const char*> absent;
};

// The image without its font marker record, which is never sent.
std::string withoutMarkerRecord(const std::string& image) {
    // The marker lies inside the marker record's data. Stepping back kRecordHeadChars reaches that
    // record's ':', and the cut runs through the LF that ends it. An image without a marker comes
    // back as it is.
    std::size_t marker = image.find(std::string(kFontMarker));
    if (marker == std::string::npos) return image;
    std::size_t start = marker - kRecordHeadChars;
    return image.substr(0, start) + image.substr(image.find('\n', start) + 1);
}

TEST_F(ProgramTest, DownloadsIntoTheVirtualTerminalForEachModel) {
    if (!haveTerminal()) GTEST_SKIP() << "tarvoterm is not built";
    const ModelRun runs[] = {
        {"VK7100",
         'T',
         false,
         {"-A2", "-L1"},
         {},
         {":000000F808", ":100000F6", ":010000F9", ":000000F709"}},
        {"VK61", 'C', false, {"-A3"}, {":000000F808", ":100000F602"}, {":010000F9", ":000000F709"}},
        {"VK81",
         'X',
         true,
         {"-A2", "-L2"},
         {":000000F808", ":100000F601", ":010000F90204", ":000000F709"},
         {}},
    };
    // Each model reuses the fixture's one terminal. transcript(true) stops it before the next
    // startTerminal.
    for (const auto& r : runs) {
        SCOPED_TRACE(r.model);
        std::string image =
            makeImageOf(r.model, r.font, 3, 7, std::vector<std::uint8_t>(100, 0x5A));
        write("app.hex", image);
        write("os.bhb", makeOsImage(120, r.osLetter));
        std::string device = startTerminal({"--model", r.model, "--version", "1.20"});
        std::vector<std::string> args = {"app.hex", "-C", "-P" + device, "-Oos.bhb"};
        args.insert(args.end(), r.extra.begin(), r.extra.end());
        ProgramRun run = xfer(args);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        std::string t = transcript(true);
        EXPECT_EQ(read("got.hex"), withoutMarkerRecord(image))
            << "the received records equal the image's";
        for (const char* cmd : r.present) EXPECT_NE(t.find(cmd), std::string::npos) << cmd;
        for (const char* cmd : r.absent) EXPECT_EQ(t.find(cmd), std::string::npos) << cmd;
        if (r.font) {
            ImageScan scan = scanImage(image);
            // The first font record, up to its CR, must appear in the transcript, so the font part
            // was sent after its marker.
            std::string firstFont =
                image.substr(scan.fontOffset, image.find('\r', scan.fontOffset) - scan.fontOffset);
            EXPECT_LT(t.find(":010000F90204"), t.find(":000000F709")) << "launch, then fonts";
            EXPECT_NE(t.find("\"fontFlag\": 1"), std::string::npos);
            EXPECT_NE(t.find(firstFont), std::string::npos);
        }
    }
}

// The port "virtual" starts tarvoterm with the image's model. No operating-system
// image is named: for a VK7100 (whose system software is compared with the
// program's own image) the virtual terminal's synthetic image serves.
TEST_F(ProgramTest, EveryModelDownloadsIntoTheVirtualPort) {
    if (!haveTerminal()) GTEST_SKIP() << "tarvoterm is not built";
    for (const char* model : {"VK7100", "VK61", "VK81"}) {
        SCOPED_TRACE(model);
        write("app.hex", makeImageOf(model));
        // "virtual" names no device: tarvoxfer starts tarvoterm itself, as the text before this
        // test says.
        ProgramRun run = xfer({"app.hex", "-C", "-A1", "-Pvirtual"});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("Portable successfully programmed"), std::string::npos) << run.out;
    }
}

// True while process `pid` runs (a zombie waiting for its reaper has ended).
bool processRuns(pid_t pid) {
    // The command name in /proc/<pid>/stat sits in parentheses and may itself hold ')' or blanks,
    // so the last ')' is used. The state letter is two characters after it, and a missing file
    // gives empty text and so false.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::size_t close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z' &&
           text[close + 2] != 'X';
}

// The virtual terminal tarvoxfer started ends with it, even when tarvoxfer is
// killed in the middle of a download (as SIGPIPE does in "tarvoxfer ... | head").
TEST_F(ProgramTest, VirtualTerminalEndsWithAKilledTransferUtility) {
    if (!haveTerminal()) GTEST_SKIP() << "tarvoterm is not built";
    // 20000 bytes of code keep the download running long enough to kill it in the middle.
    write("app.hex", makeImageOf("VK61", false, 0, 3, std::vector<std::uint8_t>(20000, 0x33)));
    int out[2];
    // The parent closes its copy of the write end next. Once tarvoxfer dies, read then returns 0
    // instead of blocking. The display variables are unset so the run stays headless.
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    ProcessOptions options;
    options.workingDirectory = dir_.string();
    options.stdoutFd = out[1];
    options.setEnv = {"XDG_CONFIG_HOME=" + (dir_ / "cfg").string()};
    options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    pid_t xfer = startProcess(xfer_, {"app.hex", "-C", "-A1", "-Pvirtual"}, options);
    ::close(out[1]);
    ASSERT_GT(xfer, 0);
    std::string seen;
    char buffer[512];
    ssize_t n = 0;
    // Reading stops once "Port virtual (" appears, which the test takes to mean the terminal has
    // been started.
    while (seen.find("Port virtual (") == std::string::npos &&
           (n = ::read(out[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, std::size_t(n));
    ASSERT_NE(seen.find("Port virtual ("), std::string::npos) << seen;
    // The children file of the main thread lists the processes it started. The first number read
    // is taken as tarvoterm.
    std::ifstream children("/proc/" + std::to_string(xfer) + "/task/" + std::to_string(xfer) +
                           "/children");
    pid_t terminal = 0;
    ASSERT_TRUE(children >> terminal) << "tarvoterm runs as tarvoxfer's child";
    ::kill(xfer, SIGKILL);
    waitForExit(xfer);
    ::close(out[0]);
    bool ended = false;
    // Up to 500 checks 10 ms apart, since poll with no descriptors only sleeps, so about five
    // seconds in all.
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = !processRuns(terminal);
        if (!ended) ::poll(nullptr, 0, 10);
    }
    EXPECT_TRUE(ended) << "tarvoterm " << terminal << " outlived tarvoxfer";
    // Kills a terminal that stayed, so it does not outlive the test.
    if (!ended) ::kill(terminal, SIGKILL);
}

// A second program on the port would take the first one's answers: the port
// is refused at once while another holds it, and free again after it closed.
TEST_F(ProgramTest, PortHeldByAnotherProgramIsRefused) {
    if (!haveTerminal()) GTEST_SKIP() << "tarvoterm is not built";
    write("app.hex", makeImageOf("VK61"));
    std::string device = startTerminal({"--model", "VK61"});
    PortError error = kPortGeneralFailure;
    // The test holds the port open itself, so tarvoxfer finds it in use. Resetting holder closes
    // it, and the same run must then succeed.
    auto holder = openSerialPort(device, error);
    ASSERT_TRUE(holder) << error;
    ProgramRun refused = xfer({"app.hex", "-C", "-A1", "-P" + device});
    EXPECT_EQ(refused.exitCode, kResultOpenComError) << refused.out << refused.err;
    EXPECT_NE(refused.out.find("Port " + device + " is in use by another program"),
              std::string::npos)
        << refused.out;
    holder.reset();
    ProgramRun run = xfer({"app.hex", "-C", "-A1", "-P" + device});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// An unplugged adapter: the line hangs up in the middle of the records. The
// transfer ends at once, with one log line, instead of spinning on the port.
TEST_F(ProgramTest, PortThatHangsUpEndsWithSeven) {
    if (!haveTerminal()) GTEST_SKIP() << "tarvoterm is not built";
    write("app.hex", makeImageOf("VK61", false, 0, 3, std::vector<std::uint8_t>(200, 0x44)));
    // The terminal hangs up at the app3 point of the records. The run must end with
    // kResultWriteError and log the port error exactly once.
    std::string device = startTerminal({"--model", "VK61", "--fault", "hangup:app3"});
    ProgramRun run = xfer({"app.hex", "-C", "-A1", "-P" + device});
    EXPECT_EQ(run.exitCode, kResultWriteError) << run.out << run.err;
    std::size_t first = run.out.find("Comm port error :");
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Comm port error :", first + 1), std::string::npos) << "logged once";
}

// The compiler passes the image path as one argument; a folder whose name
// holds " -" must not split it into options.
TEST_F(ProgramTest, ImagePathWithBlankDashIsOneArgument) {
    fs::create_directories(dir_ / "Orders - Copy");
    write("Orders - Copy/hello.hex", makeImageOf("VK61"));
    // The whole path is one argument, and the log must name it with the blank and dash kept.
    ProgramRun run = xfer({(dir_ / "Orders - Copy" / "hello.hex").string(), "-F", "-C"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Orders - Copy/hello.hex, 3 Nodes."), std::string::npos) << run.out;
    // The same text given as three separate arguments names no file, so the run must fail.
    ProgramRun typed = xfer({"Orders", "-", "Copy/hello.hex", "-C"});
    EXPECT_NE(typed.exitCode, 0) << "pieces that name no file are split as typed";
}

// A display that cannot be reached (a stale DISPLAY after logging out, a
// closed X server) leaves the program headless instead of ending it.
TEST_F(ProgramTest, UnreachableDisplayFallsBackToHeadless) {
    write("app.hex", makeImageOf("VK61"));
    // The display ":97531" is assumed to be one that cannot be reached. The file-mode run must
    // still succeed headless.
    ProgramRun run =
        runProgram(xfer_, {"app.hex", "-F"}, dir_.string(),
                   {"XDG_CONFIG_HOME=" + (dir_ / "cfg").string(), "DISPLAY=:97531"}, 60);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Portable successfully programmed"), std::string::npos)
        << run.out << run.err;
}

// transcriptHas is searched for in the terminal's transcript; an empty string skips the check.
struct FaultRun {
    std::vector<std::string> termArgs;
    std::vector<std::string> xferArgs;
    const char* image;
    int exitCode;
    const char* transcriptHas;  // "" for no check
};

TEST_F(ProgramTest, FaultsThroughTheVirtualTerminal) {
    if (!haveTerminal()) GTEST_SKIP() << "tarvoterm is not built";
    // Nine NAKs at app2 are still repaired, while ten end the run with kResultTooManyNaks. A
    // terminal of another model than the image's is refused with that model's code. -7 and -6 are
    // paired with terminals at 19200 and 9600.
    const FaultRun runs[] = {
        {{"--model", "VK61", "--fault", "nak:app2:9"}, {}, "VK61", 0, ""},
        {{"--model", "VK61", "--fault", "nak:app2:10"}, {}, "VK61", kResultTooManyNaks, ""},
        {{"--model", "VK61", "--fault", "stray:app2"}, {}, "VK61", 0, ""},
        {{"--model", "VK61", "--fault", "bel:F3"}, {}, "VK61", kResultBelReceived, ""},
        {{"--model", "VK61", "--fault", "badversion:2"}, {}, "VK61", 0, ""},
        {{"--model", "VK81", "--fault", "nak:F9"}, {"-L1"}, "VK81", 0, ":000000F20E"},
        {{"--model", "VK7100"}, {}, "VK61", kResultWrongModelVK7100, ""},
        {{"--model", "VK81"}, {}, "VK61", kResultWrongModelVK81, ""},
        {{"--model", "VK61"}, {}, "VK81", kResultWrongModelVK61, ""},
        {{"--model", "VK81", "--version", "none"}, {"-Oos.bhb"}, "VK81", 0, "\"erase\": \"all\""},
        {{"--model", "VK61", "--baud", "19200"}, {"-7"}, "VK61", 0, ":010000F40B00"},
        {{"--model", "VK61", "--baud", "9600"}, {"-6"}, "VK61", 0, ":010000F417F4"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.termArgs.back());
        std::string image = makeImageOf(r.image, false, 0, 3, std::vector<std::uint8_t>(100, 0x33));
        write("app.hex", image);
        write("os.bhb", makeOsImage(120, 'X'));
        std::vector<std::string> termArgs = r.termArgs;
        // Runs that do not set a version get "1.20", so only the case with "none" differs.
        if (std::find(termArgs.begin(), termArgs.end(), "--version") == termArgs.end())
            termArgs.insert(termArgs.end(), {"--version", "1.20"});
        std::string device = startTerminal(termArgs);
        std::vector<std::string> args = {"app.hex", "-C", "-A1", "-P" + device};
        args.insert(args.end(), r.xferArgs.begin(), r.xferArgs.end());
        ProgramRun run = xfer(args);
        EXPECT_EQ(run.exitCode, r.exitCode) << run.out << run.err;
        std::string t = transcript(r.exitCode == 0);
        EXPECT_NE(t.find("\"model\""), std::string::npos) << "no transcript";
        if (r.exitCode == 0) {
            // These images have no font block, so no marker record is held back and the received
            // file equals the image exactly.
            EXPECT_EQ(read("got.hex"), image);
        }
        // Relies on the three wrong-model codes being consecutive, from VK7100 to VK61. No erase
        // command may appear in such a run.
        if (r.exitCode >= kResultWrongModelVK7100 && r.exitCode <= kResultWrongModelVK61) {
            EXPECT_EQ(t.find(":020000F1"), std::string::npos) << "refused before any erase";
        }
        if (*r.transcriptHas) {
            EXPECT_NE(t.find(r.transcriptHas), std::string::npos) << t;
        }
    }
}

}  // namespace
}  // namespace tarvo::xfer
