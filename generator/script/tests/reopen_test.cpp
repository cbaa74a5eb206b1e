// What a save and the next open keep: scripts in deep folders keep their
// path, a script of the older terminal stays converted once saved, and what
// a script does not carry comes from the configured defaults.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>

#include "model_summary.h"
#include "recording_prompter.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/model/build_check.h"
#include "tarvo/model/node_factory.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_saver.h"
#include "tarvo/script/script_writer.h"
#include "tarvo/testing/temp_folder.h"
#include "test_apps.h"

namespace tarvo::script {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class Reopen : public ::testing::Test {
  protected:
    std::string write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    static std::string read(const std::string& p) {
        std::string data;
        readWholeFile(p, data);
        return data;
    }
    // A script as the generator writes it, of a new application.
    std::string newScript() {
        auto doc = newApp();
        const std::string p = (dir_ / "seed.scr").string();
        prompter_.paths = {p};
        EXPECT_EQ(ScriptSaver(prompter_).save(*doc, true), SaveResult::Saved);
        prompter_ = RecordingPrompter{};
        return read(p);
    }

    tarvo::testing::TempFolder folder_{"tarvo-reopen"};
    const fs::path& dir_ = folder_.path();
    RecordingPrompter prompter_;
};

TEST_F(Reopen, AScriptInAFolderDeeperThan256BytesKeepsItsPathAndSavesInPlace) {
    const fs::path deep = dir_ / std::string(120, 'a') / std::string(120, 'b') / "App.scr";
    ASSERT_GT(deep.string().size(), 256u);
    const std::string p = write(deep, newScript());

    auto doc = ScriptReader(prompter_).load(p);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(narrowLatin1(doc->path()), p);
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, false), SaveResult::Saved);
    EXPECT_EQ(prompter_.chooserCalls, 0) << "a saved script was saved as a new one";
    EXPECT_TRUE(prompter_.shown.empty());
}

TEST_F(Reopen, AScriptOfTheOlderTerminalStaysConvertedOnceSaved) {
    std::string text = newScript();
    const std::string portable = "Portable \"Strix VK81\"";
    ASSERT_NE(text.find(portable), std::string::npos);
    text.replace(text.find(portable), portable.size(), "Portable \"VK7100\"");
    const std::string p = write(dir_ / "old.scr", text);

    auto doc = ScriptReader(prompter_).load(p);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->settings.model, 255);  // the download asks to save first
    ASSERT_EQ(ScriptSaver(prompter_).save(*doc, false), SaveResult::Saved);
    EXPECT_EQ(doc->settings.model, kConvertedModel);
    EXPECT_NE(read(p).find(portable), std::string::npos) << read(p);
    auto reopened = ScriptReader(prompter_).load(p);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->settings.model, kConvertedModel);
}

TEST_F(Reopen, AFailedSaveKeepsTheModelOfTheOlderTerminal) {
    auto doc = newApp();
    doc->settings.model = 255;
    prompter_.paths = {(dir_ / "missing" / "folder" / "App.scr").string()};
    EXPECT_EQ(ScriptSaver(prompter_).save(*doc, true), SaveResult::Failed);
    EXPECT_EQ(doc->settings.model, 255);
}

TEST_F(Reopen, WhatTheScriptDoesNotCarryComesFromTheDefaults) {
    AppSettings defaults = defaultSettings();
    defaults.gridWidth = 20;
    defaults.gridHeight = 15;
    defaults.borderSize = 4;
    defaults.promptLanguage = u"Wst12";
    defaults.otherLanguage = u"Wst12";

    // A current script carries its languages but not the grid or border.
    auto doc = ScriptReader(prompter_, defaults).loadText(newScript(), "/x/App.scr");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->settings.gridWidth, 20);
    EXPECT_EQ(doc->settings.gridHeight, 15);
    EXPECT_EQ(doc->settings.borderSize, 4);
    EXPECT_EQ(doc->settings.promptLanguage, u"Wst8");
    EXPECT_EQ(doc->settings.otherLanguage, u"Wst8");

    // An old script has no Language line: its prompts are the configured ones.
    const std::string old =
        "/* Tarvo Script Program : old.scr @ 10 10 5 5 100 25 80 38 \"Arial\" -13 C00 3 */\r\n"
        "Declarations (\r\n    FIELD \"F\".2,\r\n    TEMPLATE \"T\" (\r\n        \"F\" ) )\r\n"
        "Frame \"Main\"( /* 10 20 */\r\n    /* Entry \"Main\"( 50 30 )*/\r\n        Branch ( "
        "))\r\n";
    auto oldDoc = ScriptReader(prompter_, defaults).loadText(old, "/x/old.scr");
    ASSERT_NE(oldDoc, nullptr);
    EXPECT_EQ(oldDoc->settings.promptLanguage, u"Wst12");
    EXPECT_EQ(oldDoc->settings.gridWidth, 20);
    EXPECT_EQ(oldDoc->settings.previousVersion, 1);
}

