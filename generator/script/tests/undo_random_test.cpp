// Seeded random edits through the editing API on random applications: undone
// step by step they give back every earlier script byte for byte, and redone
// the script of the end.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "random_app.h"
#include "random_editor.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/model.h"
#include "tarvo/script/script_writer.h"

namespace tarvo::script {
namespace {

using testing::RandomEditor;

TEST(UndoRedoRandom, UndoneStepByStepGivesEveryEarlierScriptAndRedoneTheEnd) {
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto doc = testing::RandomApp(seed).build(120, seed % 3 == 0);
        AppEditor editor(*doc);
        const std::string path = "/tmp/undo_random.scr";
        std::vector<std::string> scripts{ScriptWriter::write(*doc, path)};
        RandomEditor edits(*doc, editor, seed * 7919u);
        for (int i = 0; i < 60; ++i) {
            const std::size_t before = editor.undoCount();
            edits.edit();
            if (editor.undoCount() != before) scripts.push_back(ScriptWriter::write(*doc, path));
        }
        ASSERT_EQ(editor.undoCount() + 1, scripts.size());
        ASSERT_GT(scripts.size(), 20u);
        for (std::size_t step = scripts.size() - 1; step > 0; --step) {
            ASSERT_TRUE(editor.undo());
            ASSERT_EQ(ScriptWriter::write(*doc, path), scripts[step - 1]) << "undo to " << step - 1;
        }
        EXPECT_FALSE(editor.canUndo());
        for (std::size_t step = 1; step < scripts.size(); ++step) {
            ASSERT_TRUE(editor.redo());
            ASSERT_EQ(ScriptWriter::write(*doc, path), scripts[step]) << "redo to " << step;
        }
        EXPECT_FALSE(editor.canRedo());
    }
}

}  // namespace
}  // namespace tarvo::script
