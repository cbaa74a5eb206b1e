// The options of tarvoterm: accepted forms, refused values, defaults.
#include "tarvo/vterm/command_line.h"

#include <gtest/gtest.h>

namespace tarvo::vterm {
namespace {

// Pins down the values a run with no options gets.
TEST(CommandLine, DefaultsWithoutOptions) {
    TermOptions options;
    std::string error;
    ASSERT_TRUE(parseCommandLine({}, options, error));
    EXPECT_EQ(options.terminal.model, TerminalModel::VK81);
    EXPECT_EQ(options.terminal.version, "1.00");
    EXPECT_EQ(options.terminal.startBaud, 9600);
    EXPECT_FALSE(options.throttle);
    EXPECT_EQ(options.idleLimitSeconds, 0);
}

// Mixes the separate-value and '=' forms. Each option appears once except --fault, which is given
// twice to show that faults accumulate.
TEST(CommandLine, EveryOptionInBothSpellings) {
    TermOptions options;
    std::string error;
    ASSERT_TRUE(parseCommandLine(
        {"--model", "vk61", "--version=2.05", "--names", "INV,,PRICE", "--baud=38400",
         "--transcript", "t.json", "--hex-out=o.hex", "--throttle", "--fault", "nak:app1:2",
         "--fault=badversion", "--idle-limit", "30", "--parent", "4321"},
        options, error))
        << error;
    EXPECT_EQ(options.terminal.model, TerminalModel::VK61);
    EXPECT_EQ(options.terminal.version, "2.05");
    // "INV,,PRICE" fills slots 0 to 2 with an empty middle slot, and the unnamed fourth slot is
    // empty too.
    EXPECT_EQ(options.terminal.names, (std::array<std::string, 4>{"INV", "", "PRICE", ""}));
    EXPECT_EQ(options.terminal.startBaud, 38400);
    EXPECT_EQ(options.transcriptPath, "t.json");
    EXPECT_EQ(options.hexOutPath, "o.hex");
    EXPECT_TRUE(options.throttle);
    EXPECT_EQ(options.terminal.faults.faults().size(), 2u);
    EXPECT_EQ(options.idleLimitSeconds, 30);
    EXPECT_EQ(options.parentPid, 4321);
}

// Each parameter is an argument list that must fail and leave a non-empty message.
class CommandLineRefused : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineRefused, WithAMessage) {
    TermOptions options;
    std::string error;
    EXPECT_FALSE(parseCommandLine(GetParam(), options, error));
    EXPECT_FALSE(error.empty());
}

// Covers an unknown model, a missing value, three malformed versions, an unlisted rate, the letter
// O inside a number, five names, a fifteen-character name, a fault without a selector, a value on
// a flag, idle limits of -1 and 86401, parent ids 1 and x, an unknown option and a stray argument.
INSTANTIATE_TEST_SUITE_P(
    BadArguments, CommandLineRefused,
    ::testing::Values(
        std::vector<std::string>{"--model", "VK99"}, std::vector<std::string>{"--model"},
        std::vector<std::string>{"--version", "1.2"}, std::vector<std::string>{"--version", "a.bc"},
        std::vector<std::string>{"--version", "12.3"}, std::vector<std::string>{"--baud", "4800"},
        std::vector<std::string>{"--baud", "96OO"},
        std::vector<std::string>{"--names", "A,B,C,D,E"},
        std::vector<std::string>{"--names", "FIFTEEN_CHARS__"},
        std::vector<std::string>{"--fault", "nak"}, std::vector<std::string>{"--throttle=yes"},
        std::vector<std::string>{"--idle-limit", "-1"},
        std::vector<std::string>{"--idle-limit", "86401"},
        std::vector<std::string>{"--parent", "1"}, std::vector<std::string>{"--parent", "x"},
        std::vector<std::string>{"--verbose"}, std::vector<std::string>{"stray-argument"}));

// "none" is stored as given, and help is a flag that can sit alongside other options. The usage
// text must document --fault and its nak:SEL form.
TEST(CommandLine, VersionNoneAndHelp) {
    TermOptions options;
    std::string error;
    ASSERT_TRUE(parseCommandLine({"--version", "none", "--help"}, options, error));
    EXPECT_EQ(options.terminal.version, "none");
    EXPECT_TRUE(options.showHelp);
    EXPECT_NE(usageText().find("--fault SPEC"), std::string::npos);
    EXPECT_NE(usageText().find("nak:SEL"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::vterm
