// Window benchmarks on the offscreen platform: opening an application and
// showing its largest frame in a view, repainting that view, one drag step
// of 100 selected nodes through the canvas widget, and Undo and Redo of one
// drag with the repaint that shows them, in applications of 200 and 2,000
// nodes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "canvas_widget.h"
#include "flowchart_view.h"
#include "main_window.h"
#include "main_window_manager.h"
#include "tarvo/model/model.h"
#include "tarvo/script/script_writer.h"

namespace {

using namespace tarvo;
using namespace tarvo::ui;

/// Nodes per row: the frame grows downward at a constant density.
constexpr int kColumns = 20;
constexpr double kSpacingX = 120.0, kSpacingY = 80.0;
/// The view's size on the screen.
constexpr int kViewWidth = 1200, kViewHeight = 800;

QApplication& application() {
    static int argc = 1;
    static char name[] = "window_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

/// A script with a small root frame and the frame "Big" of `count` Display
/// nodes in rows, each linked to the next and every fourth link bent once.
/// Written once per size; answers its path.
std::string benchScript(int count) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tarvo_window_bench_" + std::to_string(::getpid()) + "_" +
                               std::to_string(count) + ".scr"))
                                 .string();
    if (std::filesystem::exists(path)) return path;
    auto doc = CDocContext::createNew();
    doc->renameRootFrame(u"Bench");
    auto* big = static_cast<CFrameNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CFrameNode>(u"Big"), true));
    doc->rootFrame().entry().next.setTarget(NodeType::Frame, u"Big");
    auto cell = [](int i) -> PointD {
        return {60.0 + (i % kColumns) * kSpacingX, 60.0 + (i / kColumns) * kSpacingY};
    };
    std::vector<CDisplayNode*> nodes;
    for (int i = 0; i < count; ++i) {
        auto node = std::make_unique<CDisplayNode>(u"D" + widenLatin1(std::to_string(i)));
        node->position = cell(i);
        nodes.push_back(static_cast<CDisplayNode*>(doc->addNode(*big, std::move(node), false)));
    }
    for (int i = 0; i + 1 < count; ++i) {
        nodes[i]->next.setTarget(NodeType::Display, nodes[i + 1]->name());
        if (i % 4 == 0) {
            const PointD a = cell(i), b = cell(i + 1);
            nodes[i]->next.bendPoints = {{(a.x + b.x) / 2, (a.y + b.y) / 2 + 30}};
        }
    }
    big->entry().next.setTarget(NodeType::Display, nodes[0]->name());
    std::ofstream(path, std::ios::binary) << script::ScriptWriter::write(*doc, path);
    return path;
}

CContainerNode* bigFrame(MainWindow& window) {
    for (auto& [key, frame] : window.application()->frames())
        if (frame->name() == u"Big") return frame;
    return nullptr;
}

/// One window holding the bench application with the view of "Big" active.
struct OpenWindow {
    explicit OpenWindow(int count) {
        application();
        manager = std::make_unique<MainWindowManager>();
        window = manager->createWindow();
        window->resize(kViewWidth + 300, kViewHeight + 200);
        window->loadApplication(QString::fromStdString(benchScript(count)));
        view = window->showFunction(*bigFrame(*window));
        canvas = view->canvasWidget();
        canvas->resize(kViewWidth, kViewHeight);
    }
    std::unique_ptr<MainWindowManager> manager;
    MainWindow* window = nullptr;
    FlowchartView* view = nullptr;
    CanvasWidget* canvas = nullptr;
};

