// The file-level driver and the tarvocomp command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "script_builder.h"
#include "tarvo/common/process.h"
#include "tarvo/compiler/compile_driver.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::compiler {
namespace {

namespace fs = std::filesystem;
using testing::kReturnNode;
using testing::scriptWithNodes;

class Driver : public ::testing::Test {
  protected:
    std::string writeScript(const std::string& name, const std::string& text) {
        return temp_.write(name, text);
    }
    bool exists(const std::string& name) const { return temp_.exists(name); }

    ::tarvo::testing::TempFolder temp_{"tarvocomp driver"};  // a blank in every path
    const fs::path& folder_ = temp_.path();
    CollectedMessages messages_;
    CompileDriver driver_{messages_};
};

TEST_F(Driver, SplitsFolderAndBaseName) {
    const struct {
        std::string path;
        std::string folder;
        std::string base;
    } cases[] = {
        {"/a/b/orders.old.scr", "/a/b", "orders.old"},
        {"/a b/my app.scr", "/a b", "my app"},
        {"/x/noext", "/x", "noext"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(driver_.splitPath(c.path));
        EXPECT_EQ(driver_.folder(), c.folder);
        EXPECT_EQ(driver_.baseName(), c.base);
    }
    EXPECT_FALSE(driver_.splitPath("/a/b/"));
    EXPECT_EQ(driver_.baseName(), "noext") << "an empty base name keeps the old names";
    ASSERT_TRUE(driver_.splitPath("rel.scr"));
    EXPECT_EQ(driver_.folder(), fs::current_path().string());
}

TEST_F(Driver, ListingKeepsRecordFileAndListing) {
    std::string path = writeScript("Orders.Old.scr", scriptWithNodes(kReturnNode));
    for (bool listing : {false, true}) {
        driver_.setListing(listing);
        ASSERT_TRUE(driver_.compile(path));
        EXPECT_TRUE(exists("Orders.Old.hex"));
        EXPECT_EQ(exists("Orders.Old.loc"), listing);
        EXPECT_EQ(exists("Orders.Old.lst"), listing);
    }
    EXPECT_EQ(messages_.logLines.front(), "Compiling " + lowerCase(path));
}

TEST_F(Driver, WindowsLineEndsCompileLikeLinuxOnes) {
    std::string script =
        scriptWithNodes("Copy )", "Portable \"VK7100\"\nLanguage \"Wst8\"\nSystemFontSize 8\n");
    std::string crlf;
    for (char c : script) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_FALSE(driver_.compile(writeScript("w.scr", crlf)));
    EXPECT_EQ(messages_.logLines.back(), "Syntax Error (line 8)");
}

TEST_F(Driver, SyntaxErrorLeavesNoOutputs) {
    driver_.setListing(true);
    EXPECT_FALSE(driver_.compile(writeScript("bad.scr", scriptWithNodes(kReturnNode) + ";")));
    EXPECT_FALSE(exists("bad.hex"));
    EXPECT_FALSE(exists("bad.loc"));
    EXPECT_FALSE(exists("bad.lst"));
}

TEST_F(Driver, MissingAndEmptyScripts) {
    EXPECT_FALSE(driver_.compile((folder_ / "none.scr").string()));
    EXPECT_NE(messages_.consoleText.find("Error opening none.scr\n"), std::string::npos);
    EXPECT_FALSE(driver_.compile(writeScript("empty.scr", "")));
    EXPECT_NE(messages_.consoleText.find("Error empty.scr is empty\n"), std::string::npos);
}

// Frames of Display nodes with three texts of `textLength` characters each.
std::string bigScript(int nodes, int textLength) {
    std::string text = "LITERAL \"" + std::string(textLength, 't') + "\"";
    std::string script = "Declarations (\nREG \"R\"\n)\nFrame \"F\" (\n";
    for (int i = 0; i < nodes; ++i)
        script += "Display \"F.D" + std::to_string(i) + "\" ( Source( " + text + ", " + text +
                  ", " + text + " ), Special(), Destination(), Branch( Return \"F.R\" ) ),\n";
    return script + kReturnNode + " )";
}

TEST_F(Driver, ImageOverTheSizeLimitIsRefused) {
    std::string path = writeScript("big.scr", bigScript(220, 100));
    std::ofstream(folder_ / "big.hex") << "stale";
    EXPECT_FALSE(driver_.compile(path));
    EXPECT_GT(driver_.lastResult().imageBytes, kMaxImageBytes);
    EXPECT_EQ(messages_.logLines.back(), "Error: HEX File Exceeds Application Size Limit.");
    EXPECT_FALSE(exists("big.hex"));
}

// Code is written in whole words, so the largest possible image holds 65,534 bytes.
TEST_F(Driver, SizeLimitBoundary) {
    // 199 big Display nodes and 22 Return nodes (4 bytes each) come close to the limit; a
    // trailing Copy text of k characters adds k + 1 bytes rounded up to even: search the
    // lengths that land exactly on 65,534 and 65,536 bytes.
    auto scriptWithTail = [](int k) {
        std::string script = bigScript(199, 100);
        std::string returns;
        for (int i = 0; i < 22; ++i) returns += std::string(kReturnNode) + ",\n";
        script.insert(
            script.rfind("Return \"F.R\""),
            returns + "Copy \"F.C\" ( Source( LITERAL \"" + std::string(k, 'c') +
                "\" ), Special(), Destination( REG \"R\" ), Branch( Return \"F.R\" ) ),\n");
        return script;
    };
    std::map<uint64_t, int> lengthForSize;
    for (int k = 100; k < 130; ++k) {
        CollectedMessages quiet;
        lengthForSize.emplace(testing::compileText(scriptWithTail(k), quiet).imageBytes, k);
    }
    ASSERT_TRUE(lengthForSize.count(65534) && lengthForSize.count(65536))
        << "adjust the base script: sizes " << lengthForSize.begin()->first << " to "
        << lengthForSize.rbegin()->first;

    ASSERT_TRUE(driver_.compile(writeScript("fits.scr", scriptWithTail(lengthForSize[65534]))));
    EXPECT_TRUE(exists("fits.hex"));
    EXPECT_FALSE(driver_.compile(writeScript("over.scr", scriptWithTail(lengthForSize[65536]))));
    EXPECT_FALSE(exists("over.hex"));
}

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs tarvocomp (built beside the test program) in `folder`. It runs without any
// display, as in a build job, unless `environment` names one: with one, the plain
// form would open its window and wait.
fs::path builtTarvocomp() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "tarvocomp";
}

ProgramRun runTarvocomp(const std::vector<std::string>& arguments, const fs::path& folder,
                        const std::vector<std::string>& environment = {},
                        const fs::path& program = builtTarvocomp()) {
    tarvo::ProcessOptions options;
    options.workingDirectory = folder.string();
    options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    options.setEnv = environment;
    tarvo::ProcessOutput run = tarvo::runProcess(program.string(), arguments, options);
    return {run.exitCode, run.out + run.err};
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(Driver, BatchCommandLineJoinsArgumentsIntoOnePath) {
    writeScript("my app.scr", scriptWithNodes(kReturnNode));
    ProgramRun run = runTarvocomp({"--batch", "my", "app.scr"}, folder_);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(has(run.output, "Compiling my app.scr"));
    EXPECT_TRUE(has(run.output, "Node Count = 1"));
    EXPECT_TRUE(exists("my app.hex"));
    run = runTarvocomp({"--batch", "no", "such.scr"}, folder_);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(has(run.output, "Syntax Error (line 1)"));
    EXPECT_EQ(runTarvocomp({}, folder_).exitCode, 2);
}

// Neither form may report success for an image that was not written.
TEST_F(Driver, ImageThatCannotBeWrittenFailsWithStatusOne) {
    writeScript("hello.scr", scriptWithNodes(kReturnNode));
    for (auto arguments : {std::vector<std::string>{"--batch", "hello.scr"}, {"hello.scr"}}) {
        fs::create_directory(folder_ / "hello.hex");  // cannot be replaced by a file, even for root
        ProgramRun run = runTarvocomp(arguments, folder_);
        EXPECT_TRUE(fs::is_directory(folder_ / "hello.hex"))
            << "a folder in the way is not removed";
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_EQ(run.output.find("Error creating hello.hex"),
                  run.output.rfind("Error creating hello.hex"))
            << "said once on standard output, though meant for the log and the console";
        EXPECT_TRUE(has(run.output, "Error creating hello.hex"));
        EXPECT_TRUE(has(run.output, "Program Failed HEX Code Generation Phase."));
        EXPECT_FALSE(has(run.output, "Program Completed HEX Code Generation Phase."));
        EXPECT_FALSE(has(run.output, "Node Count"));
    }
}

// Without a window the plain form starts tarvoxfer too; when none can be found the
// image stays, but the exit status must not say that all went well.
TEST_F(Driver, TransferUtilityThatCannotStartFailsThePlainForm) {
    writeScript("hello.scr", scriptWithNodes(kReturnNode));
    fs::create_directory(folder_ / "bin");
    fs::create_directory(folder_ / "empty");
    const fs::path alone = folder_ / "bin" / "tarvocomp";  // no tarvoxfer beside it
    fs::copy_file(builtTarvocomp(), alone);
    ProgramRun run =
        runTarvocomp({"hello.scr"}, folder_, {"PATH=" + (folder_ / "empty").string()}, alone);
    EXPECT_EQ(run.exitCode, kExitTransferNotStarted) << run.output;
    EXPECT_TRUE(has(run.output, "Can't access TarvoXfer tool to download application"));
    EXPECT_TRUE(exists("hello.hex"));
    run = runTarvocomp({"--batch", "hello.scr"}, folder_, {"PATH=" + (folder_ / "empty").string()},
                       alone);
    EXPECT_EQ(run.exitCode, kExitImageWritten) << "batch mode never starts tarvoxfer";
}

// Scripts may lie in a folder that other users share (a team folder, /tmp): a link
// planted at an output's name is replaced by the output, and what it names is untouched.
TEST_F(Driver, LinksPlantedAtTheOutputsAreNeverWrittenThrough) {
    writeScript("app.scr", scriptWithNodes(kReturnNode));
    const std::string victim = temp_.write("victim.txt", "precious");
    const char* outputs[] = {"app.hex", "app.loc", "app.lst"};
    for (const char* name : outputs)
        ASSERT_EQ(::symlink(victim.c_str(), (folder_ / name).c_str()), 0) << name;
    driver_.setListing(true);
    ASSERT_TRUE(driver_.compile((folder_ / "app.scr").string()));
    EXPECT_EQ(temp_.read("victim.txt"), "precious");
    for (const char* name : outputs) {
        EXPECT_FALSE(fs::is_symlink(folder_ / name)) << name;
        EXPECT_NE(temp_.read(name), "") << name;
    }
    // Without the listing the stale record file goes: the link, not what it names.
    ASSERT_EQ(::symlink(victim.c_str(), (folder_ / "app2.loc").c_str()), 0);
    writeScript("app2.scr", scriptWithNodes(kReturnNode));
    driver_.setListing(false);
    ASSERT_TRUE(driver_.compile((folder_ / "app2.scr").string()));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "app2.loc")));
    EXPECT_EQ(temp_.read("victim.txt"), "precious");
}

