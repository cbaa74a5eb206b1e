// Tests of the command line, the log list, the remembered port and the reply timer.
#include "tarvo/xfer/driver/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tarvo/xfer/driver/deadline_timer.h"
#include "tarvo/xfer/driver/log_list.h"
#include "tarvo/xfer/driver/port_settings.h"
#include "tarvo/xfer/driver/transfer_controller.h"
#include "tarvo/xfer/image/image_path.h"
#include "fake_terminal.h"
#include "tarvo/xfer/protocol/step_table.h"
#include "tarvo/xfer/protocol/transfer_session.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::xfer {
namespace {

// A leading 0x or 0X reads hex and a leading 0 reads octal. Digits stop at the first character the
// base refuses, so "08" gives 0 and "3abc" gives 3. Values too large saturate at 0xFFFFFFFF, and a
// minus sign gives 0.
TEST(OptionNumber, DecimalHexOctalAndStopAtTheFirstMisfit) {
    struct Case {
        const char* text;
        unsigned want;
    };
    const Case cases[] = {
        {"12", 12},  {"0x1F", 31}, {"0X2", 2}, {"017", 15}, {"08", 0},
        {"3abc", 3}, {"", 0},      {"x", 0},   {"0x", 0},   {"99999999999999", 0xFFFFFFFFu},
        {"-1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseOptionNumber(c.text), c.want) << c.text;
}

// Blanks inside the image path or an option value stay put; a split happens only at a blank
// followed by '-' or '/'.
TEST(CommandLineSplit, SplitsOnlyAtBlankBeforeDashOrSlash) {
    EXPECT_EQ(splitCommandLine("my app.hex -A1 /L2"),
              (std::vector<std::string>{"my app.hex", "-A1", "/L2"}));
    EXPECT_EQ(splitCommandLine("-Omy os.bhb -C"), (std::vector<std::string>{"-Omy os.bhb", "-C"}));
}

// Each row pairs a text with a predicate on the parsed result. The rows show that -A takes a
// one-based slot stored one lower, with 5 keeping the dialog and slot 255. -P or a bare digit
// gives a port number, and -P also takes a /dev path or "virtual", but 0, 255, "0x", nothing and
// "ttx" are invalid. -L accepts 1 to 4, and a second -$ clears the OS bit.
TEST(CommandLineParse, OptionsTable) {
    struct Case {
        const char* text;
        std::function<bool(const CommandLine&)> check;
        const char* what;
    };
    const Case cases[] = {
        {"a.hex", [](auto& c) { return c.imagePath == "a.hex" && c.compact && c.valid; }, "image"},
        {"a.hex -A5", [](auto& c) { return c.showSlotDialog && c.loadSlot == 255; },
         "A5 keeps the dialog"},
        {"a.hex -A2", [](auto& c) { return !c.showSlotDialog && c.loadSlot == 1; }, "A2 slot 1"},
        {"a.hex /a4", [](auto& c) { return !c.showSlotDialog && c.loadSlot == 3; },
         "lower case, slash"},
        {"a.hex -p0x2", [](auto& c) { return c.port == 2; }, "p0x2 port 2"},
        {"a.hex -P010", [](auto& c) { return c.port == 8; }, "octal port"},
        {"a.hex -3", [](auto& c) { return c.port == 3; }, "digit port"},
        {"a.hex -P/dev/ttyUSB0", [](auto& c) { return c.portDevice == "/dev/ttyUSB0"; }, "device"},
        {"a.hex -Pvirtual", [](auto& c) { return c.portDevice == "virtual"; }, "virtual"},
        {"a.hex -L0", [](auto& c) { return c.launchSlotInvalid(); }, "L0 refused"},
        {"a.hex -L5", [](auto& c) { return c.launchSlotInvalid(); }, "L5 refused"},
        {"a.hex -L4", [](auto& c) { return !c.launchSlotInvalid() && c.launchSlot == 4; }, "L4"},
        {"a.hex", [](auto& c) { return !c.launchSlotInvalid(); }, "no L"},
        {"a.hex -S",
         [](auto& c) { return c.overrideFlags == (kOverrideSendOs | kOverrideSendApp); }, "S"},
        {"a.hex -$",
         [](auto& c) { return c.overrideFlags == (kOverrideSendOs | kOverrideSendApp); }, "$"},
        {"a.hex -$ -$", [](auto& c) { return c.overrideFlags == kOverrideSendApp; }, "$ toggles"},
        {"a.hex -6", [](auto& c) { return c.maxBaud == kMaxBaud9600; }, "6"},
        {"a.hex -7", [](auto& c) { return c.maxBaud == kMaxBaud19200; }, "7"},
        {"a.hex -7 -8", [](auto& c) { return c.maxBaud == kMaxBaud38400; }, "8"},
        {"a.hex -e", [](auto& c) { return c.maxBaud == kMaxBaudEmulator; }, "E"},
        {"a.hex -F -T -C -D30 -B",
         [](auto& c) {
             // -F sets file mode, -T sets trace level 1, -B sets batch and -D30 sets a 30-second
             // probe limit, all from one line.
             return c.fileMode && c.traceLevel == 1 && c.batch && c.probeLimitSeconds == 30;
         },
         "flags"},
        {"a.hex -U58306", [](auto& c) { return c.traceLevel == 2; }, "U access code"},
        {"a.hex -U1", [](auto& c) { return c.traceLevel == 0; }, "U wrong code"},
        {"a.hex -O/opt/os.bhb", [](auto& c) { return c.osImagePath == "/opt/os.bhb"; }, "O"},
        {"-A1 -C", [](auto& c) { return c.imagePath.empty() && !c.empty && c.valid; }, "no image"},
        {"/?", [](auto& c) { return c.showUsage; }, "slash option first"},
        {"/home/u/a.hex -?", [](auto& c) { return c.imagePath == "/home/u/a.hex" && c.showUsage; },
         "abs path"},
        {"a.hex -Q", [](auto& c) { return !c.valid; }, "unknown letter"},
        {"a.hex -", [](auto& c) { return !c.valid; }, "lone dash"},
        {"a.hex -P0x", [](auto& c) { return !c.valid; }, "P0x names no port"},
        {"a.hex -P", [](auto& c) { return !c.valid; }, "P without a number"},
        {"a.hex -P0", [](auto& c) { return !c.valid; }, "port 0"},
        {"a.hex -P255", [](auto& c) { return !c.valid; }, "port 255 means none"},
        {"a.hex -Pttx", [](auto& c) { return !c.valid; }, "P with letters"},
        {"   ", [](auto& c) { return c.empty; }, "blank"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.check(parseCommandLine(c.text))) << c.what << ": " << c.text;
    // An option value of 300 characters comes back whole, not cut short.
    EXPECT_EQ(parseCommandLine("a.hex -O" + std::string(300, 'o')).osImagePath,
              std::string(300, 'o'))
        << "an option value is kept whole";
}

// A line that is too long is refused whole: dropping its options would program
// the remembered port and slot 1 instead of the ones the line names.
TEST(CommandLineTest, OverlongLineIsRefusedNotEmptied) {
    // The -O value comes last, so padding with 'o' sets the exact line length without touching the
    // other options.
    const std::string options = "-C -A3 -P/dev/null -O";
    // The lengths are one under the limit, one at it and one past it, which shows that refusal
    // starts at kMaxCommandLine itself.
    for (std::size_t length : {kMaxCommandLine - 1, kMaxCommandLine, kMaxCommandLine + 40}) {
        std::string line = "app.hex " + options;
        line += std::string(length - line.size(), 'o');
        CommandLine cl = parseCommandLine(line);
        bool refused = length >= kMaxCommandLine;
        EXPECT_EQ(cl.tooLong, refused) << length;
        // A refused line is flagged too long yet never reported empty, so it can't be taken for a
        // run with no arguments.
        EXPECT_FALSE(cl.empty) << length;
        if (!refused) {
            // Only an accepted line is checked for its -P device.
            EXPECT_EQ(cl.portDevice, "/dev/null");
        }
    }
    // An image path given as the first argument does not count: it may be as long
    // as the system allows. The options after it keep their limit.
    const std::string image = "/" + std::string(800, 'd') + "/app.hex";
    // Every path counts as an existing file here, so the first argument is taken as the image.
    auto isFile = [](const std::string&) { return true; };
    std::vector<std::string> args = {"tarvoxfer", image, "-C", "-A3"};
    auto parse = [&] {
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        return parseArguments(int(argv.size()), argv.data(), isFile);
    };
    CommandLine longImage = parse();
    EXPECT_FALSE(longImage.tooLong);
    EXPECT_EQ(longImage.imagePath, image);
    // The -A3 after the long image still applies, giving slot 2.
    EXPECT_EQ(longImage.loadSlot, 2);
    // An option value of kMaxCommandLine characters on its own pushes the options past the limit.
    args.push_back("-O" + std::string(kMaxCommandLine, 'o'));
    EXPECT_TRUE(parse().tooLong);
    // The image path's own limit is kMaxImagePath, and this path, one character longer, is
    // refused.
    args = {"tarvoxfer", "/" + std::string(kMaxImagePath, 'd')};
    EXPECT_TRUE(parse().tooLong) << "longer than any path the system can open";
}

// The trace path can't be opened, so only the in-memory list and the onLine callback are exercised
// until the trace level rises.
TEST(LogListTest, KeepsTheLastHundredLines) {
    LogList log("/nonexistent-dir/trace.txt");
    std::vector<std::string> shown;
    log.onLine = [&](const std::string& l) { shown.push_back(l); };
    for (int i = 1; i <= 101; ++i) log.add("line " + std::to_string(i));
    // The list holds kLogLines entries, while onLine saw all 101.
    ASSERT_EQ(log.lines().size(), kLogLines);
    EXPECT_EQ(log.lines().front(), "line 2") << "the 101st line removes the first";
    EXPECT_EQ(shown.size(), 101u);
    // Raising the trace level to 2 with an unopenable file inserts "NO LOG" just before the next
    // line.
    log.setTraceLevel(2);
    log.add("traced");
    EXPECT_EQ(log.lines()[log.lines().size() - 2], "NO LOG") << "trace file cannot be opened";
    EXPECT_EQ(log.lines().back(), "traced");
}

// The old contents are gone. Lines added before level 2 reach only the list, and the file holds
// just the later lines, each ended by a newline.
TEST(LogListTest, TraceFileAtLevelTwoOnly) {
    const ::tarvo::testing::TempFolder folder;
    const auto path = folder.path() / "trace.txt";
    {
        std::ofstream old(path);
        old << "old contents\n";
    }
    {
        LogList log(path.string());
        log.add("level zero");
        log.setTraceLevel(2);
        log.add("first");
        log.add("second");
    }
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "first\nsecond\n");
}

TEST(PortSettingsTest, NumberOrDevicePath) {
    const ::tarvo::testing::TempFolder folder;
    const std::string path = folder.file("tarvoxfer.ini");
    PortSettings settings(path);
    // With no file yet there is no saved choice.
    EXPECT_FALSE(settings.load()) << "missing value: no port chosen yet";
    ASSERT_TRUE(settings.save({3, ""}));
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.load()->number, 3);
    EXPECT_TRUE(settings.load()->device.empty());
    ASSERT_TRUE(settings.save({1, "/dev/ttyUSB0"}));
    EXPECT_EQ(settings.load()->device, "/dev/ttyUSB0");
    // Saving number 0 with no device makes the next load answer nothing.
    ASSERT_TRUE(settings.save({0, ""}));
    EXPECT_FALSE(settings.load()) << "0 names no port";
}

// Without a port on the command line and none saved, nothing is probed until
// the user chooses one; a port named either way counts as chosen.
TEST(PortSettingsTest, FirstRunHasNoPortChosen) {
    // A saved port counts as chosen, and a -P port overrides the saved one. With neither, the port
    // is not chosen and its number falls back to 1.
    PortChoice saved{2, ""};
    const struct {
        const char* line;
        bool haveSaved;
        bool chosen;
        int number;
    } cases[] = {
        {"app.hex -C", false, false, 1},
        {"app.hex -C", true, true, 2},
        {"app.hex -C -P4", false, true, 4},
        {"app.hex -C -P4", true, true, 4},
    };
    for (const auto& c : cases) {
        ProgramSettings s = settingsFromCommandLine(
            parseCommandLine(c.line), c.haveSaved ? std::optional(saved) : std::nullopt, "/cwd");
        EXPECT_EQ(s.portChosen, c.chosen) << c.line << " saved " << c.haveSaved;
        EXPECT_EQ(s.port.number, c.number) << c.line << " saved " << c.haveSaved;
    }
}

// The timer reads the injected FakeClock, so time moves only when the test moves it.
TEST(DeadlineTimerTest, DueOnTheInjectedClock) {
    testing::FakeClock clock;
    DeadlineTimer timer(clock);
    // Before start, msUntilDue answers -1.
    EXPECT_EQ(timer.msUntilDue(), -1);
    timer.start(500);
    EXPECT_FALSE(timer.due());
    EXPECT_EQ(timer.msUntilDue(), 500);
    clock.now += 499;
    EXPECT_FALSE(timer.due());
    clock.now += 1;
    // The timer is due exactly when 500 ms have passed, not at 499.
    EXPECT_TRUE(timer.due());
    timer.stop();
    // stop makes a due timer not due.
    EXPECT_FALSE(timer.due());
}

}  // namespace
}  // namespace tarvo::xfer
