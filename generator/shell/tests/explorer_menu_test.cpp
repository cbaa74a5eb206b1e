/*
 * Checks which explorer context-menu commands explorerMenuState enables for each kind of item,
 * given whether the item is a default one and whether the clipboard holds something to paste.
 */
#include "tarvo/shell/explorer_menu.h"

#include <gtest/gtest.h>

namespace tarvo::shell {
namespace {

TEST(ExplorerMenu, EnablingPerItemKind) {
    using K = ExplorerItemKind;
    struct Case {
        K kind;
        bool isDefault;
        bool clipboard;
        ExplorerMenuState expected;  // calling, nodes, properties, copy, cut, paste, delete
    };
    // Only frames and subroutines enable nodes, copy and cut, and paste also needs a filled
    // clipboard. Only subroutines enable calling. Default items and the root frame cannot be
    // deleted. None and Folder enable nothing, and every other kind has properties.
    const Case cases[] = {
        {K::None, false, true, {false, false, false, false, false, false, false}},
        {K::Folder, false, true, {false, false, false, false, false, false, false}},
        {K::RootFrame, false, true, {false, false, true, false, false, false, false}},
        {K::Frame, false, false, {false, true, true, true, true, false, true}},
        {K::Frame, false, true, {false, true, true, true, true, true, true}},
        {K::Subroutine, false, false, {true, true, true, true, true, false, true}},
        {K::Subroutine, false, true, {true, true, true, true, true, true, true}},
        {K::Template, false, true, {false, false, true, false, false, false, true}},
        {K::Template, true, true, {false, false, true, false, false, false, false}},
        {K::File, true, false, {false, false, true, false, false, false, false}},
        {K::Register, false, false, {false, false, true, false, false, false, true}},
        {K::Register, true, false, {false, false, true, false, false, false, false}},
        {K::Field, false, false, {false, false, true, false, false, false, true}},
        {K::Field, true, false, {false, false, true, false, false, false, false}},
    };
    // The kind is printed as its number, with the two flags, so a failing row can be found in the
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(explorerMenuState(c.kind, c.isDefault, c.clipboard), c.expected)
            << static_cast<int>(c.kind) << " default " << c.isDefault << " clipboard "
            << c.clipboard;
}

}  // namespace
}  // namespace tarvo::shell
