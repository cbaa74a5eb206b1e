// Load, save and build-check times of generated applications, to check that
// they grow linearly with the number of nodes.
#include <benchmark/benchmark.h>

#include <utility>

#include "../tests/random_app.h"
#include "../tests/recording_prompter.h"
#include "tarvo/model/build_check.h"
#include "tarvo/model/model.h"
#include "tarvo/model/node_key.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_writer.h"

namespace {

void BM_WriteScript(benchmark::State& state) {
    auto doc = tarvo::script::testing::RandomApp(7).build(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvo::script::ScriptWriter::write(*doc, "/b.scr"));
    state.SetComplexityN(state.range(0));
}

void BM_ReadScript(benchmark::State& state) {
    auto doc = tarvo::script::testing::RandomApp(7).build(static_cast<int>(state.range(0)));
    std::string text = tarvo::script::ScriptWriter::write(*doc, "/b.scr");
    tarvo::script::RecordingPrompter prompter;
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvo::script::ScriptReader(prompter).loadText(text, "/b.scr"));
    state.SetComplexityN(state.range(0));
}

// The check before a build over applications whose links are all set, so
// every link is followed through to its target's text.
void BM_CheckBuild(benchmark::State& state) {
    auto doc =
        tarvo::script::testing::RandomApp(7).build(static_cast<int>(state.range(0)), false, true);
    std::size_t problems = 0;
    for (auto _ : state) problems = tarvo::checkBuild(*doc).size();
    int nodes = 0;
    doc->forEachContainer(
        [&](tarvo::CContainerNode& c) { nodes += 1 + static_cast<int>(c.nodes().size()); });
    state.counters["nodes"] = nodes;
    state.counters["problems"] = static_cast<double>(problems);
    state.SetComplexityN(nodes);
}

// The yardstick for the check: a plain walk over the same applications that
// reads every node's links, description and full name. Both grow alike when
// the check is linear (the applications nest deeper as they grow).
void BM_WalkNodes(benchmark::State& state) {
    auto doc =
        tarvo::script::testing::RandomApp(7).build(static_cast<int>(state.range(0)), false, true);
    for (auto _ : state) {
        std::size_t sum = 0;
        doc->forEachContainer([&](tarvo::CContainerNode& c) {
            for (const auto& [key, node] : c.nodes()) {
                sum += node->requiredLinksSet() + node->description().size() +
                       tarvo::fullName(*node).size();
                for (const tarvo::NodeLink* link : std::as_const(*node).links())
                    sum += link->targetName.size();
            }
        });
        benchmark::DoNotOptimize(sum);
    }
}

// Saving a frame that leaves through many exits, each drawn with bend points:
// grows with the number of exits, not with its square.
void BM_WriteFrameExits(benchmark::State& state) {
    auto doc = tarvo::CDocContext::createNew();
    tarvo::CFrameNode& root = doc->rootFrame();
    auto* child = static_cast<tarvo::CFrameNode*>(
        doc->addNode(root, std::make_unique<tarvo::CFrameNode>(u"Child"), false));
    for (int i = 0; i < state.range(0); ++i) {
        const std::u16string name = u"D" + tarvo::widenLatin1(std::to_string(i));
        doc->addNode(root, std::make_unique<tarvo::CDisplayNode>(name), false);
        auto exit = std::make_unique<tarvo::CExitNode>(name);
        exit->target.setTarget(tarvo::NodeType::Display, name);
        tarvo::ExitRecord record{name, exit->target};
        record.link.bendPoints = {{1, 2}, {3, 4}};
        child->exitRecords[tarvo::makeNodeKey(tarvo::NodeType::Display, name)] = record;
        doc->addNode(*child, std::move(exit), false);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvo::script::ScriptWriter::write(*doc, "/b.scr"));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_WalkNodes)->Arg(500)->Arg(1000)->Arg(2000);
BENCHMARK(BM_CheckBuild)->Arg(500)->Arg(1000)->Arg(2000)->Complexity();
BENCHMARK(BM_WriteScript)->Arg(500)->Arg(1000)->Arg(2000)->Complexity();
BENCHMARK(BM_WriteFrameExits)->Arg(250)->Arg(1000)->Arg(4000)->Complexity();
BENCHMARK(BM_ReadScript)->Arg(500)->Arg(1000)->Arg(2000)->Complexity();
BENCHMARK_MAIN();
