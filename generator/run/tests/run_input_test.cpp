// The Input node through the engine: channels, time-outs, echo and clearing,
// storing the data and its size.
#include <gtest/gtest.h>

#include "operands.h"
#include "run_fixture.h"

namespace tarvo::run::testing {
namespace {

using C = InputChannel;

// An Input "In" whose channels lead to the Menus "Scan", "Keys", "Fkey",
// "Serial" and "Timeout", its error link to "Err". The screen holds "abcdefgh"
// on rows 0 and 1 (an Output before the Input writes them).
struct InputRun {
    // Builds the application only; the engine is made later by start(), so a test may change
    // fields of input in between. The terminal given here becomes the starting state of that
    // engine.
    explicit InputRun(std::initializer_list<C> on, Terminal terminal = {}) {
        // Names are paired with channels by index, so their order must follow input.channels: the
        // channel test expects Scanner to lead to "Scan", DataKeys to "Keys" and so on.
        const char16_t* names[] = {u"Scan", u"Keys", u"Fkey", u"Serial", u"Timeout"};
        for (std::size_t i = 0; i < kInputChannelCount; ++i) {
            auto& target = app.waitHere(names[i]);
            TinyApp::link(input.channels[i].link, target);
        }
        for (C c : on) input.channel(c).on = true;
        TinyApp::link(input.error, app.waitHere(u"Err"));
        input.destination = regDst(u"R");
        auto& before = app.add<COutputNode>(u"Before");
        // The closing escape leaves the cursor at row 0, column 3, so an echo at the cursor writes
        // over "de": "XY" gives "abcXYfgh" and the cursor {0, 5}.
        before.source = lit(u"abcdefgh\r\nabcdefgh\x1B[0;3f");
        TinyApp::link(before.next, input);
        app.start(before);
        initial = std::move(terminal);
    }
    // Each call makes a new engine from the document and the initial terminal and runs it to its
    // first wait, which must be the Input; any earlier engine is replaced.
    RunEngine& start() {
        engine = std::make_unique<RunEngine>(*app.doc, initial);
        engine->runUntilWait();
        EXPECT_EQ(engine->currentNode(), &input);
        return *engine;
    }
    std::string at() const { return narrowLatin1(engine->currentNode()->name()); }
    // A register absent from the terminal reads as "", just like an empty one.
    std::string reg(const char16_t* name) const {
        auto it = engine->terminal().registers.find(name);
        return it == engine->terminal().registers.end() ? "" : it->second;
    }

