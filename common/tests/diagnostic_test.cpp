// Tests of the diagnostics' ids, their texts and the box's icon.
#include "tarvo/common/diagnostic.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace tarvo {
namespace {

// A title cannot stand where a message is wanted, nor an int for either.
static_assert(!std::is_convertible_v<TitleId, MessageId>);
// With the assertion above, the id kinds convert neither into each other nor from int, so only a
// table constant or an explicit MessageId{} or TitleId{} names one.
static_assert(!std::is_convertible_v<MessageId, TitleId>);
static_assert(!std::is_convertible_v<int, MessageId>);
// diagnostic takes the message before the title; the swapped order does not compile.
static_assert(
    !std::is_invocable_v<decltype(&diagnostic), TitleId, MessageId, std::vector<std::string>>);
static_assert(
    std::is_invocable_v<decltype(&diagnostic), MessageId, TitleId, std::vector<std::string>>);

TEST(Diagnostic, TitleAndTextComeFromTheTableWithPlaceholdersFilled) {
    struct Case {
        const char* name;
        Diagnostic d;
        std::string title;
        std::string text;
    };
    // Arguments replace placeholders in order, an argument with no placeholder left is appended
    // after a colon and blank, a placeholder with no argument is dropped, and an id the table
    // lacks gives Unknown message or, for a title, Unknown error.
    const Case cases[] = {
        {"plain message", diagnostic(msg::kDuplicateName, title::kError), "Tarvo Error",
         "Duplicate node type and name. Enter a unique name for this node."},
        {"placeholders in order", diagnostic(msg::kSyntaxError, title::kError, {"/a/b.scr", "12"}),
         "Tarvo Error", "The Tarvo file '/a/b.scr' cannot be loaded.\n\nSyntax error on line 12."},
        {"argument without a placeholder follows a colon",
         diagnostic(msg::kErrorOpeningFile, title::kFileError, {"/x.scr"}), "File Error",
         "Error opening file: /x.scr"},
        {"missing argument leaves its placeholder out",
         diagnostic(msg::kWriteFailed, title::kFileWrite), "File Write",
         "The file could not be written: "},
        {"message the table lacks", diagnostic(MessageId{12345}, title::kWarning), "Tarvo Warning",
         "Unknown message"},
        {"title the table lacks", diagnostic(msg::kNoActiveFrame, TitleId{12345}), "Unknown error",
         "No active frame"},
        // Messages and titles share the table's numbers, not their rows.
        {"message row as a title", diagnostic(msg::kNoActiveFrame, TitleId{307}), "Unknown error",
         "No active frame"},
        {"title row as a message", diagnostic(MessageId{203}, title::kError), "Tarvo Error",
         "Unknown message"},
        {"plain text", plainDiagnostic("Export", "The file could not be written.", Severity::Error),
         "Export", "The file could not be written."},
    };
    // Each case's name goes into the failure output so a broken row can be told apart.
    for (const Case& c : cases) {
        EXPECT_EQ(diagnosticTitle(c.d), c.title) << c.name;
        EXPECT_EQ(diagnosticText(c.d), c.text) << c.name;
    }
}

// Severity follows from the title alone: kError yields Severity::Error and every other title tried
// here yields Severity::Warning, whatever the message.
TEST(Diagnostic, OnlyTheErrorTitleShowsTheErrorIcon) {
    EXPECT_EQ(diagnostic(msg::kDuplicateName, title::kError).severity, Severity::Error);
    for (TitleId t : {title::kWarning, title::kFileError, title::kFileReadError, title::kFileWrite,
                      title::kClipboardError})
        EXPECT_EQ(diagnostic(msg::kDuplicateName, t).severity, Severity::Warning)
            << static_cast<int>(t);
}

}  // namespace
}  // namespace tarvo
