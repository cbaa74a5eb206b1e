// The virtual screen: wrapping, scrolling and clearing at its edges.
#include <gtest/gtest.h>

#include "tarvo/model/node_key.h"
#include "tarvo/run/screen.h"

namespace tarvo::run {
namespace {

TEST(RunScreen, WrapsAtColumn80AndScrollsPastTheLastRow) {
    Screen s;
    s.moveTo(0, 78);
    s.print("abc");
    EXPECT_EQ(s.at(0, 79), u'b');
    EXPECT_EQ(s.at(1, 0), u'c');
    EXPECT_EQ(s.cursor(), (Cursor{1, 1}));

    s.moveTo(24, 79);
    s.print("yz");
    // The screen moved up one row: row 0 holds what row 1 held.
    EXPECT_EQ(s.at(0, 0), u'c');
    EXPECT_EQ(s.at(23, 79), u'y');
    EXPECT_EQ(s.at(24, 0), u'z');
    EXPECT_EQ(s.cursor(), (Cursor{24, 1}));
}

TEST(RunScreen, ClearCountRunsOnIntoTheNextRowsAndStopsAtTheEnd) {
    Screen s;
    s.print(std::string(80 * 25 - 1, 'x'));
    s.moveTo(0, 78);
    s.clearCount(4);
    EXPECT_EQ(narrowLatin1(s.rowText(0, 80).substr(76)), "xx  ");
    EXPECT_EQ(narrowLatin1(s.rowText(1, 3)), "  x");
    s.moveTo(24, 78);
    s.clearCount(79);  // beyond the last cell: nothing outside the screen
    EXPECT_EQ(s.at(24, 79), u' ');
    EXPECT_EQ(s.cursor(), (Cursor{24, 78}));
}

TEST(RunScreen, EscapeSequencesCutShortArePrintedNotLost) {
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"\x1B", "\x1B"},
        {"\x1B[", "\x1B["},
        {"\x1B[12;", "\x1B[12;"},
        {"\x1Bx", "\x1Bx"},
        {"\x1B[999999;999999f*", "*"},
    };
    for (const auto& c : cases) {
        Screen s;
        s.print(c.bytes);
        std::string row = narrowLatin1(s.rowText(0, 80));
        std::string want = c.shown;
        if (c.shown == "*") {  // clamped to the last cell; printing there scrolls
            EXPECT_EQ(s.at(23, 79), u'*');
            continue;
        }
        want.resize(80, ' ');
        EXPECT_EQ(row, want);
    }
}

TEST(RunScreen, BytesShowAsWindows1252Characters) {
    Screen s;
    s.print("\x80\xE9");
    EXPECT_EQ(s.at(0, 0), u'\u20AC');
    EXPECT_EQ(s.at(0, 1), u'\u00E9');
}

}  // namespace
}  // namespace tarvo::run
