// "Customize Application" and "Display Options" as the Tools menu opens them.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "tarvo/editor/commands.h"
#include "customize_application_dialog.h"
#include "display_options_dialog.h"
#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

class SettingsDialogs : public OneWindowTest {
  protected:
    // The manager is reset first, so that any question asked while its windows close uses up
    // answers before the check for leftover answers runs.
    void TearDown() override {
        manager.reset();
        EXPECT_TRUE(dialogs.answers.empty()) << "unused answers";
    }
    // Opens the Customize Application dialog; `fill` sets its fields and
    // presses OK (more than once when the first is refused). Answers whether
    // the dialog was accepted.
    bool customize(const std::function<void(CustomizeApplicationDialog&)>& fill) {
        bool accepted = false;
        manager->dialogDriver = [&](QDialog& d) {
            auto& dialog = dynamic_cast<CustomizeApplicationDialog&>(d);
            fill(dialog);
            accepted = dialog.result() == QDialog::Accepted;
        };
        window->action(command::kCustomizeApplication)->trigger();
        return accepted;
    }
    // The test's later checks tie the fields to the settings: (true, true) is the frame width,
    // (true, false) the frame height, (false, true) the node width and (false, false) the node
    // height.
    static void setSizes(CustomizeApplicationDialog& d, int fw, int fh, int ow, int oh) {
        d.sizeField(true, true)->setText(QString::number(fw));
        d.sizeField(true, false)->setText(QString::number(fh));
        d.sizeField(false, true)->setText(QString::number(ow));
        d.sizeField(false, false)->setText(QString::number(oh));
    }
};

TEST_F(SettingsDialogs, AZeroSizeIsRefusedAndLeavesTheApplicationAsItWas) {
    window->newApplication();
    const AppSettings before = window->application()->settings;
    struct Case {
        int fw, fh, ow, oh;
        const char* message;
    };
    // A zero in either frame field expects message "317"; a zero in either node field expects
    // "318".
    for (const Case& c : {Case{0, 25, 80, 38, "317"}, Case{100, 0, 80, 38, "317"},
                          Case{100, 25, 80, 0, "318"}, Case{100, 25, 0, 38, "318"}}) {
        dialogs.shown.clear();
        // Each pass scripts one No. Assigning the queue again drops anything left from the pass
        // before, and TearDown fails if the last pass leaves its answer unused.
        dialogs.answers = {Answer::No};
        bool accepted = customize([&](CustomizeApplicationDialog& d) {
            setSizes(d, c.fw, c.fh, c.ow, c.oh);
            d.okButton()->click();
        });
        EXPECT_FALSE(accepted);
        // Exactly one message is expected, and it is the case's id.
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(window->application()->settings, before);
        EXPECT_FALSE(window->documentState().modified);
    }
}

TEST_F(SettingsDialogs, OkStoresIntoTheApplicationAndWithYesIntoTheDefaults) {
    window->newApplication();
    // A stored language code, so the dialog has to find its position in the list.
    window->application()->settings.promptLanguage = u"Cht";
    const AppSettings before = window->application()->settings;
    // This No is the answer to whether the defaults take the new values; the check of frameSizeX
    // below shows they did not.
    dialogs.answers = {Answer::No};
    ASSERT_TRUE(customize([](CustomizeApplicationDialog& d) {
        // A stored code is shown by its list position.
        EXPECT_EQ(d.promptList()->currentText(), "Chinese Traditional - 16 pt.");
        d.otherList()->setCurrentIndex(1);  // "Western European/English - 8 pt."
        // Replaces the font chooser, so Select Font takes DejaVu Sans at 11 without opening a real
        // dialog.
        d.setFontChooser(
            [](const QFont&) { return std::optional<QFont>(QFont("DejaVu Sans", 11)); });
        d.selectFontButton()->click();
        setSizes(d, 120, 30, 90, 40);
        d.okButton()->click();
    }));
    const AppSettings& app = window->application()->settings;
    EXPECT_EQ(app.otherLanguage, u"Wst8");
    EXPECT_EQ(app.fontFace, u"DejaVu Sans");
    EXPECT_EQ(app.fontSize, 11);
    EXPECT_EQ(app.frameWidth, 120);
    EXPECT_EQ(app.nodeHeight, 40);
    EXPECT_TRUE(window->documentState().modified);
    // The view draws with the new sizes.
    FlowchartView* view = window->activeView();
    ASSERT_NE(view, nullptr);
    auto* start =
        view->lib().figureByKey(NodeType::Entry, window->application()->rootFrame().name());
    ASSERT_NE(start, nullptr);
    // Node figures take the node width; 90 is the value given in setSizes.
    EXPECT_EQ(start->width(), 90);
    // No kept the defaults.
    EXPECT_EQ(manager->config().frameSizeX, 100);

    // Undo takes the settings back, figures included; Redo brings them again.
    window->action(command::kUndo)->trigger();
    EXPECT_EQ(window->application()->settings, before);
    start = view->lib().figureByKey(NodeType::Entry, window->application()->rootFrame().name());
    ASSERT_NE(start, nullptr);
    // Undo puts back the figure's width as well as the settings.
    EXPECT_EQ(start->width(), before.nodeWidth);
    window->action(command::kRedo)->trigger();
    EXPECT_EQ(window->application()->settings.nodeHeight, 40);
    start = view->lib().figureByKey(NodeType::Entry, window->application()->rootFrame().name());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->width(), 90);

    // OK with nothing changed, then Yes: the defaults take the application's current settings,
    // including its prompt language "Cht".
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(customize([](CustomizeApplicationDialog& d) { d.okButton()->click(); }));
    EXPECT_EQ(manager->config().frameSizeX, 120);
    EXPECT_EQ(manager->config().fontName, "DejaVu Sans");
    EXPECT_EQ(manager->config().defaultLanguage, "Cht");
}

