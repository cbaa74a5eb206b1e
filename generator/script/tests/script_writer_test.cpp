/*
 * Tests ScriptWriter::write, which turns an application document into script text, along with
 * findUnrepresentableText and scriptCoordinate. Most tests build an application with newApp, add
 * nodes and frames, set their links and fields, then render through writeUnix and look for exact
 * fragments. The fragments pin down the header, the order and separators of frames and
 * subroutines, and how unset links are filled in two-target branch sections. They also cover
 * operand forms, charset lines, exit chains and coordinate rounding. The last tests check which
 * text fields the writer reports as impossible to write.
 */
#include "tarvo/script/script_writer.h"

#include <gtest/gtest.h>

#include "tarvo/common/safe_file.h"
#include "test_apps.h"

namespace tarvo::script {
namespace {

using namespace testing;

// Writes with a fixed script path, which appears in the header, and passes the result through
// unixText so the expected fragments can use "\n" where the raw text has CRLF.
std::string writeUnix(const CDocContext& doc) {
    return unixText(ScriptWriter::write(doc, "/p/App.scr"));
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ScriptWriter, EveryLineEndsWithCarriageReturnLineFeed) {
    auto doc = newApp();
    // Uses the raw writer output, not writeUnix, because the line endings are what this test
    // checks.
    std::string text = ScriptWriter::write(*doc, "/p/App.scr");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // The i > 0 guard keeps a newline at the very start from reading before the buffer.
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "at " << i;
        }
    }
}

TEST(ScriptWriter, HeaderCarriesGridHalvesSizesAndFont) {
    auto doc = newApp();
    doc->settings.gridWidth = 15;
    doc->settings.gridHeight = 9;
    doc->settings.frameWidth = 120;
    std::string text = writeUnix(*doc);
    // The grid width and height 15 and 9 are followed by their halves rounded down, 7 and 4, and
    // then by the frame width 120.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "/* Tarvo Script Program : /p/App.scr @ 15 9 7 4 120 25 80 38 "
              "\"Microsoft Sans Serif\" -13 C00 3 */");
}

TEST(ScriptWriter, ApplicationWithoutSubroutineEndsWithParenthesisOnly) {
    auto doc = newApp();
    add<CDisplayNode>(*doc, doc->rootFrame(), u"D1");
    std::string text = writeUnix(*doc);
    // With no subroutine the program ends in "))"; the ");" ending appears only when a subroutine
    // follows.
    EXPECT_EQ(text.substr(text.size() - 3), "))\n");
    EXPECT_FALSE(contains(text, ");\n"));
}

TEST(ScriptWriter, SubroutinesFollowTheRootFrameSeparatedBySemicolons) {
    auto doc = newApp();
    doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Sub2"));
    doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"Sub1"));
    // The Description Subs lines follow this list, Sub2 then Sub1, while the subroutine blocks
    // below come out as Sub1 then Sub2.
    doc->rootFrame().ownedSubroutines = {u"Sub2", u"Sub1"};
    std::string text = writeUnix(*doc);
    EXPECT_TRUE(contains(text, "Branch ( ));\nSubroutine \"Sub1\"( /* 0 0 */"));
    // A subroutine's return node is named after the subroutine, here "Sub1.Sub1".
    EXPECT_TRUE(contains(text, "    Return \"Sub1.Sub1\"( /* "));
    EXPECT_TRUE(contains(text, "        Branch()));\nSubroutine \"Sub2\""));
    EXPECT_TRUE(contains(text,
                         "    /* Description(\" \") */\n    /* Description Subs \"Sub2\" */\n"
                         "    /* Description Subs \"Sub1\" */\n    /* Entry"));
}

TEST(ScriptWriter, ChildFramesFollowTheEntryDirectlyWhenNoOtherNodes) {
    auto doc = newApp();
    CFrameNode* child = addFrame(*doc, doc->rootFrame(), u"Inner");
    ASSERT_NE(child, nullptr);
    addFrame(*doc, doc->rootFrame(), u"Second");
    std::string text = writeUnix(*doc);
    // The root's entry branch is followed by the first child frame on the next line without a
    // comma, and frames are separated by ";".
    EXPECT_TRUE(contains(text, "Branch ( )\nFrame \"App.Inner\"( /* "));
    EXPECT_TRUE(contains(text, "Branch ( ));\nFrame \"App.Second\""));
}