// A display named but not reachable: the plain form logs to standard output.
TEST_F(Driver, UnreachableDisplayFallsBackToStandardOutput) {
    writeScript("bad.scr", scriptWithNodes(kReturnNode) + ";");
    const std::vector<std::string> environments[] = {
        {"DISPLAY=:31999"},
        {"QT_QPA_PLATFORM=xcb"},
        {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=no-such-wayland-display",
         "XDG_RUNTIME_DIR=/tmp"},
    };
    for (const auto& environment : environments) {
        ProgramRun run = runTarvocomp({"bad.scr"}, folder_, environment);
        EXPECT_EQ(run.exitCode, 1) << environment.front() << ": " << run.output;
        EXPECT_TRUE(has(run.output, "Syntax Error (line 7)")) << environment.front();
    }
}

TEST_F(Driver, RefusesWhatIsNotARegularFileOfSensibleSize) {
    fs::create_directory(folder_ / "folder.scr");
    ASSERT_EQ(::mkfifo((folder_ / "pipe.scr").c_str(), 0600), 0);  // would block a reader
    {
        // Sparse: just past the limit without using the disk.
        std::ofstream huge(folder_ / "huge.scr");
        huge.seekp(kMaxScriptBytes);
        huge.put('x');
    }
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {"/dev/zero", "Error zero.scr is not a regular file"},
        {"pipe.scr", "Error pipe.scr is not a regular file"},
        {"folder.scr", "Error folder.scr is not a regular file"},
        {"huge.scr", "Error huge.scr is larger than " + std::to_string(kMaxScriptBytes) + " bytes"},
    };
    for (const auto& c : cases) {
        ProgramRun run = runTarvocomp({"--batch", c.path}, folder_);
        EXPECT_EQ(run.exitCode, 1) << c.path;
        EXPECT_TRUE(has(run.output, c.message)) << c.path << ": " << run.output;
        EXPECT_TRUE(has(run.output, "Syntax Error (line 1)")) << c.path;
    }
}

// Counts the writes that reach the stream's file.
ssize_t countWrite(void* count, const char*, size_t size) {
    ++*static_cast<int*>(count);
    return static_cast<ssize_t>(size);
}

TEST(StreamMessages, SkippedCharactersAreBufferedNotWrittenOneByOne) {
    int writes = 0;
    cookie_io_functions_t functions{nullptr, countWrite, nullptr, nullptr};
    std::FILE* out = ::fopencookie(&writes, "w", functions);
    ASSERT_NE(out, nullptr);
    StreamMessages messages(out);
    for (int i = 0; i < 100000; ++i) messages.console("x");
    messages.log("done");
    std::fclose(out);
    EXPECT_LT(writes, 100);
}

}  // namespace
}  // namespace tarvo::compiler
