// A run driven as the run window drives it: over its own copy of the
// application, stopping at breakpoints, recording events and transcript.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "tarvo/model/node_key.h"
#include "tarvo/run/run_session.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/common/diagnostic_sink.h"

namespace tarvo::run::testing {
namespace {

std::string example(const std::string& name) {
    std::ifstream in(std::string(TARVO_EXAMPLES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The example loads without a word; anything said fails the test.
class FailingSink : public DiagnosticSink {
  public:
    void report(const Diagnostic& diagnostic) override {
        ADD_FAILURE() << diagnosticText(diagnostic);
    }
    Answer ask(const Diagnostic& diagnostic, Buttons) override {
        report(diagnostic);
        return Answer::No;
    }
};

std::unique_ptr<CDocContext> loadStock() {
    FailingSink sink;
    return script::ScriptReader(sink).loadText(example("stock.scr"), "stock.scr");
}

Terminal stockTerminal() {
    Terminal terminal;
    EXPECT_TRUE(makeClock(2026, 1, 5, 8, 30, 0, terminal.clock));
    return terminal;
}

std::vector<RunEvent> stockEvents() {
    std::vector<RunEvent> events;
    std::istringstream lines(example("stock.events"));
    for (std::string line; std::getline(lines, line);)
        if (auto parsed = parseEventLine(line); parsed.event) events.push_back(*parsed.event);
    return events;
}

NodeLocation at(std::u16string container, NodeType type, std::u16string name) {
    return {std::move(container), type, std::move(name)};
}

TEST(RunSession, SameTranscriptAndEventsAsAHeadlessRun) {
    auto doc = loadStock();
    ASSERT_TRUE(doc);
    std::string error;
    auto session = RunSession::start(*doc, stockTerminal(), error);
    ASSERT_TRUE(session) << error;
    // The run reads its own copy: the application may go while it runs.
    doc.reset();
    session->continueRun();
    for (const RunEvent& event : stockEvents()) session->deliver(event);
    EXPECT_EQ(session->transcript(TranscriptFormat::Text), example("stock.transcript"));
    // Asking for the transcript twice gives the same text.
    EXPECT_EQ(session->transcript(TranscriptFormat::Text), example("stock.transcript"));
    std::string expectedEvents;
    for (const RunEvent& event : stockEvents()) expectedEvents += eventText(event) + "\n";
    EXPECT_EQ(session->eventsText(), expectedEvents);

    // Restart forgets the events and the transcript.
    session->restart();
    session->continueRun();
    EXPECT_EQ(session->eventsText(), "");
    EXPECT_EQ(session->transcript(TranscriptFormat::Text).rfind("-- start", 0), 0u);
    EXPECT_EQ(session->transcript(TranscriptFormat::Text).find("-- F1"), std::string::npos);
}

TEST(RunSession, BreakpointStopsBeforeItsNodeAndStepsGoOn) {
    auto doc = loadStock();
    ASSERT_TRUE(doc);
    std::string error;
    auto session = RunSession::start(*doc, stockTerminal(), error);
    ASSERT_TRUE(session) << error;
    EXPECT_FALSE(session->setBreakpoint(at(u"stock", NodeType::Math, u"Inc"), true));
    const NodeLocation inc = at(u"AddItem", NodeType::Math, u"Inc");
    ASSERT_TRUE(session->setBreakpoint(inc, true));
    EXPECT_TRUE(session->hasBreakpoint(inc));
    session->continueRun();
    session->deliver(RunEvent::functionKey(1));
    session->deliver(RunEvent::scan("4006381333931"));
    ASSERT_EQ(session->currentLocation(), inc);
    EXPECT_EQ(session->engine().state(), RunState::Ready);
    ASSERT_EQ(session->callStack().size(), 1u);
    EXPECT_EQ(session->callStack()[0], at(u"stock", NodeType::Call, u"CountIt"));
    // The scan was stored; the count is not changed before Inc runs.
    EXPECT_EQ(session->changedRegisters().count(u"Count"), 0u);

    // One step runs Inc: the count changes and the next node is current.
    session->step();
    EXPECT_EQ(session->changedRegisters(), std::set<std::u16string>{u"Count"});
    EXPECT_EQ(session->engine().terminal().registers.at(u"Count"), "1");
    ASSERT_TRUE(session->currentLocation());
    EXPECT_NE(*session->currentLocation(), inc);
    EXPECT_EQ(session->currentLocation()->container, u"AddItem");
    // The next step marks only what it changed.
    session->step();
    EXPECT_EQ(session->changedRegisters().count(u"Count"), 0u);

    // Continuing runs back out of the subroutine to the next wait; the
    // transcript then has the block of that wait.
    session->setBreakpoint(inc, false);
    EXPECT_EQ(session->continueRun(), StopReason::Waiting);
    EXPECT_EQ(session->currentLocation(), at(u"stock", NodeType::Input, u"Scan"));
    EXPECT_TRUE(session->callStack().empty());
    EXPECT_NE(session->transcript(TranscriptFormat::Text).find("-- scan 4006381333931"),
              std::string::npos);
    EXPECT_EQ(session->deliver(RunEvent::functionKey(1)), Delivery::Ignored);
}

TEST(RunSession, LocationsFindTheSameNodeInAnotherCopy) {
    auto doc = loadStock();
    ASSERT_TRUE(doc);
    const CContainerNode* sub = findContainer(*doc, u"AddItem");
    ASSERT_TRUE(sub);
    EXPECT_EQ(
        findLocation(*doc, at(u"AddItem", NodeType::Return, u"AddItem")),
        findLocation(
            *doc,
            locationOf(*findLocation(*doc, at(u"AddItem", NodeType::Return, u"AddItem")), *sub)));
    EXPECT_TRUE(findLocation(*doc, at(u"stock", NodeType::Menu, u"Main")));
    EXPECT_FALSE(findLocation(*doc, at(u"stock", NodeType::Menu, u"Nope")));
    EXPECT_FALSE(findLocation(*doc, at(u"Nope", NodeType::Menu, u"Main")));
}

}  // namespace
}  // namespace tarvo::run::testing
