/*
 * Exercises runDownload, which works from the DocumentState: it may ask message 402, save, show
 * one message, run the check and start the compiler with the script path. It also exercises
 * findProgram, which picks the program to run. FakeHost stands in for the window. It answers
 * questions from its sink's script and records each save's chooseFile, each check and each start.
 * A successful save clears the state's flags the way a real save would. Every case builds its own
 * state and host, so nothing carries over from one case to the next.
 */
#include "tarvo/shell/download_command.h"
#include "tarvo/testing/recording_sink.h"
#include "tarvo/testing/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace tarvo::shell {
namespace {

// Answers the command's questions from a script and records what it did.
class FakeHost : public DownloadHost {
  public:
    tarvo::testing::RecordingSink sink;  // message 402 and the messages
    bool saveSucceeds = true;
    bool checkPasses = true;
    bool startSucceeds = true;
    // Must point at the same state given to runDownload before any save, since save() writes
    // through it unchecked.
    DocumentState* state = nullptr;

    std::vector<bool> saves;  // chooseFile of each save
    int checks = 0;
    std::vector<std::pair<std::string, std::string>> starts;

    DiagnosticSink& diagnostics() override { return sink; }
    // A successful save clears modified, neverSaved and convertedModel; only a save through the
    // Save dialog (chooseFile) sets a path, so the start that follows sees "/chosen/app.scr".
    bool save(bool chooseFile) override {
        saves.push_back(chooseFile);
        if (saveSucceeds) {
            if (chooseFile) state->path = "/chosen/app.scr";
            state->modified = state->neverSaved = state->convertedModel = false;
        }
        return saveSucceeds;
    }
    bool checkApplication() override {
        ++checks;
        return checkPasses;
    }
    bool startProcess(const std::string& program, const std::string& argument) override {
        starts.emplace_back(program, argument);
        return startSucceeds;
    }
};

// The blank in the path is there to show it reaches the compiler as a single argument.
const DocumentState kSaved{true, false, false, false, "/apps/my app.scr"};
const DocumentState kSavedChanged{true, true, false, false, "/apps/my app.scr"};
const DocumentState kNewChanged{true, true, true, false, ""};
// Converted but unchanged: the converted flag alone decides this case.
const DocumentState kConverted{true, false, false, true, "/apps/old.scr"};

TEST(Download, SaveRulesMessagesAndWhatStarts) {
    struct Case {
        const char* what;
        DocumentState state;
        Answer answer;
        bool saveSucceeds;
        DownloadOutcome outcome;
        std::vector<MessageId> messages;
        std::vector<bool> saves;
        std::string started;  // the script path given to the compiler; empty: nothing
    };
    // An unchanged saved file starts at once. A changed one asks 402; Yes saves to its own path
    // (chooseFile false), while No or a failed save starts the file on disk, a failure showing
    // 320. A never-saved one has no file, so No, or a cancelled Save dialog, ends NotSaved with
    // 321.
    const Case cases[] = {
        {"saved, unchanged: no question",
         kSaved,
         Answer::Yes,
         true,
         DownloadOutcome::Started,
         {},
         {},
         "/apps/my app.scr"},
        {"changed, Yes saves under its path",
         kSavedChanged,
         Answer::Yes,
         true,
         DownloadOutcome::Started,
         {},
         {false},
         "/apps/my app.scr"},
        {"changed, save fails: 320, previous file",
         kSavedChanged,
         Answer::Yes,
         false,
         DownloadOutcome::Started,
         {msg::kSaveFailedDownloadOld},
         {false},
         "/apps/my app.scr"},
        {"changed, No: previous file",
         kSavedChanged,
         Answer::No,
         true,
         DownloadOutcome::Started,
         {},
         {},
         "/apps/my app.scr"},
        {"changed, Cancel",
         kSavedChanged,
         Answer::Cancel,
         true,
         DownloadOutcome::Cancelled,
         {},
         {},
         ""},
        {"never saved, No: 321",
         kNewChanged,
         Answer::No,
         true,
         DownloadOutcome::NotSaved,
         {msg::kSaveBeforeDownload},
         {},
         ""},
        {"never saved, Yes asks for a file",
         kNewChanged,
         Answer::Yes,
         true,
         DownloadOutcome::Started,
         {},
         {true},
         "/chosen/app.scr"},
        // No file was ever written: nothing to download, whatever 320 says.
        {"never saved, Save dialog cancelled",
         kNewChanged,
         Answer::Yes,
         false,
         DownloadOutcome::NotSaved,
         {msg::kSaveBeforeDownload},
         {true},
         ""},
        {"older model: 328 and nothing else",
         kConverted,
         Answer::Yes,
         true,
         DownloadOutcome::ConvertedModel,
         {msg::kDesignedForOtherModel},
         {},
         ""},
    };
    for (const auto& c : cases) {
        DocumentState state = c.state;
        FakeHost host;
        host.state = &state;
        host.sink.answers = {c.answer};
        host.saveSucceeds = c.saveSucceeds;
        // The host changes this same local copy during a save, so runDownload sees the result of
        // its own save.
        EXPECT_EQ(runDownload(state, host, "/bin/tarvocomp"), c.outcome) << c.what;
        // 402 is asked exactly when the state is modified and not converted; a converted model
        // ends with 328 before any question.
        EXPECT_EQ(host.sink.askedIds(), c.state.modified && !c.state.convertedModel
                                            ? std::vector<MessageId>{msg::kSaveChanges}
                                            : std::vector<MessageId>{})
            << c.what;
        EXPECT_EQ(host.sink.shownIds(), c.messages) << c.what;
        EXPECT_EQ(host.saves, c.saves) << c.what;
        if (c.started.empty()) {
            EXPECT_TRUE(host.starts.empty()) << c.what;
        } else {
            ASSERT_EQ(host.starts.size(), 1u) << c.what;
            EXPECT_EQ(host.starts[0].first, "/bin/tarvocomp") << c.what;
            // The path is one argument, blanks and all.
            EXPECT_EQ(host.starts[0].second, c.started) << c.what;
        }
    }
}

// A failing check ends CheckFailed after one check, with nothing started and no message shown by
// runDownload.
TEST(Download, AFailedCheckStartsNothing) {
    DocumentState state = kSaved;
    FakeHost host;
    host.state = &state;
    host.checkPasses = false;
    EXPECT_EQ(runDownload(state, host, "/bin/tarvocomp"), DownloadOutcome::CheckFailed);
    EXPECT_EQ(host.checks, 1);
    EXPECT_TRUE(host.starts.empty());
    EXPECT_TRUE(host.sink.shownIds().empty());
}

// An empty program path (nothing found) and a start that fails end the same way:
// CompilerNotStarted and message 308.
TEST(Download, ACompilerThatCannotBeStartedOrFoundShows308) {
    for (bool found : {true, false}) {
        DocumentState state = kSaved;
        FakeHost host;
        host.state = &state;
        host.startSucceeds = false;
        EXPECT_EQ(runDownload(state, host, found ? "/bin/tarvocomp" : ""),
                  DownloadOutcome::CompilerNotStarted);
        EXPECT_EQ(host.sink.shownIds(), std::vector<MessageId>{msg::kCannotStartCompiler});
    }
}

// Without an application it returns before any check or message.
TEST(Download, NothingHappensWithoutAnApplication) {
    DocumentState state;
    FakeHost host;
    host.state = &state;
    EXPECT_EQ(runDownload(state, host, "/bin/tarvocomp"), DownloadOutcome::NoApplication);
    EXPECT_TRUE(host.sink.shownIds().empty());
    EXPECT_EQ(host.checks, 0);
}

class FindProgram : public ::testing::Test {
  protected:
    // Every directory exists, so between the steps below only whether the file is there and its
    // mode change.
    void SetUp() override {
        for (auto d : {"beside", "first", "second", "plain"})
            std::filesystem::create_directories(root / d);
    }
    // Writes a tiny shell script; mode 0755 makes it runnable, while 0644 leaves it present but
    // not executable.
    std::string make(const char* dir, bool executable) {
        auto path = root / dir / "tarvocomp";
        std::ofstream(path) << "#!/bin/sh\n";
        ::chmod(path.c_str(), executable ? 0755 : 0644);
        return path.string();
    }
    std::string dir(const char* name) { return (root / name).string(); }
    tarvo::testing::TempFolder folder{"tarvo-find-program"};
    const std::filesystem::path& root = folder.path();
};

TEST_F(FindProgram, BesideTheProgramFirstThenTheSearchPathSkippingWhatCannotRun) {
    std::string plain = make("plain", false);
    std::string second = make("second", true);
    // Colon-separated like PATH: "missing" does not exist and "plain" holds a file that cannot
    // run.
    std::string path =
        dir("missing") + ":" + dir("plain") + ":" + dir("first") + ":" + dir("second");
    // Both are skipped, so "second" is the first hit even though it is last on the path.
    EXPECT_EQ(findProgram("tarvocomp", dir("beside"), path), second);
    std::string first = make("first", true);
    EXPECT_EQ(findProgram("tarvocomp", dir("beside"), path), first);
    std::string beside = make("beside", true);
    // A program beside the running one beats the whole search path.
    EXPECT_EQ(findProgram("tarvocomp", dir("beside"), path), beside);
    // Nothing runnable anywhere, or nothing to search, gives an empty string.
    EXPECT_EQ(findProgram("tarvocomp", dir("missing"), dir("plain")), "");
    EXPECT_EQ(findProgram("tarvocomp", "", ""), "");
}

}  // namespace
}  // namespace tarvo::shell
