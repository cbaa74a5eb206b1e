// Lines of an events file.
#include <gtest/gtest.h>

#include "tarvo/run/run_event.h"

namespace tarvo::run {
namespace {

// Leading blanks and a trailing '\r' are dropped. Only the single space after the keyword
// separates, so "keys  two  blanks " keeps " two  blanks ". The serial line's UTF-8 becomes one
// code-page byte per character.
TEST(RunEvents, LinesThatAreEvents) {
    const struct {
        const char* line;
        RunEvent event;
    } cases[] = {
        {"F1", RunEvent::functionKey(1)},
        {"  F8\r", RunEvent::functionKey(8)},
        {"keys 42", RunEvent::keys("42")},
        {"keys", RunEvent::keys("")},
        {"keys  two  blanks ", RunEvent::keys(" two  blanks ")},
        {"scan 4006381333931", RunEvent::scan("4006381333931")},
        {"serial caf\xC3\xA9 \xE2\x82\xAC", RunEvent::serial("caf\xE9 \x80")},
        {"wait 0", RunEvent::wait(0)},
        {"wait 30", RunEvent::wait(30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedEventLine parsed = parseEventLine(c.line);
        EXPECT_EQ(parsed.error, "");
        ASSERT_TRUE(parsed.event.has_value());
        EXPECT_EQ(*parsed.event, c.event);
    }
}

TEST(RunEvents, BlankAndCommentLinesHoldNothing) {
    // Empty, blank, '\r'-only and '#' lines give neither an event nor an error.
    for (const char* line : {"", "   ", "# a comment", "  # indented", "\r"}) {
        ParsedEventLine parsed = parseEventLine(line);
        EXPECT_FALSE(parsed.event.has_value()) << line;
        EXPECT_EQ(parsed.error, "") << line;
    }
}

// Each line must yield no event and a non-empty error message. The lines cover key numbers outside
// F1–F8, a lowercase key name, an unknown keyword, wait values that are missing, negative, not
// digits or too large, and text arguments that fail conversion.
TEST(RunEvents, BadLinesSayWhy) {
    for (const char* line :
         {"F0", "F9", "f1", "press F1", "wait", "wait -1", "wait 1x", "wait 99999999999",
          "keys \xE4\xB8\x80", "scan \xC3", "keys \xC0\x80"}) {
        ParsedEventLine parsed = parseEventLine(line);
        EXPECT_FALSE(parsed.event.has_value()) << line;
        EXPECT_NE(parsed.error, "") << line;
    }
}

// eventText and parseEventLine must agree for every event kind, including a non-ASCII byte in a
// scan.
TEST(RunEvents, TextFormRoundTrips) {
    for (const RunEvent& e : {RunEvent::functionKey(3), RunEvent::keys("a b"),
                              RunEvent::scan("\xE9"), RunEvent::serial("x"), RunEvent::wait(12)}) {
        ParsedEventLine parsed = parseEventLine(eventText(e));
        ASSERT_TRUE(parsed.event.has_value()) << eventText(e);
        EXPECT_EQ(*parsed.event, e);
    }
}

}  // namespace
}  // namespace tarvo::run