    TinyApp app;
    // Declared after app, so app is built first; members are initialised in declaration order, and
    // this initialiser calls app.add.
    CInputNode& input = app.add<CInputNode>(u"In");
    Terminal initial;
    std::unique_ptr<RunEngine> engine;
};

TEST(RunInput, EachChannelTakesItsEventAndStoresItsData) {
    const struct {
        RunEvent event;
        const char* went;
        Bytes stored;
        // clang-format off
    } cases[] = {
        {RunEvent::scan("4006381333931"), "Scan", "4006381333931"},
        {RunEvent::keys("12"), "Keys", "12"},
        {RunEvent::functionKey(3), "Fkey", "F3"},
        {RunEvent::serial("S1"), "Serial", "S1"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.went);
        // Time-out stays off, so waitsFor lists only the four data channels, with the function
        // keys spread out as F1 to F8.
        InputRun run({C::Scanner, C::DataKeys, C::FunctionKeys, C::Serial});
        run.input.sizeToRegister = true;
        // The size is stored as decimal text: the 13-byte scan gives "13", and the function key's
        // "F3" gives "2".
        run.input.sizeRegister = regDst(u"N");
        RunEngine& engine = run.start();
        EXPECT_EQ(engine.waitsFor(),
                  (std::vector<std::string>{"scan", "keys", "F1", "F2", "F3", "F4", "F5", "F6",
                                            "F7", "F8", "serial"}));
        // deliver only takes the event; following the channel link to its Menu happens in
        // runUntilWait.
        EXPECT_EQ(engine.deliver(c.event), Delivery::Accepted);
        engine.runUntilWait();
        EXPECT_EQ(run.at(), c.went);
        EXPECT_EQ(run.reg(u"R"), c.stored);
        EXPECT_EQ(run.reg(u"N"), std::to_string(c.stored.size()));
        // Without echo and clearing the screen stays as it was.
        EXPECT_EQ(screenRow(engine, 0), "abcdefgh        ");
    }
}

TEST(RunInput, AnEventOfAChannelThatIsOffIsIgnored) {
    // Only the scanner is on, so keys and function keys are ignored. A wait, with no time-out
    // channel on, passes time but leaves the run waiting and R unset.
    InputRun run({C::Scanner});
    RunEngine& engine = run.start();
    EXPECT_EQ(engine.deliver(RunEvent::keys("1")), Delivery::Ignored);
    EXPECT_EQ(engine.deliver(RunEvent::functionKey(1)), Delivery::Ignored);
    EXPECT_EQ(engine.deliver(RunEvent::wait(1000)), Delivery::TimePassed);
    EXPECT_EQ(engine.state(), RunState::Waiting);
    EXPECT_EQ(run.reg(u"R"), "");
}

TEST(RunInput, TimeOutIsReachedByWaitsAndTakesItsBranchWithEmptyData) {
    InputRun run({C::Scanner, C::Timeout}, terminalWith({{u"R", "old"}}));
    run.input.timeoutSeconds = 30;
    RunEngine& engine = run.start();
    const std::int64_t startClock = engine.terminal().clock.seconds;
    // 20 of the 30 seconds pass, and waitsFor then shows the 10 that are left.
    EXPECT_EQ(engine.deliver(RunEvent::wait(20)), Delivery::TimePassed);
    EXPECT_EQ(engine.waitsFor(), (std::vector<std::string>{"scan", "timeout 10"}));
    // A longer wait ends at the time-out.
    EXPECT_EQ(engine.deliver(RunEvent::wait(50)), Delivery::Accepted);
    engine.runUntilWait();
    EXPECT_EQ(run.at(), "Timeout");
    // The clock moved 30 seconds, not 20 + 50, because the second wait stops when the 10 remaining
    // seconds run out.
    EXPECT_EQ(engine.terminal().clock.seconds - startClock, 30);
    EXPECT_EQ(run.reg(u"R"), "");
}

TEST(RunInput, EchoAndClearing) {
    const struct {
        const char* what;
        bool echo, atCursor, clear, toEnd;
        int count, row, column;
        std::string row0, row1;
        Cursor cursor;
        // clang-format off
    } cases[] = {
        {"echo at the cursor", true, true, false, false, 0, 0, 0, "abcXYfgh", "abcdefgh", {0, 5}},
        {"echo at row and column", true, false, false, false, 0, 1, 6, "abcdefgh", "abcdefXY", {1, 8}},
        {"clear to end of line", true, false, true, true, 0, 1, 2, "abcdefgh", "abXY", {1, 4}},
        {"clear a count", true, true, true, false, 3, 0, 0, "abcXY gh", "abcdefgh", {0, 5}},
        {"clear the whole display", true, false, true, false, 0, 1, 1, "", " XY", {1, 3}},
        {"clear without echo", false, false, true, true, 0, 0, 0, "abc", "abcdefgh", {0, 3}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InputRun run({C::DataKeys});
        run.input.echoToDisplay = c.echo;
        run.input.echoAtCursor = c.atCursor;
        run.input.clearDisplay = c.clear;
        run.input.clearToEndOfLine = c.toEnd;
        run.input.clearCount = c.count;
        run.input.echoRow = c.row;
        run.input.echoColumn = c.column;
        RunEngine& engine = run.start();
        ASSERT_EQ(engine.deliver(RunEvent::keys("XY")), Delivery::Accepted);
        // Without echo, the row and column go unused: the last case clears from the cursor the
        // Output left at column 3, leaving "abc". A count of 3 at that cursor blanks "def" before
        // "XY" is echoed, giving "abcXY gh".
        for (auto [row, want] : {std::pair{0, c.row0}, std::pair{1, c.row1}}) {
            want.resize(16, ' ');
            EXPECT_EQ(screenRow(engine, row), want) << "row " << row;
        }
        // The cursor rests just after the echo: row 1, column 6, plus two bytes, gives {1, 8}.
        EXPECT_EQ(engine.terminal().screen.cursor(), c.cursor);
    }
}

TEST(RunInput, DataThatCannotBeStoredTakesTheErrorLink) {
    const struct {
        const char* what;
        DestinationOperand destination;
        Bytes data;
        // clang-format off
    } cases[] = {
        {"too long for the register", regDst(u"R"), Bytes(129, '1')},
        {"no destination", regDst(u""), "1"},
        {"a missing record", fileDst(fileRef(u"F", true, RecordLocation::Number, 2, FileWriteType::Overwrite)), "1"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // R starts as "old", so each case shows that a failed store leaves it as it was.
        InputRun run({C::DataKeys}, terminalWith({{u"R", "old"}}));
        // 129 bytes is one more than a register holds, as the copy tests show. Record 2 of F is
        // missing because this terminal holds no file F.
        run.input.destination = c.destination;
        RunEngine& engine = run.start();
        engine.deliver(RunEvent::keys(c.data));
        engine.runUntilWait();
        EXPECT_EQ(run.at(), "Err");
        EXPECT_EQ(run.reg(u"R"), "old");
    }
}

TEST(RunInput, FileDestinationTakesRecords) {
    InputRun run({C::Scanner});
    // F is not in the terminal, so appending creates it with the one scanned record.
    run.input.destination =
        fileDst(fileRef(u"F", false, RecordLocation::First, 0, FileWriteType::Append));
    RunEngine& engine = run.start();
    engine.deliver(RunEvent::scan("A1"));
    engine.runUntilWait();
    EXPECT_EQ(engine.terminal().files.at(u"F"), (RecordList{"A1"}));
}

}  // namespace
}  // namespace tarvo::run::testing
