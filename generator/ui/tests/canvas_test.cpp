// Drawing a flowchart with the mouse: nodes from the Create menu and the
// toolbar, links drawn in the canvas widget, a node moved; the saved and
// reopened script holds what was drawn.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <cmath>
#include <functional>

#include "canvas_widget.h"
#include "tarvo/editor/commands.h"
#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "tarvo/model/model.h"
#include "tarvo/model/node_key.h"
#include "window_test_support.h"

namespace tarvo::ui {
namespace {

using namespace testing;

TEST(Canvas, NodesFromMenuAndToolbarLinkedAndMovedWithTheMouseAreSavedAsDrawn) {
    application();
    TempFolder folder;
    ScriptedDialogs dialogs;
    MainWindowManager manager;
    manager.setDialogs(&dialogs);
    MainWindow* w = manager.createWindow();
    w->newApplication();
    dialogs.files = {folder.file("Flow.scr")};
    w->action(command::kSave)->trigger();
    FlowchartView* view = w->activeView();
    ASSERT_NE(view, nullptr);
    CanvasWidget* canvas = view->canvasWidget();
    editor::CShapeLib& lib = view->lib();

    auto centre = [&](editor::CShapeBase* f) {
        return canvas->widgetPointOf({lib.figureX(f->group), lib.figureY(f->group)}).toPoint();
    };
    // Display from the Create menu, dragged 120 left and 90 up (snapped to
    // the 10-unit grid), then Input from the toolbar at the new-node place.
    w->updateCommandStates();
    w->action(command::kCreateFrame + 4)->trigger();
    auto* display = lib.figureByKey(NodeType::Display, u"Display1");
    ASSERT_NE(display, nullptr);
    QPoint p = centre(display);
    const double x0 = lib.figureX(display->group), y0 = lib.figureY(display->group);
    QTest::mousePress(canvas, Qt::LeftButton, {}, p);
    QTest::mouseMove(canvas, p - QPoint(60, 45));
    QTest::mouseMove(canvas, p - QPoint(120, 90));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, p - QPoint(120, 90));
    const double x1 = std::round((x0 - 120) / 10) * 10, y1 = std::round((y0 - 90) / 10) * 10;
    EXPECT_EQ(lib.figureX(display->group), x1);
    EXPECT_EQ(lib.figureY(display->group), y1);
    // The drag is one step of the history: Undo puts the node back where it
    // was made, Redo moves it again.
    ASSERT_TRUE(w->action(command::kUndo)->isEnabled());
    w->action(command::kUndo)->trigger();
    display = lib.figureByKey(NodeType::Display, u"Display1");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(lib.figureX(display->group), x0);
    EXPECT_EQ(lib.figureY(display->group), y0);
    ASSERT_TRUE(w->action(command::kRedo)->isEnabled());
    w->action(command::kRedo)->trigger();
    display = lib.figureByKey(NodeType::Display, u"Display1");
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(lib.figureX(display->group), x1);
    EXPECT_EQ(lib.figureY(display->group), y1);

    QWidget* button = w->nodesToolBar()->widgetForAction(w->action(command::kCreateFrame + 5));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* input = lib.figureByKey(NodeType::Input, u"Input1");
    auto* start = lib.figureByKey(NodeType::Entry, u"Flow");
    ASSERT_TRUE(input && start);
    EXPECT_TRUE(w->documentState().modified);

    // Deleted, the moved Display node leaves the view; Undo brings it back
    // where it was, Redo takes it again, a second Undo keeps it.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, centre(display));
    ASSERT_TRUE(w->action(command::kDelete)->isEnabled());
    w->action(command::kDelete)->trigger();
    runUntil([] { return false; }, 50);
    EXPECT_EQ(lib.figureByKey(NodeType::Display, u"Display1"), nullptr);
    ASSERT_TRUE(w->action(command::kUndo)->isEnabled());
    w->action(command::kUndo)->trigger();
    ASSERT_NE(lib.figureByKey(NodeType::Display, u"Display1"), nullptr);
    ASSERT_TRUE(w->action(command::kRedo)->isEnabled());
    w->action(command::kRedo)->trigger();
    EXPECT_EQ(lib.figureByKey(NodeType::Display, u"Display1"), nullptr);
    w->action(command::kUndo)->trigger();
    EXPECT_TRUE(w->action(command::kRedo)->isEnabled());
    display = lib.figureByKey(NodeType::Display, u"Display1");
    input = lib.figureByKey(NodeType::Input, u"Input1");
    start = lib.figureByKey(NodeType::Entry, u"Flow");
    ASSERT_TRUE(display && input && start);
    EXPECT_EQ(lib.figureX(display->group), x1);
    EXPECT_EQ(lib.figureY(display->group), y1);