TEST_F(Reopen, AnOpenAfterASaveKilledMidwayGivesThePreviousScriptBackAndSaysSo) {
    tarvo::testing::TempFolder state{"tarvo-reopen-state"};
    ::setenv("XDG_STATE_HOME", state.path().c_str(), 1);
    const std::string previous = newScript();
    const std::string p = write(dir_ / "App.scr", previous);
    // The new text is far longer than the old one; the save dies (SIGXFSZ)
    // part way through rewriting the file in place.
    const std::string longer = previous + std::string(50000, ' ');
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit lim {
            20000, 20000
        };
        ::setrlimit(RLIMIT_FSIZE, &lim);
        rewriteFileInPlace(p, longer);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_NE(read(p), previous);

    auto doc = ScriptReader(prompter_).load(p);
    ::unsetenv("XDG_STATE_HOME");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(read(p), previous);
    ASSERT_EQ(prompter_.shownIds(), std::vector<MessageId>{msg::kUnfinishedSaveUndone});
    EXPECT_EQ(prompter_.shown[0].args, std::vector<std::string>{p});
}

// Links left empty come back empty: the script fills the places the compiler
// needs filled (with the other link, or the Input itself) but marks them, so
// the check judges the application read back as it judged it before the save.
TEST_F(Reopen, EmptyLinksReadBackEmptyAndTheCheckSaysTheSame) {
    auto doc = newApp();
    CFrameNode& root = doc->rootFrame();
    add<CDisplayNode>(*doc, root, u"N");
    add<CDisplayNode>(*doc, root, u"E");
    root.entry().next.setTarget(NodeType::Display, u"N");
    int count = 0;
    for (NodeType type : {NodeType::Copy, NodeType::Math, NodeType::Output, NodeType::Verify}) {
        for (int mix = 0; mix < 4; ++mix) {
            std::unique_ptr<CNodeBase> made = makeNode(type, 0);
            made->setName(u"Node" + std::u16string(1, char16_t(u'A' + count++)));
            auto& node = static_cast<CNextErrorNode&>(*made);
            node.next.clear();
            node.error.clear();
            if (mix & 1) node.next.setTarget(NodeType::Display, u"N");
            if (mix & 2) {
                node.error.setTarget(NodeType::Display, u"E");
                node.error.bendPoints = {{40, 50}};
            }
            doc->addNode(root, std::move(made), false);
        }
    }
    auto* in = add<CInputNode>(*doc, root, u"In1");
    for (auto& ch : in->channels) ch.link.clear();
    in->channel(InputChannel::Scanner).on = true;
    in->channel(InputChannel::Serial).on = true;
    in->channel(InputChannel::Serial).link.setTarget(NodeType::Input, u"In1");  // on purpose
    in->error.clear();

    const std::string text = ScriptWriter::write(*doc, "/x/App.scr");
    auto back = ScriptReader(prompter_).loadText(text, "/x/App.scr");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(summaryDifference(summary(*doc), summary(*back)), "");
    std::vector<std::u16string> before, after;
    int missing = 0;
    for (const auto& p : checkBuild(*doc)) {
        before.push_back(problemText(p));
        missing += p.isMissingNextNode();
    }
    for (const auto& p : checkBuild(*back)) after.push_back(problemText(p));
    EXPECT_EQ(after, before);
    // The two Displays, two Copy nodes without a next link, three of each
    // other type without one of its two, and the Input without its targets.
    EXPECT_EQ(missing, 2 + 2 + 3 * 3 + 1);
    // The compiler's text is the one it always was: every place filled.
    EXPECT_EQ(text.find("Branch( ,"), std::string::npos);
}

}  // namespace
}  // namespace tarvo::script
