/*
 * Tests the save flow of ScriptSaver in a temporary folder. A RecordingPrompter feeds queued
 * chooser paths and yes/no answers, and records which questions were asked and which messages were
 * shown. Each test builds an application and calls save, with the second argument true for a
 * save-as and false for a plain save. It then checks the SaveResult, the question and message ids,
 * the bytes on disk, and whether the root frame's name and the document path changed. The
 * scriptBaseName and saveSuggestion path helpers are tested at the end.
 */
#include "tarvo/script/script_saver.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "recording_prompter.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/common/generator_strings.h"
#include "test_apps.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::script {
namespace {

namespace fs = std::filesystem;
using namespace testing;
using Ids = std::vector<MessageId>;

// Fixture that gives each test a fresh temporary folder and one shared prompter; tests that need a
// second clean record create their own RecordingPrompter.
class ScriptSaverTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // A test may take the folder's write permission away; give it back so it can go.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    }
    // Joins a bare file name onto the test folder, so every file a test touches lives inside it.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& p) {
        std::string data;
        readWholeFile(p, data);
        return data;
    }
    // Binary mode keeps the bytes exactly as given, so a later read can compare them byte for
    // byte.
    static void write(const std::string& p, const std::string& data) {
        std::ofstream(p, std::ios::binary) << data;
    }

    tarvo::testing::TempFolder folder_{"tarvo-saver"};
    // A reference into folder_; it is declared after folder_ so that the folder already exists
    // when this binds.
    const fs::path& dir_ = folder_.path();
    RecordingPrompter prompter_;
};

TEST_F(ScriptSaverTest, NewApplicationSavesToTheGoldenText) {
    auto doc = CDocContext::createNew(defaultSettings());
    std::string target = path("Hello.scr");
    prompter_.paths = {path("Hello")};  // the extension is added
    ASSERT_EQ(ScriptSaver(prompter_).save(*doc, true), SaveResult::Saved);

    // The golden script holds a {{PATH}} marker where the header records the saved file's path.
    std::string golden = read(std::string(TARVO_SCRIPT_GOLDEN_DIR) + "/new_application.scr");
    ASSERT_FALSE(golden.empty());
    // The marker is 8 characters long; it is replaced by the real target because the temporary
    // folder differs on each run.
    golden.replace(golden.find("{{PATH}}"), 8, target);
    EXPECT_EQ(read(target), golden);
    // A save-as renames the root frame after the file's base name, so "Hello.scr" gives "Hello".
    EXPECT_EQ(doc->rootFrame().name(), u"Hello");
    EXPECT_EQ(narrowLatin1(doc->path()), target);
    // A new, short file name raises no yes/no question at all.
    EXPECT_TRUE(prompter_.asked.empty());
}

TEST_F(ScriptSaverTest, LongFileNameAsksAndNoCancels) {
    auto doc = newApp();
    // 14 characters before the extension.
    prompter_.paths = {path("ABCDEFGHIJKLMN.scr")};
    // Answering No to the long-name question cancels before anything is written, and the root
    // frame keeps its old name.
    prompter_.answers = {Answer::No};
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, true), SaveResult::Cancelled);
    EXPECT_EQ(prompter_.askedIds(), Ids{msg::kLongFileName});
    EXPECT_FALSE(fs::exists(path("ABCDEFGHIJKLMN.scr")));
    EXPECT_EQ(doc->rootFrame().name(), u"App");

    // 13 characters need no question; any case of the extension is kept.
    RecordingPrompter quiet;
    // A fresh prompter, so that asked starts empty and proves that no question was raised.
    quiet.paths = {path("ABCDEFGHIJKLM.SCR")};
    EXPECT_EQ(ScriptSaver(quiet).save(*doc, true), SaveResult::Saved);
    EXPECT_TRUE(quiet.asked.empty());
    EXPECT_TRUE(fs::exists(path("ABCDEFGHIJKLM.SCR")));
}

TEST_F(ScriptSaverTest, SaveAsOverExistingFileAsksAndNoKeepsIt) {
    auto doc = newApp();
    // Seed an existing file at the document's own path, so a save-as onto it counts as overwriting
    // another file.
    write(path("App.scr"), "previous");
    ASSERT_TRUE(doc->setPath(widenLatin1(path("App.scr"))));
    prompter_.answers = {Answer::No};
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, true), SaveResult::Cancelled);
    EXPECT_EQ(prompter_.askedIds(), Ids{msg::kOverwrite});
    EXPECT_EQ(read(path("App.scr")), "previous");

    // A plain save of the same path does not ask.
    RecordingPrompter quiet;
    // A plain save to the document's current path writes without the overwrite question.
    EXPECT_EQ(ScriptSaver(quiet).save(*doc, false), SaveResult::Saved);
    EXPECT_TRUE(quiet.asked.empty());
    EXPECT_NE(read(path("App.scr")), "previous");
}