    // Link the Start node to the Display node, and the Display node to the Input node.
    for (int i = 0; i < 2; ++i) {
        editor::CShapeBase* from = i == 0 ? start : display;
        editor::CShapeBase* to = i == 0 ? display : input;
        w->action(command::kCreateLink)->trigger();
        EXPECT_TRUE(w->action(command::kCreateLink)->isChecked());
        QTest::mousePress(canvas, Qt::LeftButton, {}, centre(from));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, centre(from));
        QTest::mouseMove(canvas, centre(to));
        QTest::mousePress(canvas, Qt::LeftButton, {}, centre(to));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, centre(to));
        runUntil([] { return false; }, 50);  // the views rebuild when idle
        display = lib.figureByKey(NodeType::Display, u"Display1");
        input = lib.figureByKey(NodeType::Input, u"Input1");
        start = lib.figureByKey(NodeType::Entry, u"Flow");
    }

    w->action(command::kSave)->trigger();
    EXPECT_FALSE(w->documentState().modified);
    std::string script = readFile(folder.file("Flow.scr"));
    EXPECT_NE(script.find("Branch (Display \"Flow.Display1\" )"), std::string::npos) << script;
    EXPECT_NE(script.find("Branch( Input \"Flow.Input1\")"), std::string::npos) << script;
    const std::string inputAt = "Display \"Flow.Display1\"( /* " +
                                std::to_string(static_cast<int>(x1)) + " " +
                                std::to_string(static_cast<int>(y1)) + " */";
    EXPECT_NE(script.find(inputAt), std::string::npos) << script;

    // Reopened in a second window, the same script comes back.
    MainWindow* again = manager.openInNewWindow(w, QString::fromStdString(folder.file("Flow.scr")));
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, w);
    dialogs.files = {folder.file("Again.scr")};
    again->action(command::kSaveAs)->trigger();
    std::string reopened = readFile(folder.file("Again.scr"));
    EXPECT_NE(reopened.find("Branch (Display \"Again.Display1\" )"), std::string::npos) << reopened;
    EXPECT_NE(
        reopened.find("Display \"Again.Display1\"( /* " + std::to_string(static_cast<int>(x1))),
        std::string::npos);
}

// A new node appears where the user can see it: whole in the visible part
// of the canvas, clear of the nodes there, under the pointer when the
// accelerator is pressed over the canvas.
/// A window with a new application, its root frame in the active view.
class NewApplication : public OneWindowTest {
  protected:
    void SetUp() override {
        OneWindowTest::SetUp();
        window->newApplication();
        view = window->activeView();
        ASSERT_NE(view, nullptr);
        window->updateCommandStates();
    }

    FlowchartView* view = nullptr;
};

