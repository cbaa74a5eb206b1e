// guide_screenshots: takes the pictures of the user guide from the real
// windows: the main window on an example application and the dialogs it
// opens, each saved as a PNG named after what it shows. Run under a display
// (scripts/help-screenshots.sh starts a virtual one).
//   guide_screenshots SCRIPT OUTPUT_FOLDER
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "canvas_widget.h"
#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "tarvo/editor/commands.h"
#include "tarvo/model/model.h"

namespace {

using namespace tarvo;
using namespace tarvo::ui;

/// Lets the window system draw what was just shown.
void settle(int ms = 300) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

class Shooter {
  public:
    explicit Shooter(QDir folder) : folder_(std::move(folder)) {}

    bool save(QWidget& widget, const QString& name) {
        const QString path = folder_.filePath(name + ".png");
        if (!widget.grab().save(path, "PNG")) {
            std::fprintf(stderr, "guide_screenshots: cannot write %s\n", qPrintable(path));
            ++failures;
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }

    /// Runs `open`, which shows a modal dialog, and takes the dialog's picture
    /// before cancelling it.
    void shootModal(const QString& name, const std::function<void()>& open, int tab = 0) {
        bool taken = false;
        QTimer poll;
        poll.setInterval(100);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll.stop();
            // The tab that shows the most of what the guide explains.
            if (auto* tabs = dialog->findChild<QTabWidget*>()) tabs->setCurrentIndex(tab);
            settle();
            taken = save(*dialog, name);
            // done(), not reject(): a default declaration's dialog refuses Cancel.
            dialog->done(QDialog::Rejected);
        });
        poll.start();
        open();
        if (!taken) {
            std::fprintf(stderr, "guide_screenshots: no dialog for %s\n", qPrintable(name));
            ++failures;
        }
    }

    int failures = 0;

  private:
    QDir folder_;
};

/// The first node of `type` in `container` or below it.
CNodeBase* findNode(const CContainerNode& container, NodeType type) {
    if (type == NodeType::Frame && !container.childFrames().empty())
        return container.childFrames().begin()->second.get();
    for (const auto& [key, node] : container.nodes())
        if (node->type() == type) return node.get();
    for (const auto& [key, frame] : container.childFrames())
        if (CNodeBase* found = findNode(*frame, type)) return found;
    return nullptr;
}

CNodeBase* findNode(CDocContext& doc, NodeType type) {
    if (CNodeBase* found = findNode(doc.rootFrame(), type)) return found;
    for (const auto& [key, sub] : doc.subroutines())
        if (CNodeBase* found = findNode(*sub, type)) return found;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: guide_screenshots SCRIPT OUTPUT_FOLDER\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.mkpath(".")) return 1;
    Shooter shooter(folder);

    MainWindowManager manager;  // the settings stay in memory: the user's are not touched
    MainWindow* window = manager.createWindow();
    window->resize(980, 660);
    if (!window->loadApplication(QString::fromLocal8Bit(argv[1]))) return 1;
    CDocContext& doc = *window->application();
    // The whole main frame, as Fit to Window shows it.
    FlowchartView* view = window->showFunction(doc.rootFrame());
    if (view) view->showMaximized();
    settle(600);
    if (view) view->canvasWidget()->zoomToFit();
    settle(300);
    shooter.save(*window, "main-window");

    struct Shot {
        NodeType type;
        int createCommand;
        const char* name;
        int tab;
    };
    const Shot shots[] = {
        {NodeType::Frame, command::kCreateFrame, "frame-dialog", 0},
        {NodeType::Call, command::kCreateCall, "call-dialog", 0},
        {NodeType::Display, command::kCreateDisplay, "display-dialog", 0},
        {NodeType::Menu, command::kCreateMenu, "menu-dialog", 0},
        {NodeType::Input, command::kCreateInput, "input-dialog", 0},
        {NodeType::Output, command::kCreateOutput, "output-dialog", 1},
        {NodeType::Copy, command::kCreateCopy, "copy-dialog", 1},
        {NodeType::Math, command::kCreateMath, "math-dialog", 0},
        {NodeType::Modify, command::kCreateModify, "modify-dialog", 1},
        {NodeType::Verify, command::kCreateVerify, "verify-dialog", 0},
    };
    for (const Shot& shot : shots) {
        CNodeBase* node = findNode(doc, shot.type);
        if (!node) {
            // A type the example lacks is created as the user would, in the main frame.
            window->showFunction(doc.rootFrame());
            window->action(shot.createCommand)->trigger();
            settle(100);
            node = findNode(doc, shot.type);
        }
        if (!node) {
            std::fprintf(stderr, "guide_screenshots: no %s node\n", shot.name);
            ++shooter.failures;
            continue;
        }
        shooter.shootModal(
            shot.name, [&] { window->openProperties(node); }, shot.tab);
    }

    // The templates of the example are its default ones, greyed: a new one is shown.
    CNodeBase* field = doc.fields().empty() ? nullptr : doc.fields().begin()->second.get();
    shooter.shootModal("field-dialog", [&] { window->openProperties(field); });
    shooter.shootModal("template-dialog",
                       [&] { window->action(command::kCreateTemplate)->trigger(); });
    shooter.shootModal("customize-application",
                       [&] { window->action(command::kCustomizeApplication)->trigger(); });
    shooter.shootModal("display-options",
                       [&] { window->action(command::kCustomizeDisplay)->trigger(); });

    // Nothing of the example is saved: the manager closes its window without questions.
    return shooter.failures == 0 ? 0 : 1;
}
