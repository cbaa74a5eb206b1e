// The message dialog with details.
#include "message_dialog.h"

#include <QPushButton>

#include "window_test_support.h"

namespace tarvo::ui {
namespace {

// The third constructor argument is the details text; each click of the button toggles the details
// and swaps its label between Show and Hide.
TEST(MessageDialog, DetailsStayHiddenUntilAskedFor) {
    testing::application();
    MessageDialog dialog("Tarvo Warning", "Continue?", "The following frame ...",
                         DetailsButtons::YesNo, DetailsIcon::Warning);
    dialog.show();
    EXPECT_FALSE(dialog.detailsShown());
    EXPECT_EQ(dialog.detailsButton()->text(), "Show Details");
    dialog.detailsButton()->click();
    EXPECT_TRUE(dialog.detailsShown());
    EXPECT_EQ(dialog.detailsButton()->text(), "Hide Details");
    EXPECT_EQ(dialog.detailsText(), "The following frame ...");
    dialog.detailsButton()->click();
    EXPECT_FALSE(dialog.detailsShown());
    EXPECT_EQ(dialog.detailsButton()->text(), "Show Details");
}

TEST(MessageDialog, ButtonStylesAndTheirAnswers) {
    testing::application();
    struct Case {
        DetailsButtons buttons;
        const char* accept;
        const char* reject;
    };
    for (const Case& c : {Case{DetailsButtons::YesNo, "Yes", "No"},
                          Case{DetailsButtons::OkCancel, "OK", "Cancel"}}) {
        MessageDialog dialog("T", "M", "D", c.buttons, DetailsIcon::Question);
        // Whether the platform gives the buttons mnemonics is its own choice.
        EXPECT_EQ(dialog.acceptButton()->text().remove('&'), c.accept);
        EXPECT_EQ(dialog.rejectButton()->text().remove('&'), c.reject);
        dialog.show();
        dialog.acceptButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The accept click closed the dialog, so it is shown again before the reject click.
        dialog.show();
        dialog.rejectButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(MessageDialog, TextsThatCannotBeLoadedGiveTheFallbacks) {
    testing::application();
    struct Case {
        QString title, message;
        bool fallback;
    };
    // A title of up to 100 characters and a message of up to 512 are kept. An empty or longer one
    // of either replaces both with "Error" and "Unknown Error".
    const Case cases[] = {
        {"Tarvo Warning", "Continue?", false},
        {"", "Continue?", true},
        {"Tarvo Warning", "", true},
        {QString(101, 'x'), "Continue?", true},
        {"Tarvo Warning", QString(513, 'x'), true},
        {QString(100, 'x'), QString(512, 'x'), false},
    };
    for (const auto& c : cases) {
        MessageDialog dialog(c.title, c.message, "", DetailsButtons::YesNo, DetailsIcon::Warning);
        EXPECT_EQ(dialog.windowTitle(), c.fallback ? "Error" : c.title);
        EXPECT_EQ(dialog.messageText(), c.fallback ? "Unknown Error" : c.message);
    }
}

}  // namespace
}  // namespace tarvo::ui
