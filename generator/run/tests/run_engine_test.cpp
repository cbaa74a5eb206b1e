// The engine's walk through an application: frames, subroutines, exits, how
// a run ends, breakpoints, notices, the clock, and that the application is
// only read.
#include <gtest/gtest.h>

#include "operands.h"
#include "run_fixture.h"
#include "random_app.h"
#include "tarvo/script/script_writer.h"

namespace tarvo::run::testing {
namespace {

// This dereferences currentNode, so it must be called only while the run stands on a node.
std::string at(const RunEngine& engine) {
    return toUtf8(fullName(*engine.currentNode()));
}

// The first step runs Start and the second the Call. The engine then stands on the subroutine's
// entry, with one frame pushed.
TEST(RunFlow, CallEntersTheSubroutineAndReturnComesBack) {
    TinyApp app;
    auto& sub = app.sub(u"Check");
    auto& inSub = app.add<CCopyNode>(u"Mark", &sub);
    inSub.source = lit(u"called");
    inSub.destination = regDst(u"R");
    app.start(inSub, &sub);
    // Mark leads to the Return of "Check". Running it pops the call frame and resumes at the
    // Call's next node, "After".
    inSub.next.setTarget(NodeType::Return, u"Check");
    auto& call = app.add<CCallNode>(u"Call");
    call.subroutine.setTarget(NodeType::Subroutine, u"Check");
    auto& after = app.waitHere(u"After");
    TinyApp::link(call.next, after);
    app.start(call);

    RunEngine engine(*app.doc);
    engine.step();  // Start
    engine.step();  // Call
    EXPECT_EQ(at(engine), "Check.Check");
    ASSERT_EQ(engine.terminal().callStack.size(), 1u);
    engine.runUntilWait();
    EXPECT_EQ(at(engine), "Frame1.After");
    EXPECT_TRUE(engine.terminal().callStack.empty());
    EXPECT_EQ(engine.terminal().registers.at(u"R"), "called");
}

// An Exit's target lies in the parent frame. Here it leads from "Orders" back to "Back" in the
// root.
TEST(RunFlow, AFrameIsEnteredAtItsStartAndAnExitLeadsIntoTheParent) {
    TinyApp app;
    auto& child = app.frame(u"Orders");
    auto& exit = app.add<CExitNode>(u"Done", &child);
    auto& back = app.waitHere(u"Back");
    TinyApp::link(exit.target, back);
    app.start(exit, &child);
    app.start(child);

    RunEngine engine(*app.doc);
    engine.step();
    // One step enters the child frame at its own entry node, named after the frame.
    EXPECT_EQ(at(engine), "Frame1.Orders.Orders");
    engine.runUntilWait();
    EXPECT_EQ(at(engine), "Frame1.Back");
}

// Builds an application that starts at a new node of type Node.
template <class Node>
std::function<void(TinyApp&)> startingAt(const char16_t* name) {
    return [name](TinyApp& a) { a.start(a.add<Node>(name)); };
}

// Each case builds its own app and runs until the end. It then checks the end reason and that
// every listed name appears in the end text.
TEST(RunFlow, HowARunEnds) {
    struct Case {
        const char* what;
        std::function<void(TinyApp&)> build;
        EndReason reason;
        std::vector<const char*> names;  // in the end text
    };
    const Case cases[] = {
        {"empty Start", [](TinyApp&) {}, EndReason::EmptyLink, {"Frame1.Frame1 has no first node"}},
        {"display without next",
         startingAt<CDisplayNode>(u"Show"),
         EndReason::EmptyLink,
         {"Frame1.Show has no next node"}},
        {"error link empty",
         [](TinyApp& a) {
             // 1 / 0 is a division by zero and m.error is left empty, so the run ends on that
             // empty link. The self-link on next is never followed.
             auto& m = a.add<CMathNode>(u"Div");
             m.operand1 = lit(u"1");
             m.operation = MathOperation::Divide;
             m.operand2 = lit(u"0");
             m.result = regDst(u"R");
             TinyApp::link(m.next, m);
             a.start(m);
         },
         EndReason::EmptyLink,
         {"Frame1.Div has no error node (division by zero)"}},
        {"link to a missing node",
         [](TinyApp& a) { a.root().entry().next.setTarget(NodeType::Display, u"Gone"); },
         EndReason::MissingTarget,
         {"Display Gone, which does not exist"}},
        {"call without subroutine",
         startingAt<CCallNode>(u"C"),
         EndReason::EmptyLink,
         {"Frame1.C calls no subroutine"}},
        {"return with no caller",
         [](TinyApp& a) {
             // The run enters the subroutine directly, without a Call, so the stack is empty when
             // Return runs.
             auto& s = a.sub(u"S");
             a.start(s);
             s.entry().next.setTarget(NodeType::Return, u"S");
         },
         EndReason::ReturnWithoutCaller,
         {"S.S returned with no caller"}},
        {"exit of the root frame",
         [](TinyApp& a) {
             // The Exit has a target, but the root frame has no parent to leave into, so the end
             // is MissingTarget rather than EmptyLink.
             auto& e = a.add<CExitNode>(u"E");
             TinyApp::link(e.target, e);
             a.start(e);
         },
         EndReason::MissingTarget,
         {"Frame1.E leaves a frame that has no parent frame"}},
        {"loop without wait",
         [](TinyApp& a) {
             // One resets R to "1" and Two adds 1, so R never overflows. Two's error link is
             // filled too, which means the run can end only by the loop limit. The end text names
             // both nodes of the loop.
             auto& one = a.add<CCopyNode>(u"One");
             auto& two = a.add<CMathNode>(u"Two");
             one.source = lit(u"1");
             one.destination = regDst(u"R");
             two.operand1 = regSrc(u"R");
             two.operand2 = lit(u"1");
             two.result = regDst(u"R");
             TinyApp::link(one.next, two);
             TinyApp::link(two.next, one);
             TinyApp::link(two.error, one);
             a.start(one);
         },
         EndReason::LoopWithoutWait,
         {"without waiting for input, in a loop through", "Frame1.One", "Frame1.Two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TinyApp app;
        c.build(app);
        RunEngine engine(*app.doc);
        EXPECT_EQ(engine.runUntilWait(), StopReason::Ended);
        EXPECT_EQ(engine.state(), RunState::Ended);
        EXPECT_EQ(engine.endReason(), c.reason);
        for (const char* name : c.names)
            EXPECT_NE(engine.endText().find(name), std::string::npos) << engine.endText();
    }
}

TEST(RunFlow, TheLoopLimitCountsOnlyNodesSinceTheLastWait) {
    // A loop of two nodes that waits at an Input with a time-out of 0 each
    // round: 120,000 nodes in all, never 100,000 without a wait.
    TinyApp app;
    auto& input = app.add<CInputNode>(u"Tick");
    // With only the time-out channel on, each delivered wait(0) releases the Input straight into
    // Count.
    input.channel(InputChannel::Timeout).on = true;
    auto& count = app.add<CMathNode>(u"Count");
    count.operand1 = regSrc(u"R");
    count.operand2 = lit(u"1");
    count.result = regDst(u"R");
    TinyApp::link(input.channel(InputChannel::Timeout).link, count);
    TinyApp::link(count.next, input);
    TinyApp::link(count.error, input);
    app.start(input);
    RunEngine engine(*app.doc);
    // Each round stops at Tick and delivers one wait. With one Count per round, R is expected to
    // read "60000" after 60000 rounds.
    for (int i = 0; i < 60000; ++i) {
        ASSERT_EQ(engine.runUntilWait(), StopReason::Waiting);
        ASSERT_EQ(engine.deliver(RunEvent::wait(0)), Delivery::Accepted);
    }
    EXPECT_EQ(engine.runUntilWait(), StopReason::Waiting);
    EXPECT_EQ(engine.terminal().registers.at(u"R"), "60000");
}

// The breakpoint stops the run before B runs, so R still holds "A". The next runUntilWait resumes
// at B without stopping there again.
TEST(RunFlow, BreakpointsStopBeforeTheirNodeAndContinueFromIt) {
    TinyApp app;
    auto& a = app.add<CCopyNode>(u"A");
    auto& b = app.add<CCopyNode>(u"B");
    auto& stop = app.waitHere(u"Stop");
    for (CCopyNode* n : {&a, &b}) {
        n->source = lit(n->name());
        n->destination = regDst(u"R");
    }
    TinyApp::link(a.next, b);
    TinyApp::link(b.next, stop);
    app.start(a);
    RunEngine engine(*app.doc);
    engine.setBreakpoint(b, true);
    EXPECT_TRUE(engine.hasBreakpoint(b));
    EXPECT_EQ(engine.runUntilWait(), StopReason::Breakpoint);
    EXPECT_EQ(engine.currentNode(), &b);
    EXPECT_EQ(engine.terminal().registers.at(u"R"), "A");
    EXPECT_EQ(engine.runUntilWait(), StopReason::Waiting);
    EXPECT_EQ(engine.terminal().registers.at(u"R"), "B");
    engine.setBreakpoint(b, false);
    // With the breakpoint cleared, a restart runs A and B straight through to Stop.
    engine.restart();
    EXPECT_EQ(engine.runUntilWait(), StopReason::Waiting);
    EXPECT_EQ(engine.terminal().registers.at(u"R"), "B");
}

// Each observer call is recorded as a line of text, in call order, so one vector comparison checks
// both which notices came and their order.
struct Notices : RunObserver {
    std::vector<std::string> seen;
    void currentNodeChanged(const CNodeBase* node) override {
        // A null node is recorded as "-".
        seen.push_back("node " + (node ? narrowLatin1(node->name()) : std::string("-")));
    }
    void screenChanged() override { seen.push_back("screen"); }
    void registerChanged(const std::u16string& name) override {
        seen.push_back("register " + narrowLatin1(name));
    }
    void fileChanged(const std::u16string& name) override {
        seen.push_back("file " + narrowLatin1(name));
    }
    void deviceOutput(Device d) override {
        // The device is recorded as its enum's integer. The Wedge output below is expected to show
        // up as "device 2".
        seen.push_back("device " + std::to_string(static_cast<int>(d)));
    }
};

TEST(RunFlow, NoticesForNodeScreenRegistersFilesAndDevices) {
    TinyApp app;
    auto& copy = app.add<CCopyNode>(u"Copy");
    copy.source = lit(u"x");
    copy.destination = regDst(u"R");
    auto& same = app.add<CCopyNode>(u"Same");
    same.source = lit(u"x");
    same.destination = regDst(u"R");
    auto& rec = app.add<CCopyNode>(u"Rec");
    rec.source = lit(u"x");
    // The whole-file Append writes to "F" and should give exactly one "file F" notice.
    rec.destination =
        fileDst(fileRef(u"F", false, RecordLocation::First, 0, FileWriteType::Append));
    auto& out = app.add<COutputNode>(u"Out");
    out.device = OutputDevice::Wedge;
    out.source = lit(u"w");
    auto& show = app.add<CDisplayNode>(u"Show");
    auto& stop = app.waitHere(u"Stop");
    TinyApp::link(copy.next, same);
    TinyApp::link(same.next, rec);
    TinyApp::link(rec.next, out);
    TinyApp::link(out.next, show);
    TinyApp::link(show.next, stop);
    app.start(copy);
    RunEngine engine(*app.doc);
    Notices notices;
    engine.setObserver(&notices);
    engine.runUntilWait();
    // Writing a register with what it holds already is no change.
    const std::vector<std::string> want{"node Copy", "register R", "node Same", "node Rec",
                                        "file F",    "node Out",   "device 2",  "node Show",
                                        "screen",    "node Stop"};
    EXPECT_EQ(notices.seen, want);
}

// The clock starts at 23:59:58 on 28 Feb 2031. "System Date" reads as "02/28/31", and the Minutes
// field of the time template reads as "59".
TEST(RunFlow, SystemDateAndTimeReadTheSimulatedClock) {
    TinyApp app;
    auto& date = app.add<CCopyNode>(u"Date");
    date.source = regSrc(u"System Date");
    date.destination = regDst(u"R");
    auto& minutes = app.add<CCopyNode>(u"Minutes");
    minutes.source = regSrc(u"System Time", u"System Time Template", u"Minutes");
    minutes.destination = regDst(u"N");
    auto& stop = app.waitHere(u"Stop");
    TinyApp::link(date.next, minutes);
    TinyApp::link(minutes.next, stop);
    app.start(date);
    Terminal t;
    ASSERT_TRUE(makeClock(2031, 2, 28, 23, 59, 58, t.clock));
    RunEngine engine(*app.doc, t);
    engine.runUntilWait();
    EXPECT_EQ(engine.terminal().registers.at(u"R"), "02/28/31");
    EXPECT_EQ(engine.terminal().registers.at(u"N"), "59");
    // Three seconds pass midnight, giving 00:00:01. Since 2031 is not a leap year, 28 Feb rolls
    // over to 1 Mar.
    engine.deliver(RunEvent::wait(3));
    EXPECT_EQ(clockDate(engine.terminal().clock), "03/01/31");
    EXPECT_EQ(clockTime(engine.terminal().clock), "00:00:01");
}

// Feb 29 is accepted only in a leap year such as 2024. Month 13, hour 24 and minute 60 are out of
// range.
TEST(RunFlow, ClockRejectsImpossibleDates) {
    SimulatedClock clock;
    EXPECT_TRUE(makeClock(2024, 2, 29, 0, 0, 0, clock));
    EXPECT_FALSE(makeClock(2023, 2, 29, 0, 0, 0, clock));
    EXPECT_FALSE(makeClock(2023, 13, 1, 0, 0, 0, clock));
    EXPECT_FALSE(makeClock(2023, 1, 1, 24, 0, 0, clock));
    EXPECT_FALSE(makeClock(2023, 1, 1, 0, 60, 0, clock));
}

// The script text of the app is written before and after a run of many deliveries. Equal text
// means running never changed the model.
TEST(RunFlow, TheApplicationIsOnlyRead) {
    auto doc = script::testing::RandomApp(7).build(120, false, true);
    const std::string before = script::ScriptWriter::write(*doc, "/tmp/app.scr");
    RunEngine engine(*doc);
    // Whether each delivery is accepted is not checked; only the model afterwards matters.
    for (int i = 0; i < 50 && engine.state() != RunState::Ended; ++i) {
        engine.runUntilWait();
        engine.deliver(RunEvent::keys("123"));
        engine.deliver(RunEvent::functionKey(1 + i % 8));
        engine.deliver(RunEvent::wait(100));
    }
    EXPECT_GT(engine.nodesRun(), 0);
    EXPECT_EQ(script::ScriptWriter::write(*doc, "/tmp/app.scr"), before);
}

}  // namespace
}  // namespace tarvo::run::testing
