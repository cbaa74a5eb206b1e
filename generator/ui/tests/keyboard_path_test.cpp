// The generator driven by the keyboard alone: a new node, its properties,
// a typed name, Enter and Save.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "canvas_widget.h"
#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "property_dialog.h"
#include "tarvo/editor/commands.h"
#include "tarvo/model/model.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

TEST(KeyboardPath, NewDisplayRenamedInItsDialogIsSaved) {
    application();
    TempFolder folder;
    ScriptedDialogs dialogs;
    MainWindowManager manager;
    manager.setDialogs(&dialogs);
    MainWindow* w = manager.createWindow();
    const std::string path = folder.file("hello.scr");
    writeFile(path, readFile(std::string(TARVO_EXAMPLES_DIR) + "/hello.scr"));
    dialogs.files = {path};
    w->action(command::kOpen)->trigger();
    ASSERT_NE(w->application(), nullptr);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    FlowchartView* view = w->activeView();
    ASSERT_NE(view, nullptr);
    QWidget* canvas = view->canvasWidget();
    canvas->setFocus();

    QTest::keyClick(canvas, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_NE(w->application()->rootFrame().findInNodes(NodeType::Display, u"Display1"), nullptr);

    // The dialog runs modally: its keys are typed once it is up.
    QString dialogFocus;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        QWidget* field = dialog->focusWidget();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) dialogFocus = edit->selectedText();
        QTest::keyClicks(field, "Receipt");
        QTest::keyClick(field, Qt::Key_Return);
    });
    // A dialog that Enter does not close fails the test instead of hanging it.
    QTimer::singleShot(5000, w, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->done(QDialog::Rejected);
        }
    });
    QTest::keyClick(canvas, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(dialogFocus, "Display1") << "the name, selected";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_NE(w->application()->rootFrame().findInNodes(NodeType::Display, u"Receipt"), nullptr);

    // The window system gives the window back its activation after the dialog.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(canvas, Qt::Key_S, Qt::ControlModifier);
    const std::string saved = readFile(path);
    EXPECT_NE(saved.find("Display \"hello.Receipt\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Display1"), std::string::npos);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace tarvo::ui
