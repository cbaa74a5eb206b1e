// Tests of the node types: required links, new-link slots, Menu keys, Output operations, Copy
// checks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tarvo/model/model.h"
#include "tarvo/model/node_factory.h"

namespace tarvo {
namespace {

// Each parameter holds a label, a factory that builds a fresh node for each run, and the expected
// answer of requiredLinksSet.
struct LinkCase {
    const char* label;
    std::function<std::unique_ptr<CNodeBase>()> make;
    bool required;
};

class RequiredLinks : public ::testing::TestWithParam<LinkCase> {};

// requiredLinksSet answers whether every link the node type requires has a target.
TEST_P(RequiredLinks, NodeAnswersForItsOwnLinks) {
    auto node = GetParam().make();
    EXPECT_EQ(node->requiredLinksSet(), GetParam().required) << GetParam().label;
}

// Builds a link aimed at the given type and name.
NodeLink to(NodeType type, std::u16string name) {
    NodeLink link;
    link.setTarget(type, std::move(name));
    return link;
}

// Copy needs only next, while Math, Output and Verify need next too. Menu keys and Input channels
// that point at their own node count as set, and an emptied F8 or an enabled empty channel fails.
// Cases are named by index because the labels contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Types, RequiredLinks,
    ::testing::Values(
        LinkCase{"copy next only passes",
                 [] {
                     auto n = std::make_unique<CCopyNode>();
                     n->next = to(NodeType::Display, u"D");
                     return n;
                 },
                 true},
        LinkCase{"copy error only fails",
                 [] {
                     auto n = std::make_unique<CCopyNode>();
                     n->error = to(NodeType::Display, u"D");
                     return n;
                 },
                 false},
        LinkCase{"math next only fails",
                 [] {
                     auto n = std::make_unique<CMathNode>();
                     n->next = to(NodeType::Display, u"D");
                     return n;
                 },
                 false},
        LinkCase{"math both pass",
                 [] {
                     auto n = std::make_unique<CMathNode>();
                     n->next = to(NodeType::Display, u"D");
                     n->error = to(NodeType::Display, u"E");
                     return n;
                 },
                 true},
        LinkCase{"call without subroutine but with next passes",
                 [] {
                     auto n = std::make_unique<CCallNode>();
                     n->next = to(NodeType::Display, u"D");
                     return n;
                 },
                 true},
        LinkCase{"new display fails", [] { return std::make_unique<CDisplayNode>(); }, false},
        LinkCase{"new menu passes (keys point at itself)",
                 [] { return std::make_unique<CMenuNode>(); }, true},
        LinkCase{"menu with an emptied F8 fails",
                 [] {
                     auto n = std::make_unique<CMenuNode>();
                     n->keys[7].link.clear();
                     return n;
                 },
                 false},
        LinkCase{"new input passes", [] { return std::make_unique<CInputNode>(); }, true},
        LinkCase{"input with an enabled empty channel fails",
                 [] {
                     auto n = std::make_unique<CInputNode>();
                     n->channel(InputChannel::Serial).on = true;
                     n->channel(InputChannel::Serial).link.clear();
                     return n;
                 },
                 false},
        LinkCase{"input with a disabled empty channel passes",
                 [] {
                     auto n = std::make_unique<CInputNode>();
                     n->channel(InputChannel::Serial).link.clear();
                     return n;
                 },
                 true},
        LinkCase{"verify error only fails",
                 [] {
                     auto n = std::make_unique<CVerifyNode>();
                     n->error = to(NodeType::Display, u"D");
                     return n;
                 },
                 false},
        LinkCase{"output both pass",
                 [] {
                     auto n = std::make_unique<COutputNode>();
                     n->next = to(NodeType::Display, u"D");
                     n->error = to(NodeType::Display, u"D");
                     return n;
                 },
                 true},
        LinkCase{"return always passes", [] { return std::make_unique<CReturnNode>(); }, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// makeNode builds a node of the given type, named after the type with the suffix 1. For the types
// marked null it returns nullptr.
TEST(MakeNode, EachTypeGetsItsClassAndDefaultName) {
    struct Case {
        NodeType type;
        const char16_t* name;  // null: no node of this type is made by type
    };
    const Case cases[] = {
        {NodeType::Call, u"Call1"},       {NodeType::Copy, u"Copy1"},
        {NodeType::Display, u"Display1"}, {NodeType::Input, u"Input1"},
        {NodeType::Math, u"Math1"},       {NodeType::Menu, u"Menu1"},
        {NodeType::Modify, u"Modify1"},   {NodeType::Output, u"Output1"},
        {NodeType::Verify, u"Verify1"},   {NodeType::Exit, u"Exit1"},
        {NodeType::Frame, nullptr},       {NodeType::Subroutine, nullptr},
        {NodeType::Entry, nullptr},       {NodeType::Return, nullptr},
        {NodeType::Register, nullptr},    {NodeType::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The second argument is the terminal model index.
        auto node = makeNode(c.type, 0);
        if (!c.name) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->type(), c.type);
        EXPECT_EQ(node->name(), c.name);
    }
    // The row count is the terminal model's.
    auto display = makeNode(NodeType::Display, 1);
    // A Display made for model 1 stores 8 rows; a Menu made for model 0 stores 6.
    EXPECT_EQ(static_cast<CDisplayNode&>(*display).text.storedRowCount, 8);
    auto menu = makeNode(NodeType::Menu, 0);
    EXPECT_EQ(static_cast<CMenuNode&>(*menu).text.storedRowCount, 6);
}

// linkForNewLink returns the first free link in the type's fixed order, or nullptr once all are
// taken.
TEST(NewLinkSlot, FillsTheFirstFreeLinkInTypeOrder) {
    CCopyNode copy;
    EXPECT_EQ(copy.linkForNewLink(), &copy.next);
    copy.next = to(NodeType::Display, u"D");
    EXPECT_EQ(copy.linkForNewLink(), &copy.error);
    copy.error = to(NodeType::Display, u"D");
    EXPECT_EQ(copy.linkForNewLink(), nullptr);

    // Input: scanner, data keys, function keys, serial, error, then time-out;
    // a link pointing at the node itself counts as free.
    CInputNode input(u"In");
    // A new Input's links point at the node itself, so all count as free and the scanner comes
    // first.
    EXPECT_EQ(input.linkForNewLink(), &input.channel(InputChannel::Scanner).link);
    for (auto c : {InputChannel::Scanner, InputChannel::DataKeys, InputChannel::FunctionKeys,
                   InputChannel::Serial})
        input.channel(c).link = to(NodeType::Display, u"D");
    EXPECT_EQ(input.linkForNewLink(), &input.error);
    input.error = to(NodeType::Display, u"D");
    // Time-out is the last link offered, after error.
    EXPECT_EQ(input.linkForNewLink(), &input.channel(InputChannel::Timeout).link);

    CMenuNode menu(u"M");
    menu.keys[0].link = to(NodeType::Display, u"D");
    // Key 0 is taken, so F2's link is offered next.
    EXPECT_EQ(menu.linkForNewLink(), &menu.keys[1].link);

    CExitNode exit;
    // An Exit node offers no link for drawing.
    EXPECT_EQ(exit.linkForNewLink(), nullptr);
}

// New Menu keys all point at the menu and start disabled. updateEnabledFlags enables a key only
// once its link leads away from the menu.
TEST(MenuNode, KeysPointAtTheMenuAndEnableWhenTheyLeaveIt) {
    CMenuNode menu(u"Main");
    for (const auto& key : menu.keys) {
        EXPECT_TRUE(key.link.names(NodeType::Menu, u"Main"));
        EXPECT_FALSE(key.enabled);
    }
    menu.keys[0].link = to(NodeType::Display, u"Display1");
    menu.updateEnabledFlags();
    EXPECT_TRUE(menu.keys[0].enabled);
    for (std::size_t i = 1; i < kMenuKeyCount; ++i) EXPECT_FALSE(menu.keys[i].enabled) << i;
}

// renameReferences and forgetReferences match on both target type and name, so an equal name under
// another type is left alone.
TEST(NodeLinks, ForgetAndRenameOnlyTouchTheNamedTypeAndName) {
    CMathNode math;
    math.next = to(NodeType::Display, u"X");
    math.error = to(NodeType::Menu, u"X");
    EXPECT_TRUE(math.renameReferences(u"X", u"Y", NodeType::Display));
    EXPECT_TRUE(math.next.names(NodeType::Display, u"Y"));
    EXPECT_TRUE(math.error.names(NodeType::Menu, u"X"));
    // The result is false when no link matched.
    EXPECT_FALSE(math.renameReferences(u"Nope", u"Z", NodeType::Display));
    math.forgetReferences(NodeType::Menu, u"X");
    EXPECT_TRUE(math.error.isEmpty());
    // Forgetting a link empties it and resets its type to None.
    EXPECT_EQ(math.error.targetType, NodeType::None);
    EXPECT_FALSE(math.next.isEmpty());
}

// The field order here differs from OutputOperation's order of code, text, row and column, so the
// test body maps the fields one by one.
struct OperationCase {
    OutputOperationCode code;
    int row;
    int column;
    std::u16string text;
    std::u16string expected;
};

class OutputOperations : public ::testing::TestWithParam<OperationCase> {};

// product() gives the characters that one operation adds to the literal.
TEST_P(OutputOperations, ProduceTheirEscapeSequences) {
    const OperationCase& c = GetParam();
    OutputOperation op{c.code, c.text, c.row, c.column};
    EXPECT_EQ(op.product(), c.expected);
}

// A one-character string holding kEscape, used to prefix the expected sequences.
const std::u16string kEsc(1, kEscape);

// Two-coordinate moves write row;column followed by f or H, and the erases ignore row and column.
// Up and down use the row, right and left use the column (0 gives [0D), and DisplayText yields its
// text unchanged.
INSTANTIATE_TEST_SUITE_P(
    Codes, OutputOperations,
    ::testing::Values(
        OperationCase{OutputOperationCode::MoveInDisplay, 2, 14, u"", kEsc + u"[2;14f"},
        OperationCase{OutputOperationCode::EraseToEndOfLine, 9, 9, u"", kEsc + u"[K"},
        OperationCase{OutputOperationCode::MoveInVirtualScreen, 24, 79, u"", kEsc + u"[24;79H"},
        OperationCase{OutputOperationCode::EraseScreen, 0, 0, u"", kEsc + u"[2J"},
        OperationCase{OutputOperationCode::MoveUp, 3, 7, u"", kEsc + u"[3A"},
        OperationCase{OutputOperationCode::MoveDown, 1, 7, u"", kEsc + u"[1B"},
        OperationCase{OutputOperationCode::MoveRight, 3, 7, u"", kEsc + u"[7C"},
        OperationCase{OutputOperationCode::MoveLeft, 3, 0, u"", kEsc + u"[0D"},
        OperationCase{OutputOperationCode::DisplayText, 3, 4, u"Hi", u"Hi"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Refused operations are not appended, and each accepted one is also checked against the total
// length of the literal.
TEST(OutputNode, AddOperationChecksTextRangeAndTotalLength) {
    COutputNode out;
    EXPECT_EQ(out.addOperation({OutputOperationCode::DisplayText, u"\u4e2d", 0, 0}),
              msg::kNonWestern);
    EXPECT_EQ(out.addOperation({OutputOperationCode::MoveUp, u"", 25, 0}),
              msg::kOutputRowColumnRange);
    EXPECT_EQ(out.addOperation({OutputOperationCode::MoveUp, u"", 0, 80}),
              msg::kOutputRowColumnRange);
    // A negative row is refused as well.
    EXPECT_EQ(out.addOperation({OutputOperationCode::MoveUp, u"", -1, 0}),
              msg::kOutputRowColumnRange);
    EXPECT_TRUE(out.operations.empty());

    // 131 characters plus the terminator fit; one more does not.
    EXPECT_EQ(out.addOperation({OutputOperationCode::DisplayText, std::u16string(127, u'a'), 0, 0}),
              MessageId{});
    EXPECT_EQ(out.addOperation({OutputOperationCode::EraseScreen, u"", 0, 0}), MessageId{});  // 131
    EXPECT_EQ(out.buildLiteral().size(), 131u);
    // One more character would make 132, so it is refused and the operation count stays at two.
    EXPECT_EQ(out.addOperation({OutputOperationCode::DisplayText, u"b", 0, 0}),
              msg::kOutputTooLong);
    EXPECT_EQ(out.operations.size(), 2u);
}

// displayStringToEscapes converts only a complete \x1B; a trailing \x1 without the B stays as it
// is.
TEST(OutputNode, DisplayStringShowsEscapesAsFourCharacters) {
    const std::u16string literal = kEsc + u"[2J";
    EXPECT_EQ(escapesToDisplayString(literal), u"\\x1B[2J");
    EXPECT_EQ(displayStringToEscapes(u"\\x1B[2J"), literal);
    EXPECT_EQ(displayStringToEscapes(u"a\\x1Bb\\x1"), u"a" + kEsc + u"b\\x1");
    EXPECT_EQ(displayStringToEscapes(escapesToDisplayString(kEsc + kEsc)), kEsc + kEsc);
}

// checkOperands compares source and destination. A whole file is refused both into a record and
// into a register.
TEST(CopyNode, OperandCheckRefusesFileToItselfAndWholeFileToRecord) {
    CCopyNode copy;
    copy.source.kind = SourceKind::File;
    copy.source.file.fileName = u"Orders";
    copy.destination.kind = DestinationKind::File;
    copy.destination.file.fileName = u"Orders";
    EXPECT_EQ(copy.checkOperands(), msg::kCopyFileToItself);

    copy.destination.file.fileName = u"Sales";
    copy.destination.file.isRecord = true;
    EXPECT_EQ(copy.checkOperands(), msg::kCopyMultipleToSingle);

    copy.destination.kind = DestinationKind::Register;
    EXPECT_EQ(copy.checkOperands(), msg::kCopyMultipleToSingle);

    copy.destination.kind = DestinationKind::File;
    copy.destination.file.isRecord = false;
    EXPECT_EQ(copy.checkOperands(), MessageId{});

    // Two unnamed files are not "the same file".
    copy.source.file.fileName.clear();
    copy.destination.file.fileName.clear();
    EXPECT_EQ(copy.checkOperands(), MessageId{});
}

// declarationUses lists the declarations a node depends on. Under Range, only the end whose first
// member is true contributes its register, here Low. comparisonRegister is ignored, and storeIndex
// adds Index.
TEST(VerifyNode, DeclarationUsesFollowTheComparison) {
    CVerifyNode verify;
    verify.source.kind = SourceKind::File;
    verify.source.file.fileName = u"Orders";
    verify.comparison = ComparisonKind::Range;
    verify.low = {true, u"", u"Low"};
    verify.high = {false, u"9", u"Stale"};
    verify.comparisonRegister = u"Unused";
    verify.storeIndex = true;
    verify.indexRegister = u"Index";
    // In the order of the reference listing's roles.
    const std::vector<DeclarationUse> expected{
        {NodeType::File, u"Orders"}, {NodeType::Register, u"Index"}, {NodeType::Register, u"Low"}};
    EXPECT_EQ(verify.declarationUses(), expected);
    // The rename reaches the low end of the range.
    EXPECT_TRUE(verify.renameReferences(u"Low", u"Min", NodeType::Register));
    EXPECT_EQ(verify.low.registerName, u"Min");
}

// The size register counts only while sizeToRegister is on; the destination register counts either
// way.
TEST(InputNode, SizeRegisterCountsOnlyWhenOn) {
    CInputNode input;
    input.sizeRegister.reg.registerName = u"Input Size Register";
    input.destination.reg.registerName = u"Work";
    EXPECT_EQ(input.declarationUses(),
              (std::vector<DeclarationUse>{{NodeType::Register, u"Work"}}));
    input.sizeToRegister = true;
    EXPECT_EQ(input.declarationUses().size(), 2u);
}

// The echo position is judged against the geometry only when echo is on and not at the cursor. The
// clear count must lie in 0..79 only when clearing is on and not to end of line.
TEST(InputNode, EchoPositionMustLieOnTheScreenAndClearCountInRange) {
    using Check = CInputNode::SettingsCheck;
    const ScreenGeometry wst8Model0 = screenGeometry(u"Wst8", 0);  // 6 x 16
    struct Case {
        bool echo, atCursor;
        int row, column;
        bool clear, toEol;
        int count;
        Check expected;
    };
    const Case cases[] = {
        {true, false, 5, 15, false, false, 0, Check::Ok},
        {true, false, 6, 0, false, false, 0, Check::EchoOutsideScreen},
        {true, false, 0, 16, false, false, 0, Check::EchoOutsideScreen},
        {true, false, -1, 0, false, false, 0, Check::EchoOutsideScreen},
        {true, true, 99, 99, false, false, 0, Check::Ok},    // cursor location: no position
        {false, false, 99, 99, false, false, 0, Check::Ok},  // no echo at all
        {false, false, 0, 0, true, false, 79, Check::Ok},
        {false, false, 0, 0, true, false, 80, Check::ClearCountOutOfRange},
        {false, false, 0, 0, true, false, -1, Check::ClearCountOutOfRange},
        {false, false, 0, 0, true, true, 500, Check::Ok},  // to end of line: count unused
    };
    for (const Case& c : cases) {
        CInputNode input;
        input.echoToDisplay = c.echo;
        input.echoAtCursor = c.atCursor;
        input.echoRow = c.row;
        input.echoColumn = c.column;
        input.clearDisplay = c.clear;
        input.clearToEndOfLine = c.toEol;
        input.clearCount = c.count;
        EXPECT_EQ(input.checkSettings(wst8Model0), c.expected)
            << "row " << c.row << " column " << c.column << " count " << c.count;
    }
}

// setDelimiter refuses a character above code 255 and leaves the field Fixed. An accepted
// character makes the field Variable and stores its code, 44 for a comma.
TEST(FieldDecl, DelimiterAboveCode255IsRefused) {
    CFieldDecl field(u"F", 3);
    EXPECT_FALSE(field.setDelimiter(u'\u4e2d'));
    EXPECT_EQ(field.kind, FieldKind::Fixed);
    EXPECT_TRUE(field.setDelimiter(u','));
    EXPECT_EQ(field.kind, FieldKind::Variable);
    EXPECT_EQ(field.delimiter, 44);
}

// noDeclarationText gives the placeholder entry of a declaration list, and the empty string for a
// non-declaration type such as Menu.
TEST(Declarations, NoneEntriesOfTheLists) {
    EXPECT_EQ(noDeclarationText(NodeType::Field), u"[ No Field ]");
    EXPECT_EQ(noDeclarationText(NodeType::Register), u"[ No Register ]");
    EXPECT_EQ(noDeclarationText(NodeType::Template), u"[ No Template ]");
    EXPECT_EQ(noDeclarationText(NodeType::File), u"[ No File ]");
    EXPECT_EQ(noDeclarationText(NodeType::Menu), u"");
}

}  // namespace
}  // namespace tarvo
