// Whatever sequence of edits made it, an application survives its own save:
// saved, read back and saved again it gives the same bytes, the same owners
// and the same check verdict; a script the check passes compiles; and undoing
// the whole sequence gives back the bytes it started from.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "random_app.h"
#include "random_editor.h"
#include "model_summary.h"
#include "recording_prompter.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/model/build_check.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_saver.h"
#include "tarvo/script/script_writer.h"
#include "tarvo/shell/compiler_check.h"
#include "tarvo/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace tarvo;
using script::RecordingPrompter;
using script::ScriptWriter;
using script::testing::summary;
using script::testing::summaryDifference;

// Bounded for every build; the fuzz target runs the same property longer.
constexpr unsigned kSeeds = 200;
constexpr int kEditsPerSequence = 40;

// The check's problems, as the window and `tarvo --check` list them.
std::vector<std::u16string> verdict(const CDocContext& doc) {
    std::vector<std::u16string> texts;
    for (const auto& problem : checkBuild(doc)) texts.push_back(problemText(problem));
    return texts;
}

// Each subroutine with the full name of the frame that owns it.
std::vector<std::u16string> owners(const CDocContext& doc) {
    std::vector<std::u16string> out;
    for (const auto& [key, sub] : doc.subroutines())
        out.push_back(sub->name() + u" in " +
                      (sub->owningFrame ? fullName(*sub->owningFrame) : u"(none)"));
    return out;
}

// A file name of 1 to 40 characters of those a frame name may hold.
std::string saveAsName(std::mt19937& rng) {
    static const std::string kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 _-#$%&'+=@[]^{}~";
    const int length = std::uniform_int_distribution<int>(1, 40)(rng);
    std::string name;
    for (int i = 0; i < length; ++i)
        name += kChars[std::uniform_int_distribution<size_t>(0, kChars.size() - 1)(rng)];
    if (name.front() == ' ') name.front() = 'S';  // a leading blank is no file a user names
    return name;
}

// `text` as one word of the shell, whatever quotes it holds.
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class EditProperty : public ::testing::Test {
  protected:
    int compile(const std::string& path) {
        const char* bin = std::getenv("TARVO_BIN_DIR");
        if (!bin) return -1;
        const std::string outFile = (dir_ / "compile.txt").string();
        const std::string command = shellQuoted(std::string(bin) + "/tarvocomp") + " --batch " +
                                    shellQuoted(path) + " >" + shellQuoted(outFile) + " 2>&1";
        const int status = std::system(command.c_str());
        output_.clear();
        readWholeFile(outFile, output_);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    tarvo::testing::TempFolder folder_{"tarvo-edit-property"};
    const fs::path& dir_ = folder_.path();
    std::string output_;
};

TEST_F(EditProperty, EditedApplicationsSurviveSaveReloadAndUndo) {
    ASSERT_NE(std::getenv("TARVO_BIN_DIR"), nullptr);
    int saved = 0, compiled = 0;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto doc = script::testing::RandomApp(seed).build(40, seed % 3 == 0, seed % 2 == 0);
        AppEditor editor(*doc);
        const std::string scratch = (dir_ / "scratch.scr").string();
        const std::string original = ScriptWriter::write(*doc, scratch);
        script::testing::RandomEditor edits(*doc, editor, seed * 7919u);
        for (int i = 0; i < kEditsPerSequence; ++i) edits.editWithLanguage();
        // Every other sequence ends with the edits that make the check pass,
        // so that the compiler gets its share of scripts.
        if (seed % 2 == 0) edits.completeForBuild();
        const std::string edited = ScriptWriter::write(*doc, scratch);

        // Undo of the whole sequence, and redo back to its end.
        const std::size_t steps = editor.undoCount();
        for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(editor.undo());
        ASSERT_EQ(ScriptWriter::write(*doc, scratch), original);
        for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(editor.redo());
        ASSERT_EQ(ScriptWriter::write(*doc, scratch), edited);

        // A script file holds only its code page: text beyond it is refused
        // by the save, so a double-byte prompt language takes the rows.
        if (!ScriptWriter::findUnrepresentableText(*doc).empty()) {
            AppSettings settings = doc->settings;
            settings.promptLanguage = u"Chs";
            editor.setSettings(settings);
        }
        if (!ScriptWriter::findUnrepresentableText(*doc).empty()) continue;

        // Save As under a random name: the root frame takes it when it can.
        std::mt19937 rng(seed);
        const std::string path = (dir_ / (saveAsName(rng) + ".scr")).string();
        RecordingPrompter prompter;
        prompter.paths = {path};
        ASSERT_EQ(script::ScriptSaver(prompter).save(*doc, true), script::SaveResult::Saved)
            << path;
        std::string first;
        ASSERT_TRUE(readWholeFile(path, first).ok);
        ++saved;

        RecordingPrompter reading;
        auto back = script::ScriptReader(reading).load(path);
        ASSERT_NE(back, nullptr) << path;
        for (const auto& shown : reading.shown)
            EXPECT_NE(shown.message, msg::kFrameRenamedOnLoad) << diagnosticText(shown);
        EXPECT_EQ(ScriptWriter::write(*back, path), first);
        EXPECT_EQ(owners(*back), owners(*doc));
        EXPECT_EQ(summaryDifference(summary(*doc), summary(*back)), "");
        EXPECT_EQ(verdict(*back), verdict(*doc));
        // The check before a build: the model's problems, then the compiler's
        // own core on the file as it stands (as the window and --check run it).
        if (verdict(*back).empty() && shell::compileInMemory(first).accepted()) {
            EXPECT_EQ(compile(path), 0) << path << "\n" << output_;
            ++compiled;
        }
    }
    // The property was tried on enough saved scripts, some of them compiled.
    EXPECT_GE(saved, static_cast<int>(kSeeds / 2));
    EXPECT_GE(compiled, 1);
}

}  // namespace