TEST_F(SettingsDialogs, ALargerPromptFontAsksFirst) {
    window->newApplication();
    window->application()->settings.promptLanguage = u"Wst8";
    // No keeps the dialog open and the application as it was.
    dialogs.answers = {Answer::No};
    EXPECT_FALSE(customize([](CustomizeApplicationDialog& d) {
        d.promptList()->setCurrentIndex(2);  // "Chinese Simplified - 16 pt."
        d.okButton()->click();
    }));
    // The only question is "404", and No to it refuses OK. So the question about the defaults is
    // never reached.
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"404"});
    EXPECT_EQ(window->application()->settings.promptLanguage, u"Wst8");

    dialogs.asked.clear();
    // Yes to "404", then No to the question about the defaults.
    dialogs.answers = {Answer::Yes, Answer::No};
    EXPECT_TRUE(customize([](CustomizeApplicationDialog& d) {
        d.promptList()->setCurrentIndex(2);
        d.okButton()->click();
    }));
    EXPECT_EQ(dialogs.asked.front(), "404");
    EXPECT_EQ(dialogs.asked.size(), 2u);  // then whether new applications take it
    EXPECT_EQ(window->application()->settings.promptLanguage, u"Chs");

    // A smaller or equal font, or no application, asks nothing of the kind.
    const struct {
        const char* what;
        bool withApplication;
        int prompt;
    } quiet[] = {{"Traditional, also 16 pt.", true, 3},
                 {"back to 8 pt.", true, 1},
                 {"the defaults only", false, 2}};
    for (const auto& c : quiet) {
        if (!c.withApplication) {
            // This No answers the question asked on closing, so the changes are not kept.
            dialogs.answers = {Answer::No};  // the changes are not kept
            ASSERT_TRUE(window->fileClose());
        }
        dialogs.asked.clear();
        dialogs.answers = {Answer::No};
        const int prompt = c.prompt;
        EXPECT_TRUE(customize([prompt](CustomizeApplicationDialog& d) {
            d.promptList()->setCurrentIndex(prompt);
            d.okButton()->click();
        })) << c.what;
        // Only the question about the defaults is asked, and "404" is not among the questions.
        EXPECT_EQ(dialogs.asked.size(), 1u) << c.what;
        EXPECT_NE(dialogs.asked.front(), "404") << c.what;
    }
}

TEST_F(SettingsDialogs, WithoutAnApplicationOnlyYesChangesTheDefaults) {
    const shell::GeneratorConfig before = manager->config();
    dialogs.answers = {Answer::No};
    // OK is accepted, but with No the defaults stay as they were.
    ASSERT_TRUE(customize([](CustomizeApplicationDialog& d) {
        setSizes(d, 150, 30, 90, 40);
        d.okButton()->click();
    }));
    EXPECT_EQ(manager->config().frameSizeX, before.frameSizeX);
    dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(customize([](CustomizeApplicationDialog& d) {
        setSizes(d, 150, 30, 90, 40);
        d.okButton()->click();
    }));
    EXPECT_EQ(manager->config().frameSizeX, 150);
    EXPECT_EQ(manager->config().nodeSizeX, 90);
    // New applications take them.
    window->newApplication();
    // A new application starts from the changed defaults.
    EXPECT_EQ(window->application()->settings.frameWidth, 150);
    // Zero sizes never become the defaults.
    ASSERT_TRUE(window->fileClose());
    dialogs.answers = {Answer::Yes};
    // Even with Yes scripted, a zero frame width is refused with "317" and the defaults keep 150.
    EXPECT_FALSE(customize([](CustomizeApplicationDialog& d) {
        setSizes(d, 0, 30, 90, 40);
        d.okButton()->click();
    }));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"317"});
    EXPECT_EQ(manager->config().frameSizeX, 150);
}

