// Runs the tarvo program as a user would: its exit codes, messages and files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tarvo_program.h"

namespace {

namespace fs = std::filesystem;
using tarvo::app::testing::TarvoProgram;

// Runs the tarvo program as a user would, through the TarvoProgram fixture. `run` returns the exit
// status and leaves standard error in stderr_, and each test checks the status, the messages and
// the files. The statuses seen are 0 for success, 1 for a failed read or write, 2 for a usage
// error, and 3 when the windows cannot open. Resaved scripts are compared without their first
// line, because that header records the path the script was saved to. The test scripts are written
// in binary with CR LF endings, so the reader gets exactly those bytes.
TEST_F(TarvoProgram, UsageAndExitCodes) {
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--bogus"), 2);
    EXPECT_NE(stderr_.find("Usage: tarvo"), std::string::npos);
    EXPECT_EQ(run("--resave"), 2);
    EXPECT_EQ(run("--resave a b c"), 2);
}

// An empty file name is a usage error; the script named before it stays as it was.
TEST_F(TarvoProgram, AnEmptyFileNameIsAUsageErrorAndWritesNothing) {
    const std::string example = read(std::string(TARVO_EXAMPLES_DIR) + "/hello.scr");
    ASSERT_FALSE(example.empty());
    std::ofstream(path("app.scr"), std::ios::binary) << example;
    const std::string app = "'" + path("app.scr") + "'";
    // Each command passes an empty quoted argument. In the first one, the named script would
    // otherwise be the file written.
    const std::vector<std::string> commands = {"--resave " + app + " ''", "--resave ''",
                                               "--check ''", "--export " + app + " ''"};
    for (const std::string& args : commands) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_NE(stderr_.find("a file name is empty"), std::string::npos) << args << stderr_;
        EXPECT_EQ(read(path("app.scr")), example) << args;
    }
}

// Without a display the windows cannot open: a clear message and status 3,
// never an abort, whether no display is named or the named one is not there.
TEST_F(TarvoProgram, WithoutADisplayTheWindowsExplainWhatToUseInstead) {
    const std::string example = "'" + std::string(TARVO_EXAMPLES_DIR) + "/hello.scr'";
    // The first environment names no display at all. The second names display :9999, which the
    // test expects not to exist.
    const char* environments[] = {"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM",
                                  "env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999"};
    for (const char* environment : environments) {
        // The program is tried both with no arguments and with a script.
        for (const std::string& args : {std::string(), example}) {
            std::string errFile = path("stderr.txt");
            std::string command = std::string(environment) + " '" + program_ + "' " + args +
                                  " >/dev/null 2>'" + errFile + "'";
            // std::system is called directly so the environment can be prefixed. WIFEXITED fails
            // the test if the program was killed by a signal, for example on an abort.
            int status = std::system(command.c_str());
            ASSERT_TRUE(WIFEXITED(status)) << environment << args;
            EXPECT_EQ(WEXITSTATUS(status), 3) << environment << args;
            std::string err = read(errFile);
            EXPECT_NE(err.find("the windows cannot open"), std::string::npos) << err;
            EXPECT_NE(err.find("--resave"), std::string::npos) << err;
        }
    }
}

TEST_F(TarvoProgram, ResaveOfTheExampleGivesTheSameScript) {
    const std::string example = std::string(TARVO_EXAMPLES_DIR) + "/hello.scr";
    ASSERT_FALSE(read(example).empty());
    EXPECT_EQ(run("--resave '" + example + "' '" + path("hello.scr") + "'"), 0) << stderr_;
    EXPECT_EQ(stderr_, "");
    std::string saved = read(path("hello.scr"));
    // The header records the output path after "Tarvo Script Program :".
    EXPECT_NE(saved.find("/* Tarvo Script Program : " + path("hello.scr") + " @ "),
              std::string::npos);
    EXPECT_EQ(withoutFirstLine(saved), withoutFirstLine(read(example)));
}

