// tarvo --run: the example's transcript, the exit statuses and what bad
// input is told.
#include <gtest/gtest.h>

#include <fstream>

#include "tarvo_program.h"

namespace {

using tarvo::app::testing::TarvoProgram;

// Tests `tarvo --run`. The RunCommand helpers write input files into the test folder and return
// their shell-quoted paths, and make variants of the stock example by replacing one text fragment.
// `run` captures standard output when given a string, and standard error is left in stderr_. A
// fixed --clock makes the transcript reproducible, so it can be compared byte for byte with the
// kept one. ExitStatuses pairs each argument list with its expected status and with a fragment
// that standard error must contain.
class RunCommand : public TarvoProgram {
  protected:
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(path(name), std::ios::binary) << text;
        // The path is returned in single quotes, ready to go into a command line.
        return "'" + path(name) + "'";
    }
    static std::string example(const std::string& name) {
        return std::string(TARVO_EXAMPLES_DIR) + "/" + name;
    }
    // The example with `from` replaced by `to` in its script text.
    std::string changedExample(const std::string& name, const std::string& from,
                               const std::string& to) {
        // The text always comes from stock.scr; `name` is only the file written.
        std::string text = read(example("stock.scr"));
        const std::size_t at = text.find(from);
        // If the fragment is no longer in the example, the check fails but the unchanged text is
        // still written.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return write(name, text);
    }
    // The example whose AskItem display has no next node.
    std::string brokenExample() {
        // Emptying AskItem's branch leaves its display with no next node.
        return changedExample("broken.scr", "Branch( Input \"stock.Scan\"))", "Branch())");
    }
};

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
    // This counts newline characters. The expected 11 is one first stop, nine events and the end.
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
    // A bare LF in the loaded file becomes CR LF, so "111\r\n222\n" is read as "111\r\n222\r\n".
    EXPECT_NE(out.find("\"serial\":\"111\\u000d\\u000a222\\u000d\\u000a\""), std::string::npos)
        << out;
}

TEST_F(RunCommand, ExitStatuses) {
    const std::string broken = brokenExample();
    const std::string looping =
        changedExample("loop.scr", "Branch( Menu \"stock.Main\",  Menu \"stock.Main\")),",
                       "Branch( Output \"stock.SendList\",  Menu \"stock.Main\")),");
    const std::string stock = "'" + example("stock.scr") + "'";
    const std::string f1 = write("f1.txt", "F1\n");
    const std::string f2 = write("f2.txt", "F2\n");
    const struct {
        std::string args;
        int status;
        const char* told;  // on standard error
    } cases[] = {
        {"--run " + stock, 0, ""},
        {"--run " + broken + " --events " + f1, 1, ""},
        {"--run " + looping + " --events " + f2, 1, ""},
        {"--run " + looping, 0, ""},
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
        // An empty `told` always passes, because finding an empty string returns 0.
        EXPECT_NE(stderr_.find(c.told), std::string::npos) << stderr_;
    }
}

TEST_F(RunCommand, AnEmptyLinkIsNamedInTheTranscript) {
    std::string out;
    // The transcript names the node with the empty link and then shows its screen.
    EXPECT_EQ(run("--run " + brokenExample() + " --events " + write("f1.txt", "F1\n"), &out), 1);
    EXPECT_NE(
        out.find("-- F1\n== end: empty link: stock.AskItem has no next node\nat stock.AskItem\n"
                 "+----------------+\n|Scan an item    |\n"),
        std::string::npos)
        << out;
}

}  // namespace