TEST_F(ScriptSaverTest, PreviousVersionAsksAndNoChoosesAnotherFile) {
    auto doc = newApp();
    // The previous-version flag makes saving over the current file ask first; No sends the user to
    // the chooser, which here returns New.scr.
    doc->settings.previousVersion = 1;
    write(path("Old.scr"), "old format");
    ASSERT_TRUE(doc->setPath(widenLatin1(path("Old.scr"))));
    prompter_.answers = {Answer::No};
    prompter_.paths = {path("New.scr")};
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, false), SaveResult::Saved);
    EXPECT_EQ(prompter_.askedIds(), Ids{msg::kPreviousVersion});
    EXPECT_EQ(read(path("Old.scr")), "old format");
    EXPECT_TRUE(fs::exists(path("New.scr")));
    EXPECT_EQ(doc->rootFrame().name(), u"New");
    // After a successful save to the new file, the flag is cleared.
    EXPECT_EQ(doc->settings.previousVersion, 0);

    // Yes overwrites in place, and the flag is gone for the next save.
    auto doc2 = newApp();
    doc2->settings.previousVersion = 1;
    ASSERT_TRUE(doc2->setPath(widenLatin1(path("Old.scr"))));
    // No answers are queued; the comment above and the overwrite below show this prompter taking
    // the Yes branch.
    RecordingPrompter yes;
    EXPECT_EQ(ScriptSaver(yes).save(*doc2, false), SaveResult::Saved);
    EXPECT_EQ(yes.askedIds(), Ids{msg::kPreviousVersion});
    EXPECT_NE(read(path("Old.scr")), "old format");
    RecordingPrompter again;
    // The flag was cleared by the first save, so a second plain save asks nothing.
    EXPECT_EQ(ScriptSaver(again).save(*doc2, false), SaveResult::Saved);
    EXPECT_TRUE(again.asked.empty());
}

TEST_F(ScriptSaverTest, ReadOnlyFileAsksForAnotherName) {
    // Permission bits do not stop root from writing, so the read-only question would never come
    // up.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write read-only files";
    auto doc = newApp();
    write(path("Locked.scr"), "locked");
    ::chmod(path("Locked.scr").c_str(), 0444);
    ASSERT_TRUE(doc->setPath(widenLatin1(path("Locked.scr"))));

    // No to the read-only question cancels the save outright.
    prompter_.answers = {Answer::No};
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, false), SaveResult::Cancelled);
    EXPECT_EQ(prompter_.askedIds(), Ids{msg::kReadOnly});

    RecordingPrompter yes;
    // Yes leads to the chooser; the new file gets the content and gives the root frame its name,
    // while the locked file stays as it was.
    yes.paths = {path("Free.scr")};
    EXPECT_EQ(ScriptSaver(yes).save(*doc, false), SaveResult::Saved);
    EXPECT_EQ(read(path("Locked.scr")), "locked");
    EXPECT_TRUE(fs::exists(path("Free.scr")));
    EXPECT_EQ(doc->rootFrame().name(), u"Free");
}

TEST_F(ScriptSaverTest, CancelledDialogWritesNothing) {
    auto doc = newApp();
    // No chooser path is queued, so the dialog comes back empty and the save is cancelled.
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, false), SaveResult::Cancelled);
    EXPECT_EQ(prompter_.chooserCalls, 1);
    // The folder must be fully empty, with not even a partly written file left behind.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ScriptSaverTest, FailedWriteKeepsPreviousFileAndApplication) {
    auto doc = newApp();
    // Setting the flag lets the last check prove that a failed save does not clear it.
    doc->settings.previousVersion = 1;
    write(path("Keep.scr"), "previous");
    ASSERT_TRUE(doc->setPath(widenLatin1(path("Keep.scr"))));
    // A file-size limit makes the write fail part way, as a full disk does (and
    // unlike folder permissions it binds root too). Only the soft limit moves,
    // so it can be put back.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // While SIGXFSZ is ignored, writing past the limit makes the write call fail with an error
    // instead of killing the test process.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    // 16 bytes is far less than any script, so the write fails part way through.
    tiny.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The limit and the handler are put back right after the save, before any assertion, so gtest
    // and later tests can write files again.
    SaveResult result = ScriptSaver(prompter_).save(*doc, true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, SaveResult::Failed);
    EXPECT_EQ(prompter_.shownIds(), Ids{msg::kWriteFailed});
    // The failure must leave the old file's bytes, the root frame name and the previous-version
    // flag exactly as they were.
    EXPECT_EQ(read(path("Keep.scr")), "previous");
    EXPECT_EQ(doc->rootFrame().name(), u"App");
    EXPECT_EQ(doc->settings.previousVersion, 1);
}

TEST_F(ScriptSaverTest, FailedWriteIntoMissingFolderRestoresRootName) {
    auto doc = newApp();
    // The chosen path lies inside a folder that does not exist, so opening the file fails.
    prompter_.paths = {path("missing/Other.scr")};
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, true), SaveResult::Failed);
    EXPECT_EQ(prompter_.shownIds(), Ids{msg::kWriteFailed});
    // The save-as renamed the root frame before writing; after the failure the old name is back
    // and the document still has no path.
    EXPECT_EQ(doc->rootFrame().name(), u"App");
    EXPECT_TRUE(doc->path().empty());
}