TEST(ScriptWriter, NodeBeforeChildFrameKeepsItsComma) {
    auto doc = newApp();
    addFrame(*doc, doc->rootFrame(), u"Inner");
    add<CDisplayNode>(*doc, doc->rootFrame(), u"D1");
    std::string text = writeUnix(*doc);
    // When a node comes before a child frame, that node's closing keeps a trailing comma.
    EXPECT_TRUE(contains(text, "Branch()),\nFrame \"App.Inner\""));
}

TEST(ScriptWriter, CopyWithOnlyErrorTargetWritesItTwice) {
    auto doc = newApp();
    auto* copy = add<CCopyNode>(*doc, doc->rootFrame(), u"C1");
    add<CDisplayNode>(*doc, doc->rootFrame(), u"Err");
    copy->error.setTarget(NodeType::Display, u"Err");
    std::string text = writeUnix(*doc);
    // With only the error link set, its target fills both places, and the copy in the next place
    // is marked unset.
    EXPECT_TRUE(contains(text, "Branch( Display \"App.Err\" /* unset */,  Display \"App.Err\"))"));
}

// The branch section of the two-target nodes for each mix of filled links: the
// compiler needs both places filled, so a filled link stands in for an empty
// one, marked so that the script reads back with the link still empty.
TEST(ScriptWriter, TwoTargetRuleForEveryMix) {
    struct Case {
        bool next, error;
        const char* copy;
        const char* math;
    };
    // The only difference between copy and math nodes is the case with neither link set: copy
    // writes "Branch(, ))" and math writes "Branch()),".
    const Case cases[] = {
        {true, true, "Branch( Display \"App.N\",  Display \"App.E\"))",
         "Branch( Display \"App.N\",  Display \"App.E\"))"},
        {true, false, "Branch( Display \"App.N\",  Display \"App.N\" /* unset */))",
         "Branch( Display \"App.N\",  Display \"App.N\" /* unset */))"},
        {false, true, "Branch( Display \"App.E\" /* unset */,  Display \"App.E\"))",
         "Branch( Display \"App.E\" /* unset */,  Display \"App.E\"))"},
        {false, false, "Branch(, ))", "Branch()),"},
    };
    for (const auto& c : cases) {
        auto doc = newApp();
        add<CDisplayNode>(*doc, doc->rootFrame(), u"N");
        add<CDisplayNode>(*doc, doc->rootFrame(), u"E");
        auto* copy = add<CCopyNode>(*doc, doc->rootFrame(), u"C1");
        auto* math = add<CMathNode>(*doc, doc->rootFrame(), u"M1");
        // Both nodes get the same mix of links, so each case checks the two node kinds side by
        // side.
        for (auto* links : {&copy->next, &math->next})
            if (c.next) links->setTarget(NodeType::Display, u"N");
        for (auto* links : {&copy->error, &math->error})
            if (c.error) links->setTarget(NodeType::Display, u"E");
        std::string text = writeUnix(*doc);
        SCOPED_TRACE(std::to_string(c.next) + std::to_string(c.error));
        EXPECT_TRUE(contains(text, c.copy)) << text;
        EXPECT_TRUE(contains(text, c.math)) << text;
    }
}

TEST(ScriptWriter, InputWithoutTargetsPointsEveryChannelAtItself) {
    auto doc = newApp();
    auto* in = add<CInputNode>(*doc, doc->rootFrame(), u"In1");
    in->channel(InputChannel::Scanner).on = true;
    in->channel(InputChannel::Timeout).on = true;
    in->timeoutSeconds = 30;
    // Clearing every channel link and the error link leaves the node with no targets at all.
    for (auto& ch : in->channels) ch.link.clear();
    in->error.clear();
    in->destination.reg.registerName = u"Default Register";
    std::string text = writeUnix(*doc);
    // The scanner channel is written as WAND and the timeout carries its seconds; every branch
    // place points back at the node itself, marked unset.
    EXPECT_TRUE(contains(text,
                         "Source(WAND|Timeout(30)),\n        Special(),\n"
                         "        Destination(REG \"Default Register\", OVERWRITE),\n"
                         "        Branch( Input \"App.In1\" /* unset */,  Input \"App.In1\" "
                         "/* unset */,  Input \"App.In1\" /* unset */))"))
        << text;
}

