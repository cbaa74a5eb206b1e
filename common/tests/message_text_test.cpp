// Tests of the placeholder filling shared by the message tables.
#include "tarvo/common/message_text.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(FillPlaceholders, FillsInOrderRightAlignsToAWidthAndCountsWhatItUsed) {
    const struct {
        const char* text;
        std::vector<std::string_view> args;
        const char* expected;
        std::size_t used;
    } cases[] = {
        {"Syntax of %s Node %s OK", {"Copy", "F1.C2"}, "Syntax of Copy Node F1.C2 OK", 2},
        {"%2d Nodes", {"7"}, " 7 Nodes", 1},
        {"%2d Nodes", {"123"}, "123 Nodes", 1},  // wider than the width: whole
        {"%2d Nodes", {}, "   Nodes", 0},        // no argument: only the padding
        {"Line %d", {"5", "extra"}, "Line 5", 1},
        {"100% sure%", {"x"}, "100% sure%", 0},  // a '%' before no placeholder stays
    };
    for (const auto& c : cases) {
        std::string out = ">";
        EXPECT_EQ(fillPlaceholders(out, c.text, c.args), c.used) << c.text;
        EXPECT_EQ(out, std::string(">") + c.expected) << "appended after what was there";
    }
}

TEST(GroupedDigits, PutsACommaBetweenGroupsOfThree) {
    const std::pair<unsigned long long, const char*> cases[] = {
        {0, "0"},          {999, "999"},        {1000, "1,000"},
        {65535, "65,535"}, {100000, "100,000"}, {1234567, "1,234,567"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(groupedDigits(value), text) << value;
}

}  // namespace
}  // namespace tarvo