TEST_F(ScriptSaverTest, SaveAsUnderANameTheRootCannotTakeSaysSo) {
    // One character past the 32 that the root frame name can hold, going by the 32-character case
    // below.
    const std::string tooLong(33, 'L');
    struct Case {
        std::string file;
        bool renamed;
    };
    // A 32-character name is accepted, while 33 characters or a semicolon make the root frame keep
    // "App"; the save itself succeeds in every case.
    const Case cases[] = {{std::string(32, 'N'), true}, {tooLong, false}, {"a;b", false}};
    for (const Case& c : cases) {
        auto doc = newApp();
        RecordingPrompter prompter;
        prompter.paths = {path(c.file + ".scr")};
        ASSERT_EQ(ScriptSaver(prompter).save(*doc, true), SaveResult::Saved) << c.file;
        EXPECT_EQ(doc->rootFrame().name(), c.renamed ? widenLatin1(c.file) : u"App") << c.file;
        if (c.renamed) {
            EXPECT_TRUE(prompter.shown.empty()) << c.file;
            continue;
        }
        // For each refused name, exactly one message explains why the root frame was not renamed.
        ASSERT_EQ(prompter.shownIds(), Ids{msg::kRootFrameKeepsName}) << c.file;
        // Calling rfind with position 0 matches only at the start, so this checks that the text
        // begins with the given prefix.
        EXPECT_EQ(diagnosticText(prompter.shown[0])
                      .rfind("The application is saved as " + c.file +
                                 ". Its root frame keeps "
                                 "the name App:",
                             0),
                  0u)
            << c.file;
    }
}

TEST_F(ScriptSaverTest, ApplicationWithoutTemplateIsRefused) {
    // A default-constructed document has no template, and the saver refuses it without creating
    // the file.
    CDocContext doc;  // an empty application: no declarations at all
    ASSERT_TRUE(doc.setPath(widenLatin1(path("Empty.scr"))));
    EXPECT_EQ(ScriptSaver(prompter_).save(doc, false), SaveResult::Failed);
    EXPECT_EQ(prompter_.shownIds(), Ids{msg::kNoTemplate});
    EXPECT_FALSE(fs::exists(path("Empty.scr")));
}

TEST_F(ScriptSaverTest, UnrepresentableTextIsReportedBeforeTheSave) {
    auto doc = newApp();
    auto* d = add<CDisplayNode>(*doc, doc->rootFrame(), u"D1");
    // These CJK characters cannot be written into the script text, so the save stops before
    // touching the file.
    ASSERT_TRUE(d->setDescription(u"\u4E2D\u6587"));
    write(path("App.scr"), "previous");
    ASSERT_TRUE(doc->setPath(widenLatin1(path("App.scr"))));
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, false), SaveResult::Failed);
    ASSERT_EQ(prompter_.shown.size(), 1u);
    EXPECT_EQ(prompter_.shown[0].message, msg::kUnrepresentableText);
    // The single message argument names where the bad text is: the node's dotted path, then the
    // field.
    EXPECT_EQ(prompter_.shown[0].args, std::vector<std::string>{"App.D1 description"});
    EXPECT_EQ(read(path("App.scr")), "previous");
}

TEST_F(ScriptSaverTest, CallToMissingSubroutineIsClearedOnSave) {
    auto doc = newApp();
    auto* call = add<CCallNode>(*doc, doc->rootFrame(), u"Call1");
    // "Gone" names a subroutine that the application does not have.
    call->subroutine.setTarget(NodeType::Subroutine, u"Gone");
    ASSERT_TRUE(doc->setPath(widenLatin1(path("App.scr"))));
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, false), SaveResult::Saved);
    // The save clears the dangling link in the document itself, and the call's branch is written
    // with an empty subroutine place.
    EXPECT_TRUE(call->subroutine.isEmpty());
    EXPECT_NE(read(path("App.scr")).find("Branch(,  ) )"), std::string::npos);
}

TEST(ScriptBaseName, CutsFolderAndExtension) {
    // Strips the folder and only the last extension; a dot in a folder name is ignored, and a path
    // that ends in a slash gives an empty name.
    const std::pair<const char*, const char*> cases[] = {{"/a/b/App.scr", "App"},
                                                         {"App.scr", "App"},
                                                         {"/a.b/App", "App"},
                                                         {"/a/x.y.scr", "x.y"},
                                                         {"/a/", ""}};
    for (auto [in, out] : cases) EXPECT_EQ(scriptBaseName(in), out) << in;
}

TEST(SaveSuggestion, KeepsTheFolderAndDropsTheExtension) {
    // Keeps the folder and drops only the extension; a name that is nothing but ".scr" is not
    // treated as an extension and stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/App.scr", "/a/b/App"}, {"App.scr", "App"},     {"/a.b/App", "/a.b/App"},
        {"/a/x.y.scr", "/a/x.y"},     {"/a/.scr", "/a/.scr"}, {"/a/", "/a/"}};
    for (auto [in, out] : cases) EXPECT_EQ(saveSuggestion(in), out) << in;
}

}  // namespace
}  // namespace tarvo::script