TEST(ScriptWriter, InputSizeRegisterAndEcho) {
    auto doc = newApp();
    auto* in = add<CInputNode>(*doc, doc->rootFrame(), u"In1");
    in->channel(InputChannel::DataKeys).on = true;
    in->sizeToRegister = true;
    in->sizeRegister.reg.registerName = u"Input Size Register";
    in->sizeRegister.registerWrite = RegisterWriteType::Append;  // always written OVERWRITE
    in->echoToDisplay = true;
    in->echoAtCursor = true;
    in->clearDisplay = true;
    in->clearToEndOfLine = true;
    std::string text = writeUnix(*doc);
    EXPECT_TRUE(contains(text,
                         "Special(REG \"Input Size Register\", OVERWRITE, "
                         "Show(Row(255),Column(255),Clear(80))),"))
        << text;
}

// A row of nothing but spaces is written as NOLITERAL, while a row with a visible character keeps
// its spaces.
TEST(ScriptWriter, DisplayRowsOfSpacesAreNoLiteral) {
    auto doc = newApp();
    auto* d = add<CDisplayNode>(*doc, doc->rootFrame(), u"D1");
    d->text.rows[0] = u"Hello";
    d->text.rows[1] = u"   ";
    d->text.rows[2] = u" x ";
    std::string text = writeUnix(*doc);
    EXPECT_TRUE(contains(text,
                         "Source(DISPLAYLITERAL \"Hello\", NOLITERAL, DISPLAYLITERAL \" x \", "
                         "NOLITERAL, NOLITERAL, NOLITERAL),"))
        << text;
}

TEST(ScriptWriter, DoubleByteRowsCarryCharsetPositions) {
    auto doc = newApp();
    // The Chs prompt language makes display rows use the application's double-byte charset.
    doc->settings.promptLanguage = u"Chs";
    auto* d = add<CDisplayNode>(*doc, doc->rootFrame(), u"D1");
    std::u16string row = u"\u4E2D\u6587";
    // Twelve characters in the set: the two of the row and ten others after them.
    std::u16string others;
    for (char16_t ch = 0x7000; ch < 0x700A; ++ch) others += ch;
    ASSERT_TRUE(doc->charset().addText(row + others));
    d->text.rows[0] = row;
    std::string text = writeUnix(*doc);
    // The charset's twelve characters are written as four-digit hex codes, ten on one line and the
    // remaining two on the next.
    EXPECT_TRUE(contains(text,
                         "\nCharset 10 \"4e2d 6587 7000 7001 7002 7003 7004 7005 7006 7007\""
                         "\nCharset 2 \"7008 7009\"\nSystemFontSize 8"))
        << text;
    // The quoted copy of a double-byte row is lossy: its characters travel as positions.
    EXPECT_TRUE(contains(text, "Source(DISPLAYLITERAL \"01 02 \"\"??\", NOLITERAL, NOLITERAL),"))
        << text;
    // Characters that the charset covers are not reported as impossible to write.
    EXPECT_TRUE(ScriptWriter::findUnrepresentableText(*doc).empty());
}

TEST(ScriptWriter, DescriptionLineBreaksBecomeBackslashN) {
    auto doc = newApp();
    auto* d = add<CDisplayNode>(*doc, doc->rootFrame(), u"D1");
    ASSERT_TRUE(d->setDescription(u"first\r\nsecond"));
    std::string text = writeUnix(*doc);
    // A CRLF in a description becomes the two characters backslash and n.
    EXPECT_TRUE(contains(text, "/* Description(\"first\\nsecond\") */"));
    // A node with an empty description, such as the root frame, is written with a single space.
    EXPECT_TRUE(contains(text, "Frame \"App\"( /* 0 0 */\n    /* Description(\" \") */"));
}

TEST(ScriptWriter, PositionsAndBendPointsAreRounded) {
    auto doc = newApp();
    auto* a = add<CDisplayNode>(*doc, doc->rootFrame(), u"A", 119.6, 80.4);
    add<CMenuNode>(*doc, doc->rootFrame(), u"Menu1");
    a->next.setTarget(NodeType::Menu, u"Menu1");
    a->next.bendPoints = {{120.0, 80.0}, {-3.0, 7.5}};
    std::string text = writeUnix(*doc);
    EXPECT_TRUE(contains(text, "Display \"App.A\"( /* 120 80 */"));
    // The bend points (120, 80) and (-3, 7.5) come out as "120 80 0 8": the negative value is
    // clamped to 0 and 7.5 rounds up to 8.
    EXPECT_TRUE(contains(text, "Branch( Menu \"App.Menu1\" /* 120 80 0 8 */))"));
}

