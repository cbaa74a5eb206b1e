#include "tarvo/shell/download_command.h"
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
    Choice saveAnswer = Choice::Yes;
    bool saveSucceeds = true;
    bool checkPasses = true;
    bool startSucceeds = true;
    DocumentState* state = nullptr;

    std::vector<int> messages;
    int questions = 0;
    std::vector<bool> saves;  // chooseFile of each save
    int checks = 0;
    std::vector<std::pair<std::string, std::string>> starts;

    Choice askSaveChanges() override {
        ++questions;
        return saveAnswer;
    }
    void showMessage(int id) override { messages.push_back(id); }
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

const DocumentState kSaved{true, false, false, false, "/apps/my app.scr"};
const DocumentState kSavedChanged{true, true, false, false, "/apps/my app.scr"};
const DocumentState kNewChanged{true, true, true, false, ""};
const DocumentState kConverted{true, false, false, true, "/apps/old.scr"};

TEST(Download, SaveRulesMessagesAndWhatStarts) {
    struct Case {
        const char* what;
        DocumentState state;
        Choice answer;
        bool saveSucceeds;
        DownloadOutcome outcome;
        std::vector<int> messages;
        std::vector<bool> saves;
        std::string started;  // the script path given to the compiler; empty: nothing
    };
    const Case cases[] = {
        {"saved, unchanged: no question",
         kSaved,
         Choice::Yes,
         true,
         DownloadOutcome::Started,
         {},
         {},
         "/apps/my app.scr"},
        {"changed, Yes saves under its path",
         kSavedChanged,
         Choice::Yes,
         true,
         DownloadOutcome::Started,
         {},
         {false},
         "/apps/my app.scr"},
        {"changed, save fails: 320, previous file",
         kSavedChanged,
         Choice::Yes,
         false,
         DownloadOutcome::Started,
         {320},
         {false},
         "/apps/my app.scr"},
        {"changed, No: previous file",
         kSavedChanged,
         Choice::No,
         true,
         DownloadOutcome::Started,
         {},
         {},
         "/apps/my app.scr"},
        {"changed, Cancel",
         kSavedChanged,
         Choice::Cancel,
         true,
         DownloadOutcome::Cancelled,
         {},
         {},
         ""},
        {"never saved, No: 321",
         kNewChanged,
         Choice::No,
         true,
         DownloadOutcome::NotSaved,
         {321},
         {},
         ""},
        {"never saved, Yes asks for a file",
         kNewChanged,
         Choice::Yes,
         true,
         DownloadOutcome::Started,
         {},
         {true},
         "/chosen/app.scr"},
        // No file was ever written: nothing to download, whatever 320 says.
        {"never saved, Save dialog cancelled",
         kNewChanged,
         Choice::Yes,
         false,
         DownloadOutcome::NotSaved,
         {321},
         {true},
         ""},
        {"older model: 328 and nothing else",
         kConverted,
         Choice::Yes,
         true,
         DownloadOutcome::ConvertedModel,
         {328},
         {},
         ""},
    };
    for (const auto& c : cases) {
        DocumentState state = c.state;
        FakeHost host;
        host.state = &state;
        host.saveAnswer = c.answer;
        host.saveSucceeds = c.saveSucceeds;
        EXPECT_EQ(runDownload(state, host, "/bin/tarvocomp"), c.outcome) << c.what;
        EXPECT_EQ(host.questions, c.state.modified && !c.state.convertedModel ? 1 : 0) << c.what;
        EXPECT_EQ(host.messages, c.messages) << c.what;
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

TEST(Download, AFailedCheckStartsNothing) {
    DocumentState state = kSaved;
    FakeHost host;
    host.state = &state;
    host.checkPasses = false;
    EXPECT_EQ(runDownload(state, host, "/bin/tarvocomp"), DownloadOutcome::CheckFailed);
    EXPECT_EQ(host.checks, 1);
    EXPECT_TRUE(host.starts.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST(Download, ACompilerThatCannotBeStartedOrFoundShows308) {
    for (bool found : {true, false}) {
        DocumentState state = kSaved;
        FakeHost host;
        host.state = &state;
        host.startSucceeds = false;
        EXPECT_EQ(runDownload(state, host, found ? "/bin/tarvocomp" : ""),
                  DownloadOutcome::CompilerNotStarted);
        EXPECT_EQ(host.messages, std::vector<int>{308});
    }
}

TEST(Download, NothingHappensWithoutAnApplication) {
    DocumentState state;
    FakeHost host;
    host.state = &state;
    EXPECT_EQ(runDownload(state, host, "/bin/tarvocomp"), DownloadOutcome::NoApplication);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.checks, 0);
}

class FindProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        for (auto d : {"beside", "first", "second", "plain"})
            std::filesystem::create_directories(root / d);
    }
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
    std::string path =
        dir("missing") + ":" + dir("plain") + ":" + dir("first") + ":" + dir("second");
    EXPECT_EQ(findProgram("tarvocomp", dir("beside"), path), second);
    std::string first = make("first", true);
    EXPECT_EQ(findProgram("tarvocomp", dir("beside"), path), first);
    std::string beside = make("beside", true);
    EXPECT_EQ(findProgram("tarvocomp", dir("beside"), path), beside);
    EXPECT_EQ(findProgram("tarvocomp", dir("missing"), dir("plain")), "");
    EXPECT_EQ(findProgram("tarvocomp", "", ""), "");
}

}  // namespace
}  // namespace tarvo::shell
