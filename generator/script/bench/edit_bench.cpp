// One small edit and its undo through the editing API, in applications of 200
// and 2,000 nodes: the cost should not grow with the application.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/random_app.h"
#include "tarvo/model/app_editor.h"

namespace {

using tarvo::AppEditor;
using tarvo::CNodeBase;
using tarvo::NodeType;

/// A Display node of the application (the random applications hold many).
const CNodeBase* someDisplay(const tarvo::CDocContext& doc) {
    const CNodeBase* found = nullptr;
    doc.forEachContainer([&](const tarvo::CContainerNode& c) {
        for (const auto& [key, node] : c.nodes()) {
            if (!found && node->type() == NodeType::Display) found = node.get();
        }
    });
    return found;
}

void BM_MoveAndUndo(benchmark::State& state) {
    auto doc = tarvo::script::testing::RandomApp(11).build(static_cast<int>(state.range(0)));
    AppEditor editor(*doc);
    const CNodeBase* node = someDisplay(*doc);
    double x = 0;
    for (auto _ : state) {
        editor.moveNode(*node, {x += 1.0, 40.0});
        editor.undo();
    }
}

/// A Display node the editor lets the benchmark rename: one that a child
/// frame's link names cannot be renamed (message 113), and timing that
/// refusal would measure the wrong thing.
const CNodeBase* renamableDisplay(const tarvo::CDocContext& doc, AppEditor& editor) {
    const CNodeBase* found = nullptr;
    doc.forEachContainer([&](const tarvo::CContainerNode& c) {
        for (const auto& [key, node] : c.nodes()) {
            if (found || node->type() != NodeType::Display) continue;
            if (editor.renameNode(*node, u"Renamed Display").ok()) {
                editor.undo();
                found = node.get();
            }
        }
    });
    return found;
}

void BM_RenameAndUndo(benchmark::State& state) {
    auto doc = tarvo::script::testing::RandomApp(11).build(static_cast<int>(state.range(0)));
    AppEditor editor(*doc);
    const CNodeBase* node = renamableDisplay(*doc, editor);
    if (!node) {
        state.SkipWithError("no Display node can be renamed");
        return;
    }
    for (auto _ : state) {
        if (auto r = editor.renameNode(*node, u"Renamed Display"); !r.ok()) {
            state.SkipWithError(
                ("the rename was refused: message " + std::to_string(static_cast<int>(r.messageId)))
                    .c_str());
            break;
        }
        editor.undo();
    }
}

void BM_DisplayRowAndUndo(benchmark::State& state) {
    auto doc = tarvo::script::testing::RandomApp(11).build(static_cast<int>(state.range(0)), true);
    AppEditor editor(*doc);
    const CNodeBase* node = someDisplay(*doc);
    for (auto _ : state) {
        editor.setDisplayRow(*node, 1, u"\u4E2D\u6587 text");
        editor.undo();
    }
}

void BM_AddNodeAndUndo(benchmark::State& state) {
    auto doc = tarvo::script::testing::RandomApp(11).build(static_cast<int>(state.range(0)));
    AppEditor editor(*doc);
    const tarvo::CContainerNode& root = doc->rootFrame();
    for (auto _ : state) {
        editor.addNode(root, std::make_unique<tarvo::CCopyNode>());
        editor.undo();
    }
}

}  // namespace

BENCHMARK(BM_MoveAndUndo)->Arg(200)->Arg(2000);
BENCHMARK(BM_RenameAndUndo)->Arg(200)->Arg(2000);
BENCHMARK(BM_DisplayRowAndUndo)->Arg(200)->Arg(2000);
BENCHMARK(BM_AddNodeAndUndo)->Arg(200)->Arg(2000);
BENCHMARK_MAIN();