void BM_OpenApplicationAndShowLargestFrame(benchmark::State& state) {
    application();
    const QString path = QString::fromStdString(benchScript(static_cast<int>(state.range(0))));
    MainWindowManager manager;
    MainWindow* window = manager.createWindow();
    for (auto _ : state) {
        // Loading replaces what the window holds: every round opens afresh.
        window->loadApplication(path);
        FlowchartView* view = window->showFunction(*bigFrame(*window));
        benchmark::DoNotOptimize(view->lib().figures().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenApplicationAndShowLargestFrame)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

/// Paints the canvas widget into an image, as the screen gets it, at the
/// actual size (a window's worth of the frame) or fitted (the whole frame).
void repaint(benchmark::State& state, bool fitted) {
    OpenWindow w(static_cast<int>(state.range(0)));
    if (fitted) w.canvas->zoomToFit();
    QImage image(w.canvas->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.canvas->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
void BM_RepaintActualSize(benchmark::State& state) {
    repaint(state, false);
}
void BM_RepaintWholeFrame(benchmark::State& state) {
    repaint(state, true);
}
BENCHMARK(BM_RepaintActualSize)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWholeFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

/// One mouse move of a drag that carries the 100 selected nodes, through the
/// canvas widget, back and forth so the frame stays the same; with the
/// repaint of the view that follows it on the screen when `painted`.
void dragStep(benchmark::State& state, bool painted) {
    OpenWindow w(static_cast<int>(state.range(0)));
    editor::CShapeLib& lib = w.view->lib();
    std::vector<editor::CShapeBase*> picked;
    for (editor::CShapeBase* f : lib.figures())
        if (f->type() == NodeType::Display && picked.size() < 100) picked.push_back(f);
    editor::CShapeBase* first = picked.front();
    const QPointF at =
        w.canvas->widgetPointOf({lib.figureX(first->group), lib.figureY(first->group)});
    // A press on the first picked node selects it; the rest are added.
    QMouseEvent press(QEvent::MouseButtonPress, at, w.canvas->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.canvas, &press);
    for (editor::CShapeBase* f : picked) lib.selectNode(f->group, false);
    QImage image(w.canvas->size(), QImage::Format_ARGB32_Premultiplied);
    double dx = 10.0;
    for (auto _ : state) {
        const QPointF to = at + QPointF(dx > 0 ? dx : 0.0, 0.0);
        QMouseEvent move(QEvent::MouseMove, to, w.canvas->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.canvas, &move);
        if (painted) w.canvas->render(&image);
        dx = -dx;
    }
    if (lib.selection().size() != picked.size()) state.SkipWithError("the selection was lost");
}
void BM_DragStepOf100Nodes(benchmark::State& state) {
    dragStep(state, false);
}
void BM_DragStepOf100NodesPainted(benchmark::State& state) {
    dragStep(state, true);
}
BENCHMARK(BM_DragStepOf100Nodes)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragStepOf100NodesPainted)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// Undo, then Redo, of one drag of one node made through the canvas widget,
/// each followed by the repaint that shows it; one iteration is one of them.
void BM_UndoRedoOfADragPainted(benchmark::State& state) {
    OpenWindow w(static_cast<int>(state.range(0)));
    editor::CShapeLib& lib = w.view->lib();
    editor::CShapeBase* dragged = nullptr;
    for (editor::CShapeBase* f : lib.figures())
        if (f->type() == NodeType::Display) dragged = f;  // the last: others link to it
    const QPointF at =
        w.canvas->widgetPointOf({lib.figureX(dragged->group), lib.figureY(dragged->group)});
    const QPointF to = at + QPointF(40.0, 30.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w.canvas->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, w.canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, w.canvas->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.canvas, &press);
    QApplication::sendEvent(w.canvas, &move);
    QApplication::sendEvent(w.canvas, &release);
    QApplication::processEvents();
    if (!w.window->modelEdits().editor().canUndo()) {
        state.SkipWithError("the drag changed nothing");
        return;
    }
    QImage image(w.canvas->size(), QImage::Format_ARGB32_Premultiplied);
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            w.window->undo();
        else
            w.window->redo();
        QApplication::processEvents();
        w.canvas->render(&image);
        undo = !undo;
    }
}
BENCHMARK(BM_UndoRedoOfADragPainted)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