TEST_F(NewApplication, NewNodesAppearInTheVisibleAreaClearOfEachOtherOrUnderThePointer) {
    MainWindow* w = window;
    CanvasWidget* canvas = view->canvasWidget();
    editor::CShapeLib& lib = view->lib();

    w->action(command::kCreateFrame + 4)->trigger();  // Display, from the menu
    QWidget* button = w->nodesToolBar()->widgetForAction(w->action(command::kCreateFrame + 6));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);  // Math, from the toolbar
    QTest::mouseClick(button, Qt::LeftButton);  // and another
    std::vector<QRectF> boxes;
    for (auto [type, name] :
         {std::pair{NodeType::Display, u"Display1"}, std::pair{NodeType::Math, u"Math1"},
          std::pair{NodeType::Math, u"Math2"}}) {
        editor::CShapeBase* f = lib.figureByKey(type, name);
        ASSERT_NE(f, nullptr);
        const editor::Box b = f->box();
        QRectF box(canvas->widgetPointOf({b.minX, b.minY}),
                   canvas->widgetPointOf({b.maxX, b.maxY}));
        EXPECT_TRUE(QRectF(canvas->rect()).contains(box)) << box.x() << " " << box.y();
        for (const QRectF& other : boxes) EXPECT_FALSE(other.intersects(box));
        boxes.push_back(box);
    }

    // The accelerator over the canvas: under the pointer (on the grid).
    // Left of and below the middle, where nothing is drawn yet.
    const QPoint at(canvas->width() / 4, canvas->height() * 3 / 4);
    QTest::mouseMove(canvas, at);
    w->action(command::kCreateFrame + 3)->trigger();  // Copy
    editor::CShapeBase* copy = lib.figureByKey(NodeType::Copy, u"Copy1");
    ASSERT_NE(copy, nullptr);
    const QPointF centre =
        canvas->widgetPointOf({lib.figureX(copy->group), lib.figureY(copy->group)});
    EXPECT_LE(std::abs(centre.x() - at.x()), 5.0);
    EXPECT_LE(std::abs(centre.y() - at.y()), 5.0);
}

TEST_F(NewApplication, CopiedNodesPasteTwiceUnderNewNamesFiftyUnitsAwayAndCutTakesThemAway) {
    MainWindow* w = window;
    editor::CShapeLib& lib = view->lib();
    EXPECT_FALSE(w->action(command::kPaste)->isEnabled());
    w->action(command::kCreateFrame + 6)->trigger();  // Math, selected when made
    auto* math = lib.figureByKey(NodeType::Math, u"Math1");
    ASSERT_NE(math, nullptr);
    const double x = lib.figureX(math->group), y = lib.figureY(math->group);

    ASSERT_TRUE(w->action(command::kCopy)->isEnabled());
    w->action(command::kCopy)->trigger();
    ASSERT_TRUE(w->action(command::kPaste)->isEnabled());
    w->action(command::kPaste)->trigger();
    w->action(command::kPaste)->trigger();
    for (const char16_t* name : {u"Math2", u"Math3"}) {
        auto* pasted = lib.figureByKey(NodeType::Math, name);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(lib.figureX(pasted->group), x + 50);
        EXPECT_EQ(lib.figureY(pasted->group), y + 50);
    }
    // The last paste comes selected.
    ASSERT_EQ(lib.selection().size(), 1u);
    EXPECT_EQ(lib.modelNode(lib.selection()[0])->name(), u"Math3");

    // Undo takes the pastes back one by one.
    w->action(command::kUndo)->trigger();
    EXPECT_EQ(lib.figureByKey(NodeType::Math, u"Math3"), nullptr);
    EXPECT_NE(lib.figureByKey(NodeType::Math, u"Math2"), nullptr);

    // Cut: the node leaves; pasting puts it back under its own name.
    lib.selectNode(lib.figureByKey(NodeType::Math, u"Math1")->group, true);
    w->updateCommandStates();
    w->action(command::kCut)->trigger();
    EXPECT_EQ(lib.figureByKey(NodeType::Math, u"Math1"), nullptr);
    EXPECT_EQ(w->application()->rootFrame().nodes().count(makeNodeKey(NodeType::Math, u"Math1")),
              0u);
    w->action(command::kPaste)->trigger();
    auto* back = lib.figureByKey(NodeType::Math, u"Math1");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(lib.figureX(back->group), x + 50);
}

// ---- the modified mark and views that follow the notices -------------------------