TEST(ScriptWriter, OperandForms) {
    struct Case {
        const char* what;
        std::function<void(CCopyNode&)> set;
        const char* expected;
    };
    // A new copy node starts with a literal source and a register destination, so those cases set
    // only the text or the name.
    const Case cases[] = {
        {"literal", [](CCopyNode& n) { n.source.literal = u"abc"; }, "Source(LITERAL \"abc\"),"},
        {"register",
         [](CCopyNode& n) {
             n.source.kind = SourceKind::Register;
             n.source.reg.registerName = u"R";
         },
         "Source(REG \"R\"),"},
        {"register field",
         [](CCopyNode& n) {
             n.source.kind = SourceKind::Register;
             n.source.reg = {u"System Date", true, u"System Date Template", u"Day"};
         },
         "Source(REGFIELD \"System Date\".\"System Date Template\".3/*Day*/),"},
        {"file record by register",
         [](CCopyNode& n) {
             n.source.kind = SourceKind::File;
             n.source.file.fileName = u"F";
             n.source.file.isRecord = true;
             n.source.file.location = RecordLocation::Index;
             n.source.file.indexRegister = u"Idx";
         },
         "Source(FILERECORD \"F\".\"Idx\"),"},
        {"file record by number",
         [](CCopyNode& n) {
             n.source.kind = SourceKind::File;
             n.source.file.fileName = u"F";
             n.source.file.isRecord = true;
             n.source.file.location = RecordLocation::Number;
             n.source.file.recordNumber = 12;
         },
         "Source(FILERECORD \"F\".12),"},
        {"destination register append",
         [](CCopyNode& n) {
             n.destination.reg.registerName = u"R";
             n.destination.registerWrite = RegisterWriteType::Append;
         },
         "Destination(REG \"R\", APPEND),"},
        {"destination file insert",
         [](CCopyNode& n) {
             n.destination.kind = DestinationKind::File;
             n.destination.file.fileName = u"F";
             n.destination.file.location = RecordLocation::Last;
         },
         "Destination(FILE \"F\".Last, INSERT),"},
        {"destination file sorted",
         [](CCopyNode& n) {
             n.destination.kind = DestinationKind::File;
             n.destination.file.fileName = u"F";
             n.destination.file.writeType = FileWriteType::Sorted;
         },
         "Destination(FILE \"F\", ASCII),"},
        {"destination record overwrite",
         [](CCopyNode& n) {
             n.destination.kind = DestinationKind::File;
             n.destination.file.fileName = u"F";
             n.destination.file.isRecord = true;
             n.destination.file.location = RecordLocation::First;
             n.destination.file.writeType = FileWriteType::Overwrite;
         },
         "Destination(FILERECORD \"F\".First, OVERWRITE),"},
    };
    for (const auto& c : cases) {
        auto doc = newApp();
        auto* copy = add<CCopyNode>(*doc, doc->rootFrame(), u"C1");
        c.set(*copy);
        EXPECT_TRUE(contains(writeUnix(*doc), c.expected)) << c.what;
    }
}