// Inherits SettingsDialogs, including its TearDown check that every scripted answer was used.
class DisplayOptions : public SettingsDialogs {
  protected:
    // Works like customize, but for Display Options.
    bool display(const std::function<void(DisplayOptionsDialog&)>& fill) {
        bool accepted = false;
        manager->dialogDriver = [&](QDialog& d) {
            auto& dialog = dynamic_cast<DisplayOptionsDialog&>(d);
            fill(dialog);
            accepted = dialog.result() == QDialog::Accepted;
        };
        window->action(command::kCustomizeDisplay)->trigger();
        return accepted;
    }
};

TEST_F(DisplayOptions, AZeroGridIsRefusedAndChangesNothing) {
    const shell::GeneratorConfig before = manager->config();
    // Both boxes are unchecked together with the zero width. The checks below show that neither
    // change is stored when OK is refused.
    EXPECT_FALSE(display([](DisplayOptionsDialog& d) {
        d.snapBox()->setChecked(false);
        d.gridPointsBox()->setChecked(false);
        d.gridWidthField()->setText("0");
        d.okButton()->click();
    }));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"316"});
    EXPECT_EQ(manager->config().snapToGrid, before.snapToGrid);
    EXPECT_EQ(manager->config().showGrid, before.showGrid);
    EXPECT_EQ(manager->config().gridSizeX, before.gridSizeX);
}

TEST_F(DisplayOptions, EachTypeKeepsItsChoicesAndOkRedrawsTheViews) {
    window->newApplication();
    FlowchartView* view = window->activeView();
    ASSERT_NE(view, nullptr);
    const std::u16string root = window->application()->rootFrame().name();
    ASSERT_TRUE(display([](DisplayOptionsDialog& d) {
        // The dialog opens on Frame, whose shape is Rectangle.
        EXPECT_EQ(d.typeList()->currentText(), "Frame");
        EXPECT_EQ(d.shapeList()->currentText(), "Rectangle");
        d.typeList()->setCurrentText("Entry");
        d.shapeList()->setCurrentText("Circle");
        // Replaces the color chooser, so the Fill button sets red without a real dialog.
        d.setColorChooser(
            [](const QColor&, const QString&) { return std::optional<QColor>(QColor(255, 0, 0)); });
        d.colorButton(DisplayOptionsDialog::ColorRole::Fill)->click();
        d.typeList()->setCurrentText("Display");
        d.shapeList()->setCurrentText("Hexagon");
        // Back and forth: each type shows what was chosen for it.
        d.typeList()->setCurrentText("Entry");
        EXPECT_EQ(d.shapeList()->currentText(), "Circle");
        d.typeList()->setCurrentText("Display");
        EXPECT_EQ(d.shapeList()->currentText(), "Hexagon");
        d.okButton()->click();
    }));
    const auto& appearances = manager->config().appearances;
    EXPECT_EQ(appearances[11].shape, shell::NodeShape::Circle);
    EXPECT_EQ(appearances[11].fill, shell::rgb(255, 0, 0));
    EXPECT_EQ(appearances[4].shape, shell::NodeShape::Hexagon);
    auto* start = view->lib().figureByKey(NodeType::Entry, root);
    ASSERT_NE(start, nullptr);
    // The figure of the existing view is drawn with the new shape and fill once OK is pressed.
    EXPECT_EQ(start->shape(), static_cast<int>(shell::NodeShape::Circle));
    EXPECT_EQ(start->fill(), shell::rgb(255, 0, 0));

    // Cancel keeps everything.
    EXPECT_FALSE(display([](DisplayOptionsDialog& d) {
        d.typeList()->setCurrentText("Entry");
        d.shapeList()->setCurrentText("Diamond");
        // Rejecting drops the Diamond chosen for Entry, so the config keeps Circle.
        d.reject();
    }));
    EXPECT_EQ(manager->config().appearances[11].shape, shell::NodeShape::Circle);
}

}  // namespace
}  // namespace tarvo::ui
