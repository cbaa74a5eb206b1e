// Nodes per second of the run engine on a loop-heavy application: a counter
// loop of Math and Verify nodes that waits at an Input after 30,000 rounds.
#include <benchmark/benchmark.h>

#include "tarvo/model/model.h"
#include "tarvo/run/run_engine.h"

namespace {

using namespace tarvo;

SourceOperand literal(std::u16string text) {
    SourceOperand op;
    op.literal = std::move(text);
    return op;
}

SourceOperand reg(std::u16string name) {
    SourceOperand op;
    op.kind = SourceKind::Register;
    op.reg.registerName = std::move(name);
    return op;
}

DestinationOperand regOut(std::u16string name) {
    DestinationOperand op;
    op.reg.registerName = std::move(name);
    return op;
}

// Adds the node to the root frame and casts the returned base back to Node, which holds because
// the object was made as a Node.
template <class Node>
Node& add(CDocContext& doc, std::u16string name) {
    return static_cast<Node&>(
        *doc.addNode(doc.rootFrame(), std::make_unique<Node>(std::move(name)), true));
}

// Links resolve by the target's type and name, not by pointer.
void link(NodeLink& from, const CNodeBase& to) {
    from.setTarget(to.type(), to.name());
}

// Start -> Zero -> Inc -> Check -(pass)-> Inc ... -(fail)-> Tick (time-out 0) -> Zero
std::unique_ptr<CDocContext> counterLoop() {
    auto doc = CDocContext::createNew();
    doc->addRegister(std::make_unique<CRegisterDecl>(u"Count"));
    auto& zero = add<CCopyNode>(*doc, u"Zero");
    zero.source = literal(u"0");
    zero.destination = regOut(u"Count");
    auto& inc = add<CMathNode>(*doc, u"Inc");
    inc.operand1 = reg(u"Count");
    inc.operand2 = literal(u"1");
    inc.result = regOut(u"Count");
    // Count 1..29999 passes and goes back to Inc; at 30000 the range check fails and the error
    // link goes to Tick, so each round runs about 60,000 nodes, under kMaxNodesWithoutWait.
    auto& check = add<CVerifyNode>(*doc, u"Check");
    check.source = reg(u"Count");
    check.dataType = VerifyDataType::Numeric;
    check.comparison = ComparisonKind::Range;
    check.low.text = u"1";
    check.high.text = u"29999";
    auto& tick = add<CInputNode>(*doc, u"Tick");
    // Only the time-out channel is on, so the wait event delivered in the benchmark is what sends
    // Tick back to Zero.
    tick.channel(InputChannel::Timeout).on = true;
    // The Start entry is no node made by add, so its target is set by type and name directly.
    doc->rootFrame().entry().next.setTarget(NodeType::Copy, u"Zero");
    link(zero.next, inc);
    link(inc.next, check);
    link(inc.error, tick);
    link(check.next, inc);
    link(check.error, tick);
    link(tick.channel(InputChannel::Timeout).link, zero);
    return doc;
}

void BM_NodesPerSecond(benchmark::State& state) {
    auto doc = counterLoop();
    run::RunEngine engine(*doc);
    // The first round runs before timing; `before` leaves its nodes out of the count.
    engine.runUntilWait();
    std::int64_t before = engine.nodesRun();
    for (auto _ : state) {
        engine.deliver(run::RunEvent::wait(0));
        engine.runUntilWait();
    }
    // An ended run would make the timed rounds do nothing, so the count would mean nothing.
    if (engine.state() != run::RunState::Waiting) state.SkipWithError("the loop did not wait");
    state.SetItemsProcessed(engine.nodesRun() - before);
}
BENCHMARK(BM_NodesPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
