// The prompt font the dialogs get from the language component.
#include "vernel_prompt_font.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "dialog_test_support.h"
#include "display_dialog.h"
#include "display_text_editor.h"
#include "tarvo/langinfo/loader/vernel_loader.h"

namespace tarvo::ui {
namespace {

using namespace testing;

// Counts the loader's messages instead of showing them, so a test can check how many were
// reported.
struct SilentReporter : langinfo::MessageReporter {
    int shown = 0;
    void showMessage(const std::string&, const std::string&, langinfo::MessageIcon) override {
        ++shown;
    }
};

// For each double-byte prompt language, the first text row of a Display dialog must use the family
// the component names, and no message may be reported.
TEST(VernelPromptFont, DoubleBytePromptRowsUseTheComponentsFont) {
    struct Case {
        const char16_t* language;
        const char* family;
    };
    const Case cases[] = {{u"Chs", "SimSun"}, {u"Cht", "MingliU"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        SilentReporter reporter;
        // The loader is pointed at the component library named by the VERNEL_LIBRARY_PATH macro.
        langinfo::VernelLoader loader(reporter, {VERNEL_LIBRARY_PATH});
        Fixture f;
        // The lookup is put into the environment before the dialog is built, because the row font
        // is checked straight after construction.
        f.env.promptFont = vernelPromptFont(loader);
        f.doc->settings.promptLanguage = c.language;
        auto* display = f.add<CDisplayNode>(u"Hello");
        DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
        EXPECT_EQ(dialog.textEditor()->rowEdit(0)->font().family(), c.family);
        EXPECT_EQ(reporter.shown, 0);
    }
}

// With a library path that does not exist, the lookup gives no font, the rows keep the dialog's
// font, and exactly one message is reported.
TEST(VernelPromptFont, WithoutTheComponentTheRowsKeepTheDialogFont) {
    SilentReporter reporter;
    langinfo::VernelLoader loader(reporter, {"/nonexistent/libvernel.so"});
    Fixture f;
    f.env.promptFont = vernelPromptFont(loader);
    f.doc->settings.promptLanguage = u"Chs";
    auto* display = f.add<CDisplayNode>(u"Hello");
    DisplayDialog dialog(f.env, f.doc->rootFrame(), *display);
    EXPECT_EQ(dialog.textEditor()->rowEdit(0)->font().family(), dialog.font().family());
    EXPECT_EQ(reporter.shown, 1) << "the loader reports the missing component once";
}

}  // namespace
}  // namespace tarvo::ui