TEST(ScriptWriter, VerifyModifyOutputAndMenuSections) {
    auto doc = newApp();
    auto* v = add<CVerifyNode>(*doc, doc->rootFrame(), u"V1");
    v->source.kind = SourceKind::File;
    v->source.file.fileName = u"F";
    v->sorted = true;
    v->dataType = VerifyDataType::Numeric;
    v->comparison = ComparisonKind::Range;
    v->low = {false, u"1", u""};
    v->high = {true, u"", u"Max"};
    v->ignoreCase = true;
    v->storeIndex = true;
    v->indexRegister = u"Idx";
    auto* m = add<CModifyNode>(*doc, doc->rootFrame(), u"Mod1");
    m->data.kind = SourceKind::Register;
    m->data.reg.registerName = u"R";
    m->operation = ModifyOperation::SearchReplace;
    m->searchText = u"a";
    m->replaceText = u"b";
    m->destination.reg.registerName = u"R";
    auto* o = add<COutputNode>(*doc, doc->rootFrame(), u"Out1");
    o->device = OutputDevice::Wedge;
    auto* menu = add<CMenuNode>(*doc, doc->rootFrame(), u"Menu1");
    // Every menu key is unlinked except the second, so only its place in the branch section is
    // filled.
    for (auto& k : menu->keys) k.link.clear();
    menu->keys[1].link.setTarget(NodeType::Output, u"Out1");
    std::string text = writeUnix(*doc);
    // The verify node's destination is written with no space after its comma, unlike the other
    // nodes' destinations.
    EXPECT_TRUE(contains(text,
                         "Source(FILE \"F\", ASCII),\n        Special(NUMERIC, Range(LITERAL "
                         "\"1\", REG \"Max\"), IGNORECASE),\n        Destination(REG "
                         "\"Idx\",OVERWRITE),\n        Branch()))"))
        << text;
    EXPECT_TRUE(contains(text, "Special(Replace(LITERAL \"a\", LITERAL \"b\")),"));
    EXPECT_TRUE(contains(text, "Destination(WEDGE),"));
    EXPECT_TRUE(contains(text, "Branch(,  Output \"App.Out1\", , , , , , ))")) << text;
}

TEST(ScriptWriter, CallTargetsAndMissingSubroutine) {
    auto doc = newApp();
    doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"S"));
    auto* call = add<CCallNode>(*doc, doc->rootFrame(), u"Call1");
    call->subroutine.setTarget(NodeType::Subroutine, u"S");
    std::string text = writeUnix(*doc);
    // A call names its subroutine without a frame prefix and leaves the second place empty.
    EXPECT_TRUE(contains(text, "Branch( Subroutine \"S\",  ) )")) << text;
}

TEST(ScriptWriter, ExitRecordsAndExitTargets) {
    auto doc = newApp();
    add<CDisplayNode>(*doc, doc->rootFrame(), u"Done");
    CFrameNode* inner = addFrame(*doc, doc->rootFrame(), u"Inner");
    ASSERT_NE(inner, nullptr);
    auto* exit = add<CExitNode>(*doc, *inner, u"Exit1", 40, 50);
    exit->target.setTarget(NodeType::Display, u"Done");
    // Exit records hold the link an exit had, including its bend points, and are written as a
    // commented block after the exit.
    inner->exitRecords[makeNodeKey(NodeType::Display, u"Exit1")] =
        ExitRecord{u"Exit1", NodeLink{NodeType::Display, u"Done", {{5, 6}}, nullptr}};
    auto* d = add<CDisplayNode>(*doc, *inner, u"D");
    d->next.setTarget(NodeType::Exit, u"Exit1");
    inner->entry().next.setTarget(NodeType::Display, u"D");
    std::string text = writeUnix(*doc);
    EXPECT_TRUE(contains(text,
                         "    /* Exit \"Exit1\"( 40 50 */\n"
                         "        /* Description(\" \") */\n"
                         "        /* Branch( Display \"App.Done\" ( 5 6 ) )) */"))
        << text;
    // A node that leads into an exit writes the Exit keyword in front of the target.
    EXPECT_TRUE(contains(text, "Branch( Exit Display \"App.Exit1\" /* */))")) << text;
    // A frame's entry branch is written as "Branch (" with the qualified target name.
    EXPECT_TRUE(contains(text, "Branch (Display \"App.Inner.D\" )")) << text;
}

