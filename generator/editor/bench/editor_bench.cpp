// Editor benchmarks: showing a frame grows linearly with its nodes; one drag
// step of 100 selected nodes, one hit test, and one edit with its undo through
// the canvas cost about the same in a frame of 200 nodes as in one of 2,000
// (the spatial index).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tarvo/editor/canvas_view.h"
#include "tarvo/editor/font_metrics.h"
#include "tarvo/editor/quiet_host.h"
#include "tarvo/model/model.h"

namespace {

using namespace tarvo;
using namespace tarvo::editor;

/// Nodes per row of the bench frames: they grow downward at a constant
/// density, as a real flowchart grows.
constexpr int kColumns = 20;
constexpr double kSpacingX = 120.0, kSpacingY = 80.0;

PointD cell(int i) {
    return {60.0 + (i % kColumns) * kSpacingX, 60.0 + (i / kColumns) * kSpacingY};
}

/// A frame of `count` Display nodes in rows, each linked to the next, every
/// fourth link bent once.
struct BenchFrame {
    explicit BenchFrame(int count) : doc(CDocContext::createNew()) {
        host.answer = Answer::Yes;
        settings.snapToGrid = false;
        std::vector<CDisplayNode*> nodes;
        for (int i = 0; i < count; ++i) {
            auto node = std::make_unique<CDisplayNode>(
                u"D" + std::u16string(widenLatin1(std::to_string(i))));
            node->position = cell(i);
            nodes.push_back(
                static_cast<CDisplayNode*>(doc->addNode(doc->rootFrame(), std::move(node), false)));
        }
        for (int i = 0; i + 1 < count; ++i) {
            nodes[i]->next.setTarget(NodeType::Display, nodes[i + 1]->name());
            if (i % 4 == 0) {
                const PointD a = cell(i), b = cell(i + 1);
                nodes[i]->next.bendPoints = {{(a.x + b.x) / 2, (a.y + b.y) / 2 + 30}};
            }
        }
        doc->rootFrame().entry().next.setTarget(NodeType::Display, nodes[0]->name());
        edits = std::make_unique<ModelEdits>(*doc);
        surface = std::make_unique<DrawingSurface>(metrics);
        lib = std::make_unique<CShapeLib>(*doc, *edits, *surface, settings, host, host);
        lib->init(1920, 1080);
    }

    FixedWidthMetrics metrics{7.0, 14.0};
    DisplaySettings settings;
    QuietHost host;
    std::unique_ptr<CDocContext> doc;
    std::unique_ptr<ModelEdits> edits;
    std::unique_ptr<DrawingSurface> surface;
    std::unique_ptr<CShapeLib> lib;
};

void BM_ShowFrame(benchmark::State& state) {
    BenchFrame frame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        frame.lib->clear();
        frame.lib->showFunction(frame.doc->rootFrame());
        benchmark::DoNotOptimize(frame.lib->links().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShowFrame)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DragStepOf100Nodes(benchmark::State& state) {
    BenchFrame frame(static_cast<int>(state.range(0)));
    frame.lib->showFunction(frame.doc->rootFrame());
    std::vector<CShapeBase*> picked;
    for (CShapeBase* f : frame.lib->figures())
        if (f->type() == NodeType::Display && picked.size() < 100) picked.push_back(f);
    for (CShapeBase* f : picked) frame.lib->selectNode(f->group, false);
    double step = 10.0;
    // One long drag: its steps become one undo step, as a real drag's do.
    frame.lib->beginDrag();
    for (auto _ : state) {
        frame.lib->dragSelection(*picked.front(), step, 0.0, false);
        step = -step;  // back and forth, so the frame stays the same
    }
    frame.lib->endDrag();
}
BENCHMARK(BM_DragStepOf100Nodes)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// One edit through the canvas — a node pressed, moved and released — and
/// its undo: neither should depend on the size of the frame.
void BM_DragAndUndoThroughCanvas(benchmark::State& state) {
    BenchFrame frame(static_cast<int>(state.range(0)));
    frame.lib->showFunction(frame.doc->rootFrame());
    CanvasView view(*frame.lib, frame.host);
    const PointD p = cell(0);
    double dx = 10.0;
    for (auto _ : state) {
        view.press(MouseButton::Primary, {}, p);
        view.mouseMove({}, {p.x + dx, p.y});
        view.mouseUp(MouseButton::Primary, {}, {p.x + dx, p.y});
        benchmark::DoNotOptimize(frame.edits->editor().undo());
        // The undo puts the node back; the figure, not rebuilt here, swings
        // to and fro around it.
        dx = -dx;
    }
}
BENCHMARK(BM_DragAndUndoThroughCanvas)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

/// Presses at node centres, cycling over `spread` nodes of the frame: over
/// all of them, or over the same 200 in both frames, which tells the cost of
/// the lookup from the cost of reaching memory the larger frame spreads over.
void hitTests(benchmark::State& state, int spread) {
    BenchFrame frame(static_cast<int>(state.range(0)));
    frame.lib->showFunction(frame.doc->rootFrame());
    int i = 0;
    for (auto _ : state) {
        const PointD p = cell(i);
        benchmark::DoNotOptimize(frame.surface->hitTest({p.x + 5, p.y + 3}));
        i = (i + 37) % spread;
    }
}

void BM_HitTest(benchmark::State& state) {
    hitTests(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_HitTest)->Arg(200)->Arg(2000);

void BM_HitTestSame200Points(benchmark::State& state) {
    hitTests(state, 200);
}
BENCHMARK(BM_HitTestSame200Points)->Arg(200)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
