/*
 * Checks two rules that need no window: the title a path gives the document, and whether New and
 * Open reuse this window or go to a new one, decided from the DocumentState alone.
 */
#include "tarvo/shell/document_rules.h"

#include <gtest/gtest.h>

namespace tarvo::shell {
namespace {

// Only the last extension goes, whatever its letter case ("stock.v2.SCR" gives "stock.v2"); a name
// that is only a leading dot and word stays whole; an empty path gives "New Application".
TEST(DocumentTitle, NewApplicationOrFileNameWithoutFolderAndExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "New Application"},
        {"/home/u/apps/hello.scr", "hello"},
        {"/home/u/apps/Orders - Copy/stock.v2.SCR", "stock.v2"},
        {"/home/u/noext", "noext"},
        {"/home/u/.hidden", ".hidden"},
        {"relative.scr", "relative"},
    };
    for (auto [path, title] : cases) EXPECT_EQ(documentTitle(path), title) << path;
}

TEST(WindowRouting, NewAndOpenGoToThisWindowOnlyWhenNothingWouldBeReplacedUnasked) {
    struct Case {
        const char* what;
        DocumentState state;
        Receiver forNew;
        Receiver forOpen;
    };
    DocumentState empty;
    // By position, as these cases read: holds an application, modified, never saved, converted
    // model, path.
    DocumentState untouchedNew{true, false, true, false, ""};
    DocumentState changedNew{true, true, true, false, ""};
    DocumentState saved{true, false, false, false, "/a.scr"};
    DocumentState changedSaved{true, true, false, false, "/a.scr"};
    // Open takes this window when there is no application or only an untouched never-saved one;
    // New takes it only when there is no application at all.
    const Case cases[] = {
        {"no application", empty, Receiver::ThisWindow, Receiver::ThisWindow},
        {"new, untouched", untouchedNew, Receiver::NewWindow, Receiver::ThisWindow},
        {"new, changed", changedNew, Receiver::NewWindow, Receiver::NewWindow},
        {"saved", saved, Receiver::NewWindow, Receiver::NewWindow},
        {"saved, changed", changedSaved, Receiver::NewWindow, Receiver::NewWindow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(receiverForNew(c.state), c.forNew) << c.what;
        EXPECT_EQ(receiverForOpen(c.state), c.forOpen) << c.what;
    }
}

}  // namespace
}  // namespace tarvo::shell
