// tarvo --run: the example's transcript, the exit statuses and what bad
// input is told.
#include <gtest/gtest.h>

#include <fstream>

#include "tarvo_program.h"

namespace {

using tarvo::app::testing::TarvoProgram;

class RunCommand : public TarvoProgram {
  protected:
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        return "'" + path(name) + "'";
    }
    static std::string example(const std::string& name) {
        return std::string(TARVO_EXAMPLES_DIR) + "/" + name;
    }
};

// A script of one Display whose next link is empty.
const char* const kBrokenScript =
    "Portable \"Strix VK81\"\r\nLanguage \"Wst8\"\r\nSystemFontSize 8\r\n"
    "Declarations (\r\n    REG \"Default Register\".128 )\r\n"
    "Frame \"App\"(\r\n    /* Entry \"App\"( 50 30 )*/\r\n        Branch (Display \"App.Show\" "
    ")\r\n"
    "    Display \"App.Show\"( /* 150 120 */\r\n        Source(DISPLAYLITERAL \"Hi\"),\r\n"
    "        Special(),\r\n        Destination(),\r\n        Branch()))\r\n";

TEST_F(RunCommand, TheExampleGivesItsKeptTranscript) {
    std::string out;
    ASSERT_EQ(run("--run '" + example("stock.scr") + "' --events '" + example("stock.events") +
                      "' --clock \"2026-01-05 08:30:00\"",
                  &out),
              0)
        << stderr_;
    EXPECT_EQ(out, read(example("stock.transcript")));
    EXPECT_EQ(stderr_, "");
}

TEST_F(RunCommand, JsonLinesOneObjectPerStop) {
    std::string out;
    ASSERT_EQ(run("--run '" + example("stock.scr") + "' --events '" + example("stock.events") +
                      "' --json --clock \"2026-01-05 08:30:00\"",
                  &out),
              0);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = out.find('\n', at)) != std::string::npos; ++at) ++lines;
    // A first stop, one per event, and the end.
    EXPECT_EQ(lines, 1u + 9u + 1u);
    EXPECT_EQ(
        out.rfind(
            "{\"at\":\"stock.Main\",\"type\":\"Menu\",\"waits\":[\"F1\",\"F2\"],\"event\":null,",
            0),
        0u);
    EXPECT_NE(
        out.find(
            "{\"end\":\"no events left\",\"at\":\"stock.Main\",\"registers\":{\"Count\":\"3\""),
        std::string::npos);
    EXPECT_NE(out.find("\"files\":{\"Counted\":[\"4006381333931\",\"4006381333948\",\"77\"]}}\n"),
              std::string::npos);
}

TEST_F(RunCommand, FilesAreLoadedFromTheFolder) {
    std::filesystem::create_directory(path("data"));
    write("data/Counted", "111\r\n222\n");
    const std::string events = write("e.txt", "F2\n");
    std::string out;
    ASSERT_EQ(run("--run '" + example("stock.scr") + "' --events " + events + " --files '" +
                      path("data") + "' --json",
                  &out),
              0);
    EXPECT_NE(out.find("\"serial\":\"111\\u000d\\u000a222\\u000d\\u000a\""), std::string::npos)
        << out;
}

TEST_F(RunCommand, ExitStatuses) {
    const std::string broken = write("broken.scr", kBrokenScript);
    const std::string stock = "'" + example("stock.scr") + "'";
    const struct {
        std::string args;
        int status;
        const char* told;  // on standard error
    } cases[] = {
        {"--run " + broken, 1, ""},
        {"--run " + stock + " --events " + write("bad.txt", "F1\n# fine\nscan 1\npress 2\n"), 2,
         "bad.txt:4: unknown event \"press\""},
        {"--run " + stock + " --events " + write("wait.txt", "wait x\n"), 2,
         "wait.txt:1: wait needs"},
        {"--run " + stock + " --clock \"2026-02-30 00:00:00\"", 2, "--clock needs"},
        {"--run " + stock + " --files " + write("plain", ""), 2, "is not a folder"},
        {"--run " + stock + " --events", 2, "--events needs a value"},
        {"--run", 2, "--run needs a script"},
        {"--run " + stock + " " + stock, 2, "unknown argument"},
        {"--run '" + path("missing.scr") + "'", 2, ""},
        {"--run " + stock + " --events '" + path("none.txt") + "'", 2, "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args), c.status) << stderr_;
        EXPECT_NE(stderr_.find(c.told), std::string::npos) << stderr_;
    }
}

TEST_F(RunCommand, AnEmptyLinkIsNamedInTheTranscript) {
    std::string out;
    EXPECT_EQ(run("--run " + write("broken.scr", kBrokenScript), &out), 1);
    EXPECT_NE(out.find("== end: empty link: App.Show has no next node\nat App.Show\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("|Hi              |"), std::string::npos) << out;
}

}  // namespace