TEST_F(TarvoProgram, ResaveUpgradesOldFormatInPlace) {
    // A script in the previous format, resaved with a single argument, is rewritten in place. It
    // gains a Portable line, and its frame name gains the file's stem as a prefix, "old.".
    std::ofstream(path("old.scr"), std::ios::binary)
        << "/* Tarvo Script Program : old.scr @ 10 10 5 5 100 25 80 38 \"Arial\" -13 C00 3 */\r\n"
           "Declarations (\r\n    FIELD \"F\".2,\r\n    TEMPLATE \"T\" (\r\n        \"F\" ) )\r\n"
           "Frame \"Main\"( /* 10 20 */\r\n    /* Entry \"Main\"( 50 30 )*/\r\n        Branch ( "
           "))\r\n";
    EXPECT_EQ(run("--resave '" + path("old.scr") + "'"), 0) << stderr_;
    EXPECT_NE(stderr_.find("previous version"), std::string::npos);
    std::string saved = read(path("old.scr"));
    EXPECT_NE(saved.find("\r\nPortable \"Strix VK81\"\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nFrame \"old.Main\"( /* 10 20 */"), std::string::npos) << saved;
}

TEST_F(TarvoProgram, ATemplateFieldThatIsNotDeclaredShowsItsMessage) {
    // The template lists the field "Nowhere", which is never declared. The resave still exits with
    // 0, but the message must appear in full rather than as an unknown message.
    std::ofstream(path("lost.scr"), std::ios::binary)
        << "/* Tarvo Script Program : lost.scr @ 10 10 5 5 100 25 80 38 \"Arial\" -13 C00 3 */\r\n"
           "Declarations (\r\n    FIELD \"F\".2,\r\n    TEMPLATE \"T\" (\r\n        \"F\",\r\n"
           "        \"Nowhere\" ) )\r\n"
           "Frame \"Main\"( /* 10 20 */\r\n    /* Entry \"Main\"( 50 30 )*/\r\n        Branch ( "
           "))\r\n";
    EXPECT_EQ(run("--resave '" + path("lost.scr") + "' '" + path("out.scr") + "'"), 0) << stderr_;
    EXPECT_NE(stderr_.find("tarvo: File Read Error: The template contains a field name that has "
                           "not been defined. Your source file has been corrupted."),
              std::string::npos)
        << stderr_;
    EXPECT_EQ(stderr_.find("Unknown message"), std::string::npos) << stderr_;
}

TEST_F(TarvoProgram, FailuresExitWithOneAndSayWhy) {
    EXPECT_EQ(run("--resave '" + path("missing.scr") + "'"), 1);
    EXPECT_NE(stderr_.find("Error opening file"), std::string::npos);

    std::ofstream(path("bad.scr"), std::ios::binary)
        << "/* header */\r\nDeclarations (\r\n    TEMPLATE \"T\" ( ) )\r\n"
           "Frame \"A\"( /* 1 */\r\n";
    EXPECT_EQ(run("--resave '" + path("bad.scr") + "' '" + path("out.scr") + "'"), 1);
    EXPECT_NE(stderr_.find("Syntax error on line 4."), std::string::npos) << stderr_;
    EXPECT_FALSE(fs::exists(path("out.scr")));

    // What is no script file is refused with its reason, never read whole.
    fs::create_directories(path("folder.scr"));
    // /dev/zero never ends and a folder has no content, so both are refused before any read.
    for (const std::string& notAFile : {std::string("/dev/zero"), path("folder.scr")}) {
        EXPECT_EQ(run("--resave '" + notAFile + "' '" + path("out.scr") + "'"), 1) << notAFile;
        EXPECT_NE(stderr_.find("not a regular file"), std::string::npos) << stderr_;
        EXPECT_FALSE(fs::exists(path("out.scr")));
    }
}

TEST_F(TarvoProgram, ResaveThroughALinkSavesTheFileItNames) {
    const std::string example = std::string(TARVO_EXAMPLES_DIR) + "/hello.scr";
    fs::create_directories(path("real"));
    fs::copy_file(example, path("real/hello.scr"));
    // The link's target is relative, so it resolves against the link's own folder.
    fs::create_symlink("real/hello.scr", path("hello.scr"));
    EXPECT_EQ(run("--resave '" + path("hello.scr") + "'"), 0) << stderr_;
    // The link is kept, and the script is saved into the file it names.
    EXPECT_TRUE(fs::is_symlink(path("hello.scr")));
    EXPECT_EQ(withoutFirstLine(read(path("real/hello.scr"))), withoutFirstLine(read(example)));
}

}  // namespace