TEST(ScriptWriter, ExitChainsNameTheirFinalTargetOrNoRef) {
    auto doc = newApp();
    add<CDisplayNode>(*doc, doc->rootFrame(), u"Done");
    CFrameNode* mid = addFrame(*doc, doc->rootFrame(), u"Mid");
    CFrameNode* inner = addFrame(*doc, *mid, u"Inner");
    ASSERT_TRUE(mid && inner);
    add<CExitNode>(*doc, *mid, u"Out")->target.setTarget(NodeType::Display, u"Done");
    add<CExitNode>(*doc, *inner, u"Up")->target.setTarget(NodeType::Exit, u"Out");
    auto* d = add<CDisplayNode>(*doc, *inner, u"D");
    // D leads to Up, Up leads to the outer Out, and Out leads to Done: one Exit per hop, ending
    // with the final target.
    d->next.setTarget(NodeType::Exit, u"Up");
    std::string text = writeUnix(*doc);
    EXPECT_TRUE(contains(text, "Branch( Exit Exit \"App.Mid.Up\" Display \"App.Done\" /* */))"))
        << text;

    // Without the outer exit the chain has no end.
    auto doc2 = newApp();
    CFrameNode* m2 = addFrame(*doc2, doc2->rootFrame(), u"Mid");
    CFrameNode* i2 = addFrame(*doc2, *m2, u"Inner");
    add<CExitNode>(*doc2, *i2, u"Up")->target.setTarget(NodeType::Exit, u"Gone");
    add<CDisplayNode>(*doc2, *i2, u"D")->next.setTarget(NodeType::Exit, u"Up");
    // When the chain reaches an exit that does not exist, it ends with NO_REF and an empty name.
    EXPECT_TRUE(contains(writeUnix(*doc2), "Branch( Exit Exit \"App.Mid.Up\" NO_REF \"\" /* */))"));
}

TEST(ScriptWriter, CycleOfExitsEndsWithoutFinalTarget) {
    auto doc = newApp();
    CFrameNode* a = addFrame(*doc, doc->rootFrame(), u"A");
    ASSERT_NE(a, nullptr);
    // A's exit leads to frame A itself, whose entry leads to that exit again.
    add<CExitNode>(*doc, *a, u"X")->target.setTarget(NodeType::Frame, u"A");
    a->entry().next.setTarget(NodeType::Exit, u"X");
    std::string text = writeUnix(*doc);
    // The writer stops following the loop and writes the exit itself as the entry's target.
    EXPECT_TRUE(contains(text, "Branch (Exit \"App.A.X\" )")) << text;
}

TEST(ScriptWriter, CoordinatesRoundHalfUpAndClampAtZero) {
    // Values round half up, anything below zero clamps to 0, and very large values saturate at
    // 4294967295, the largest 32-bit unsigned value.
    const std::pair<double, unsigned long> cases[] = {
        {119.6, 120}, {119.4, 119},        {0.5, 1}, {0.0, 0}, {-0.4, 0},
        {-20.0, 0},   {1e20, 4294967295UL}};
    for (auto [in, out] : cases) EXPECT_EQ(scriptCoordinate(in), out) << in;
}

TEST(ScriptWriter, UnrepresentableTextIsFound) {
    auto doc = newApp();
    auto* d = add<CDisplayNode>(*doc, doc->rootFrame(), u"D1");
    ASSERT_TRUE(d->setDescription(u"caf\u00E9 \u20AC ok"));
    // é and € pass without being reported.
    EXPECT_TRUE(ScriptWriter::findUnrepresentableText(*doc).empty());
    ASSERT_TRUE(d->setDescription(u"\u4E2D"));
    d->text.rows[0] = u"\u0101";
    auto found = ScriptWriter::findUnrepresentableText(*doc);
    // Both fields are reported, in the order description then display text, each named by the
    // node's path and the field.
    EXPECT_EQ(found, (std::vector<std::string>{"App.D1 description", "App.D1 display text"}));
}

TEST(ScriptWriter, QuotesAndStrayLineBreaksAreFound) {
    struct Case {
        std::u16string description;
        std::u16string literal;
        size_t found;
    };
    // Quotes and a lone CR or LF count as impossible to write, and so does CRLF inside a literal,
    // though it is allowed in a description; the last case counts one problem in each of its two
    // fields.
    const Case cases[] = {{u"two\r\nlines", u"plain", 0}, {u"say \"hi\"", u"x", 1},
                          {u"bare\nfeed", u"x", 1},       {u"ok", u"a\"b", 1},
                          {u"ok", u"line\r\nbreak", 1},   {u"lone\r", u"x\n", 2}};
    for (const auto& c : cases) {
        auto doc = newApp();
        auto* copy = add<CCopyNode>(*doc, doc->rootFrame(), u"C1");
        ASSERT_TRUE(copy->setDescription(c.description));
        copy->source.literal = c.literal;
        EXPECT_EQ(ScriptWriter::findUnrepresentableText(*doc).size(), c.found)
            << narrowLatin1(c.description) << " / " << narrowLatin1(c.literal);
    }
}

}  // namespace
}  // namespace tarvo::script