/// The same application in the canvas with the Start figure's centre at hand.
class MarkAndFollowing : public NewApplication {
  protected:
    QPoint widgetCentre(const editor::CShapeBase& f) {
        return view->canvasWidget()->widgetPointOf(f.centre()).toPoint();
    }
    editor::CShapeBase& start() {
        editor::CShapeBase* f = view->lib().figureByKey(NodeType::Entry, u"Frame1");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void idle() {
        runUntil([] { return false; }, 20);
    }
    /// Close with no question scripted: a question fails the test.
    void closeAsksNothing() {
        window->action(command::kClose)->trigger();
        EXPECT_EQ(window->application(), nullptr);
        EXPECT_TRUE(dialogs.asked.empty());
    }
};

TEST_F(MarkAndFollowing, AJiggleThatSnapsBackAndACancelledLinkLeaveTheDocumentUnmodified) {
    CanvasWidget* canvas = view->canvasWidget();
    const QPoint at = widgetCentre(start());
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    QTest::mouseMove(canvas, at + QPoint(2, 1));
    QTest::mouseMove(canvas, at);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    idle();
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(window->action(command::kUndo)->isEnabled());

    // A link started at the Start figure and given up with Escape.
    window->action(command::kCreateLink)->trigger();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
    QTest::mouseMove(canvas, at + QPoint(150, 120));
    QTest::keyClick(canvas, Qt::Key_Escape);
    idle();
    EXPECT_TRUE(view->lib().links().empty());
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(window->documentState().modified);
    closeAsksNothing();
}

TEST_F(MarkAndFollowing, ClosingTheLastViewAndSwitchingViewsKeepTheMarkWhileUnsaved) {
    window->action(command::kCreateFrame)->trigger();  // a child frame
    CFrameNode* child = window->application()->rootFrame().findChildFrame(u"Frame2");
    ASSERT_NE(child, nullptr);
    idle();
    EXPECT_TRUE(window->isWindowModified());
    const std::vector<std::function<void()>> steps = {
        [&] { window->showObject(child); },                                 // an explorer click
        [&] { window->showFunction(window->application()->rootFrame()); },  // back again
        [&] { window->mdiArea()->activeSubWindow()->close(); },
        [&] { window->mdiArea()->closeAllSubWindows(); },  // the last view
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        idle();
        EXPECT_TRUE(window->isWindowModified()) << "step " << i;
        EXPECT_TRUE(window->documentState().modified) << "step " << i;
    }
    EXPECT_TRUE(window->views().empty());
    dialogs.answers = {Answer::No};
    window->action(command::kClose)->trigger();
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"402"});
}

TEST_F(MarkAndFollowing, UndoAndRedoOfADragPutTheFigureWhereTheModelHasItWithoutARebuild) {
    CanvasWidget* canvas = view->canvasWidget();
    editor::CShapeLib& lib = view->lib();
    editor::CShapeBase& f = start();
    const CNodeBase& node = f.node();
    const editor::PointD before = node.position;
    const QPoint at = widgetCentre(f);
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    QTest::mouseMove(canvas, at + QPoint(100, 60));
    QTest::mouseMove(canvas, at + QPoint(200, 120));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at + QPoint(200, 120));
    idle();
    const editor::PointD after = node.position;
    ASSERT_NE(after, before);
    EXPECT_TRUE(window->isWindowModified());
    const std::size_t rebuilds = lib.rebuildCount();

    // The drag is the only change: Undo leaves the application as it came.
    struct Step {
        int command;
        editor::PointD shownAt, goneFrom;
        bool modified;
    } steps[] = {{command::kUndo, before, after, false}, {command::kRedo, after, before, true}};
    for (const Step& s : steps) {
        window->action(s.command)->trigger();
        EXPECT_EQ(node.position, s.shownAt) << s.command;
        EXPECT_EQ(f.centre(), s.shownAt) << s.command;
        EXPECT_EQ(lib.surface().hitTest(s.shownAt), f.group) << s.command;
        EXPECT_NE(lib.surface().hitTest(s.goneFrom), f.group) << s.command;
        EXPECT_EQ(window->isWindowModified(), s.modified) << s.command;
    }
    EXPECT_EQ(lib.rebuildCount(), rebuilds);
    EXPECT_EQ(&start(), &f);  // the very figure, not a new one
}

}  // namespace
}  // namespace tarvo::ui
