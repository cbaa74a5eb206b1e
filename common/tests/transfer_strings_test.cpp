#include "tarvo/common/transfer_strings.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvo::xfer {
namespace {

// Each text stands in the table once: a second copy would drift apart from the first.
TEST(TransferStrings, EveryTextOnceUnderItsId) {
    std::set<std::string_view> seen;
    for (int id : transferStringIds()) {
        std::string_view text = transferString(id);
        EXPECT_FALSE(text.empty()) << id;
        EXPECT_TRUE(seen.insert(text).second) << "text twice: " << text;
    }
    EXPECT_EQ(transferString(msg::kSuccess), "Portable successfully programmed");
    EXPECT_EQ(msg::kOpenComError, 18) << "the result codes are the ids of their messages";
}

TEST(TransferStrings, FillsPlaceholdersInOrder) {
    const struct {
        int id;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {msg::kErrorOpeningFile, {"/x/app.hex"}, "Error opening /x/app.hex file"},
        {msg::kImageProblemOnLine,
         {"5", "/x/app.hex", "bad checksum"},
         "Line 5 of /x/app.hex: bad checksum."},
        {msg::kPortVirtual, {"tarvoterm", "/dev/pts/4"}, "Port virtual (tarvoterm on /dev/pts/4)"},
        {msg::kUserAborted, {}, "User aborted"},
        {msg::kPort, {}, "Port "},   // a missing argument leaves its place empty
        {2, {}, "Unknown message"},  // a result code without a message of its own
    };
    for (const auto& c : cases) EXPECT_EQ(transferMessage(c.id, c.args), c.expected) << c.id;
}

}  // namespace
}  // namespace tarvo::xfer
