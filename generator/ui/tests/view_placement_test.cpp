// How large flowchart views open: filling the area and following it until
// the user sizes one, then at the size the user gave.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "tarvo/model/model.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

TEST(ViewPlacement, ViewsFillTheAreaUntilTheUserSizesOneThenOpenAtThatSize) {
    application();
    ScriptedDialogs dialogs;
    MainWindowManager manager;
    manager.setDialogs(&dialogs);
    MainWindow* w = manager.createWindow();
    w->resize(900, 700);
    w->newApplication();  // before the window is shown: the area is not laid out yet
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QWidget* area = w->mdiArea()->viewport();
    QMdiSubWindow* first = w->mdiArea()->subWindowList().front();
    EXPECT_EQ(first->geometry(), area->rect());

    w->resize(1200, 900);  // the area grows: the view with it
    QCoreApplication::processEvents();
    EXPECT_EQ(first->geometry(), area->rect());

    first->resize(500, 350);  // the user's size
    w->resize(1300, 950);
    QCoreApplication::processEvents();
    EXPECT_EQ(first->size(), QSize(500, 350));
    CFrameNode& root = w->application()->rootFrame();
    auto* inner = static_cast<CFrameNode*>(
        w->application()->addNode(root, std::make_unique<CFrameNode>(u"Inner"), false));
    w->showFunction(*inner);
    QMdiSubWindow* second = w->mdiArea()->activeSubWindow();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->size(), QSize(500, 350));
}

}  // namespace
}  // namespace tarvo::ui
