// The vernelinfo program: its output and exit codes, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>

#include "tarvo/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when std::system cannot start the shell or the program does not end by
// exiting, as when a signal kills it; no case expects -1, so such a run fails.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, not an error, so a failed redirection shows
// up as empty output.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class VernelinfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = VERNELINFO_PATH;
        ASSERT_TRUE(fs::exists(program_)) << program_;
    }

    // Runs `environment program args` through the shell; args are already quoted.
    RunResult run(const fs::path& program, const std::string& args,
                  const std::string& environment = "") {
        // Every run in one test shares both files; the shell's > and 2> empty them first, so a
        // result holds only the latest run's output.
        const fs::path out = scratch_ / "out.txt";
        const fs::path err = scratch_ / "err.txt";
        // With environment FONTCONFIG_FILE='/t/no-fonts.conf' and args "-l chs" this reads
        // FONTCONFIG_FILE='/t/no-fonts.conf' '/p/vernelinfo' -l chs >'/t/out.txt' 2>'/t/err.txt';
        // paths are single-quoted so blanks survive the shell.
        const std::string command = environment + " '" + program.string() + "' " + args + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        RunResult result;
        int status = std::system(command.c_str());
        if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        result.out = readText(out);
        result.err = readText(err);
        return result;
    }

    fs::path program_;
    tarvo::testing::TempFolder temp_{"vernelinfo test"};
    // scratch_ binds to temp_'s path and is declared after temp_, so temp_ is constructed first;
    // declaring it earlier would bind to an object not yet built.
    const fs::path& scratch_ = temp_.path();
};

TEST_F(VernelinfoTest, WithoutArgumentsPrintsTheListAndItsCount) {
    RunResult r = run(program_, "");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string prefix = "Languages: English|French|Spanish|German";
    // rfind at position 0 is a starts-with check: the four western names must lead the list in
    // this order.
    ASSERT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
    const std::string listLine = r.out.substr(0, r.out.find('\n'));
    // Names are bars plus one: "English|French|Spanish|German" has three bars, so 4, and the
    // output must hold Count: 4.
    int names = 1;
    for (char c : listLine) names += c == '|' ? 1 : 0;
    // The newlines on both sides make Count a line of its own and keep "Count: 4" from matching
    // "Count: 40".
    EXPECT_NE(r.out.find("\nCount: " + std::to_string(names) + "\n"), std::string::npos) << r.out;
    for (const char* never : {"Thai", "Korean", "Maylay"}) {
        EXPECT_EQ(listLine.find(never), std::string::npos) << never;
    }
}

// One command line and what it must give: each outLines entry must end a line of standard output,
// and an empty errPart demands an empty standard error.
struct QueryCase {
    const char* title;
    std::string args;
    int exitCode;
    std::vector<std::string> outLines;
    std::string errPart;
};

void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.title;
}

class VernelinfoQueryTest : public VernelinfoTest,
                            public ::testing::WithParamInterface<QueryCase> {};

TEST_P(VernelinfoQueryTest, PrintsTheValuesAndExitCode) {
    const QueryCase& c = GetParam();
    RunResult r = run(program_, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    for (const std::string& line : c.outLines) {
        // Appending a newline pins the value's end, so "Index: 6" does not pass on "Index: 60".
        EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\nin:\n" << r.out;
    }
    if (c.errPart.empty()) {
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    }
}

// Three cases exit 3 yet still expect English's values on standard output; the last three exit 1.
// Each title becomes the test's name, so titles must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Arguments, VernelinfoQueryTest,
    ::testing::Values(
        QueryCase{"Name",
                  "Japanese",
                  0,
                  {"Name: Japanese", "Index: 6", "Locale code: jpn", "Character set: 128",
                   "Code page: 932", "Font name: MS Gothic", "Font size: 12", "Double-byte: 1"},
                  ""},
        QueryCase{"NameWithBlank",
                  "'Chinese Simplified'",
                  0,
                  {"Name: Chinese Simplified", "Character set: 134", "Code page: 936"},
                  ""},
        QueryCase{"LocaleCode",
                  "-l deu",
                  0,
                  {"Name: German", "Index: 3", "Font name: Tahoma", "Supported: 1"},
                  ""},
        QueryCase{"WrongCaseName",
                  "english",
                  3,
                  {"Name: English", "Index: 0"},
                  "name \"english\" selects no language"},
        QueryCase{"UnselectableName", "Thai", 3, {"Name: English"}, "\"Thai\" selects no language"},
        QueryCase{"UnknownCode",
                  "-l wst12",
                  3,
                  {"Name: English", "Code page: 850"},
                  "locale code \"wst12\""},
        QueryCase{"Help",
                  "--help",
                  0,
                  {"Usage: vernelinfo            print the languages offered and their count"},
                  ""},
        QueryCase{"UnknownOption", "-x", 1, {}, "bad command line"},
        QueryCase{"MissingCode", "-l", 1, {}, "bad command line"},
        QueryCase{"TooManyArguments", "English French", 1, {}, "bad command line"}),
    [](const auto& info) { return std::string(info.param.title); });

// With no fonts no double-byte language is offered, so the list is exactly the four western names,
// and chs is still answered but with Supported: 0.
TEST_F(VernelinfoTest, WithoutDoublebyteFontsListsOnlyWesternLanguages) {
    // fontconfig pointed at a configuration that knows no fonts.
    const fs::path config = scratch_ / "no-fonts.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    RunResult r = run(program_, "", "FONTCONFIG_FILE='" + config.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Languages: English|French|Spanish|German\nCount: 4\n");

    r = run(program_, "-l chs", "FONTCONFIG_FILE='" + config.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Supported: 0\n"), std::string::npos) << r.out;
}

// The program looks for libvernel.so beside itself first, so this copy loads the other table;
// Klingon must be found both by name and by the code tlh.
TEST_F(VernelinfoTest, ShowsWhatTheLoadedLibraryAnswers) {
    // A copy of the program beside a library whose table is not the built-in one.
    const fs::path copy = scratch_ / "bin" / "vernelinfo";
    fs::create_directories(copy.parent_path());
    fs::copy_file(program_, copy);
    fs::copy_file(VERNEL_OTHER_TABLE_PATH, copy.parent_path() / "libvernel.so");
    for (const std::string args : {"Klingon", "-l tlh"}) {
        RunResult r = run(copy, args);
        EXPECT_EQ(r.exitCode, 0) << args << ": " << r.err;
        for (const char* line : {"Name: Klingon\n", "Locale code: tlh\n", "Code page: 4242\n"})
            EXPECT_NE(r.out.find(line), std::string::npos) << args << ": " << line << r.out;
    }
    RunResult r = run(copy, "");
    EXPECT_EQ(r.out, "Languages: Klingon\nCount: 1\n");
}

// Standard error gets "vernelinfo: CAPTION: TEXT" through StderrReporter, standard output stays
// empty and the exit code is 2.
TEST_F(VernelinfoTest, WithoutTheComponentReportsTheDllError) {
    // A copy of the program with no libvernel.so beside it nor in ../lib.
    const fs::path lonely = scratch_ / "bin" / "vernelinfo";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(program_, lonely);
    RunResult r = run(lonely, "");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vernelinfo: DLL Error: Fatal error with VERNEL.DLL.\nCall Engineering.\n");
}

}  // namespace
