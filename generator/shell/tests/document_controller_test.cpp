// The document's commands without a window: Save goes through the Save dialog
// for a never-saved application, a cancelled or failed save keeps everything
// as it was, and the close question saves through the Save dialog on Yes.
#include "tarvo/shell/document_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "recording_prompter.h"
#include "tarvo/model/model.h"
#include "tarvo/testing/temp_folder.h"

namespace tarvo::shell {
namespace {

class RecordingHost : public DocumentHost {
  public:
    /// Every question (message 402 first), message and file choice.
    script::RecordingPrompter scripted;
    std::vector<std::string> savedPaths;

    script::Prompter& prompter() override { return scripted; }
    int questions() const {
        const std::vector<MessageId> asked = scripted.askedIds();
        return static_cast<int>(std::count(asked.begin(), asked.end(), msg::kSaveChanges));
    }
    void saved(const std::string& path) override { savedPaths.push_back(path); }
    bool checkApplication() override { return true; }
    bool startProcess(const std::string&, const std::string&) override { return true; }
};

class DocumentControllerTest : public ::testing::Test {
  protected:
    DocumentControllerTest() {
        state.holdsApplication = state.neverSaved = true;
        // One change, so there is something to lose.
        editor.addNode(doc->rootFrame(), std::make_unique<CDisplayNode>(u"Show"));
        state.modified = true;
    }

    tarvo::testing::TempFolder folder{"tarvo-document"};
    std::unique_ptr<CDocContext> doc = CDocContext::createNew();
    AppEditor editor{*doc};
    DocumentState state;
    RecordingHost host;
    DocumentController document{*doc, editor, state, host};
};

TEST_F(DocumentControllerTest, SavingANeverSavedApplicationChoosesTheFileAndNamesTheRootFrame) {
    host.scripted.paths = {folder.file("Orders.scr")};
    ASSERT_TRUE(document.save());
    EXPECT_EQ(host.scripted.chooserCalls, 1);
    EXPECT_TRUE(folder.exists("Orders.scr"));
    EXPECT_EQ(state.path, folder.file("Orders.scr"));
    EXPECT_FALSE(state.modified || state.neverSaved);
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(doc->rootFrame().name(), u"Orders");
    EXPECT_EQ(host.savedPaths, std::vector<std::string>{state.path});
    // Save again: to the same file, without the dialog.
    ASSERT_TRUE(document.save());
    EXPECT_EQ(host.scripted.chooserCalls, 1);
}

TEST_F(DocumentControllerTest, ACancelledOrFailedSaveKeepsPathAndChanges) {
    // Cancelled in the Save dialog.
    EXPECT_FALSE(document.saveAs());
    EXPECT_TRUE(state.modified);
    EXPECT_TRUE(state.path.empty());
    // A folder that does not exist: the write fails, the path stays empty.
    host.scripted.paths = {folder.file("missing/App.scr")};
    EXPECT_FALSE(document.saveAs());
    EXPECT_TRUE(doc->path().empty());
    EXPECT_TRUE(state.path.empty());
    EXPECT_TRUE(state.modified);
    EXPECT_TRUE(editor.isModified());
    EXPECT_TRUE(host.savedPaths.empty());
}

TEST_F(DocumentControllerTest, TheCloseQuestion) {
    struct Case {
        const char* what;
        bool modified;
        Answer answer;
        bool chooseFile;  // the Save dialog gives a file
        bool closes;
        int questions;
        int dialogs;
    };
    const Case cases[] = {
        {"unchanged: no question", false, Answer::Cancel, false, true, 0, 0},
        {"Cancel keeps it", true, Answer::Cancel, false, false, 1, 0},
        {"No closes without saving", true, Answer::No, false, true, 1, 0},
        {"Yes saves through the Save dialog", true, Answer::Yes, true, true, 1, 1},
        {"Yes, then Cancel in the Save dialog, keeps it", true, Answer::Yes, false, false, 1, 1},
    };
    for (const Case& c : cases) {
        RecordingHost fresh;
        state.modified = c.modified;
        fresh.scripted.answers = {c.answer};
        if (c.chooseFile) fresh.scripted.paths = {folder.file("Closed.scr")};
        DocumentController controller(*doc, editor, state, fresh);
        EXPECT_EQ(controller.confirmClose(), c.closes) << c.what;
        EXPECT_EQ(fresh.questions(), c.questions) << c.what;
        EXPECT_EQ(fresh.scripted.chooserCalls, c.dialogs) << c.what;
        EXPECT_EQ(fresh.savedPaths.size(), c.chooseFile ? 1u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace tarvo::shell
