/*
 * Tests the script reader by loading script text into a CDocContext through a RecordingPrompter,
 * which collects every message the reader shows, then checking the loaded model and the ids of
 * those messages. Many tests are round trips: a document is built in code, written with
 * ScriptWriter, read back and written again, and the two scripts must match byte for byte. Other
 * tests feed hand-written text, mostly kHead plus a body, to cover old-format scripts, settings
 * lines, declarations, double-byte rows, number ranges and refused or damaged input. The helpers
 * firstDifference, countNodes, displayRows and withoutRowCopies compare documents or reshape
 * script text for these checks.
 */
#include "tarvo/script/script_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "random_app.h"
#include "recording_prompter.h"
#include "tarvo/model/model_texts.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/script/script_writer.h"
#include "test_apps.h"

namespace tarvo::script {
namespace {

using namespace testing;
using Ids = std::vector<MessageId>;

// Path given to both writer and reader; the reader's messages carry it as their argument, which
// the no-frame test checks.
const std::string kPath = "/work/App.scr";

// A fresh ScriptReader reports to p, so every test can inspect what was shown. The result is
// nullptr whenever the reader refuses the text. The old-format test passes its own path because
// there the root frame takes the file's name.
std::unique_ptr<CDocContext> readBack(const std::string& text, RecordingPrompter& p,
                                      const std::string& path = kPath) {
    return ScriptReader(p).loadText(text, path);
}

// The first line where two texts differ, with its number, or "" when equal.
std::string firstDifference(const std::string& a, const std::string& b) {
    // getline splits on '\n' only, so both texts first pass through unixText and are then compared
    // line by line in that form.
    std::istringstream sa(unixText(a)), sb(unixText(b));
    std::string la, lb;
    // n counts lines from 1. The loop ends only when both streams run out together (the texts are
    // equal) or at the first line where they part.
    for (int n = 1;; ++n) {
        bool ha = static_cast<bool>(std::getline(sa, la));
        bool hb = static_cast<bool>(std::getline(sb, lb));
        if (!ha && !hb) return "";
        // Either one text ended before the other or the lines differ; the number and both lines go
        // into the result, so a failed ASSERT shows where the scripts diverge instead of printing
        // two whole scripts.
        if (ha != hb || la != lb) return "line " + std::to_string(n) + ":\n" + la + "\n" + lb;
    }
}

// Counts every flow node of the application, frames and subroutines included.
int countNodes(CDocContext& doc) {
    int n = 0;
    // Each container counts once for itself plus once for each entry of its nodes(); a frame
    // holding three nodes adds 4.
    doc.forEachContainer([&](CContainerNode& c) { n += 1 + static_cast<int>(c.nodes().size()); });
    return n;
}

// Round trip over 40 random applications: nothing may be reported, and a second write must
// reproduce the first script exactly.
TEST(ScriptReader, RandomApplicationsReadBackAndWriteBackIdentically) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Every fourth seed passes true, the same flag the double-byte test uses when it needs
        // display rows with position lists.
        auto doc = RandomApp(seed).build(60, seed % 4 == 0);
        std::string first = ScriptWriter::write(*doc, kPath);
        RecordingPrompter p;
        auto back = readBack(first, p);
        ASSERT_NE(back, nullptr);
        // The streamed text is built only when the expectation fails, that is when something was
        // shown, so front() has an element to read.
        EXPECT_TRUE(p.shown.empty()) << diagnosticText(p.shown.front());
        EXPECT_EQ(countNodes(*back), countNodes(*doc));
        EXPECT_EQ(back->settings.promptLanguage, doc->settings.promptLanguage);
        EXPECT_EQ(back->settings.otherLanguage, doc->settings.otherLanguage);
        EXPECT_EQ(back->charset(), doc->charset().size() ? back->charset() : DisplayCharset{});
        // A current-format script always reads back with previousVersion 0; only the old format
        // gives 1.
        EXPECT_EQ(back->settings.previousVersion, 0);
        std::string second = ScriptWriter::write(*back, kPath);
        // The ASSERT on firstDifference runs first so a mismatch reports its first differing line;
        // the next check still compares the raw strings.
        ASSERT_EQ(firstDifference(second, first), "");
        EXPECT_EQ(second, first);
    }
}

TEST(ScriptReader, ReadsNodesLinksPositionsAndDescriptions) {
    auto doc = newApp();
    // The x of 119.6 does not survive as written: the loaded node sits at 120, as checked below.
    auto* d = add<CDisplayNode>(*doc, doc->rootFrame(), u"D1", 119.6, 40);
    // A description holding CR LF must come back with the same line break.
    d->setDescription(u"first\r\nsecond");
    d->text.rows[0] = u"Hello";
    add<CMenuNode>(*doc, doc->rootFrame(), u"Menu1");
    d->next.setTarget(NodeType::Menu, u"Menu1");
    // The bend point is part of the link, and the loaded link is compared whole against this one.
    d->next.bendPoints = {{120, 80}};
    CFrameNode* inner = addFrame(*doc, doc->rootFrame(), u"Orders");
    // A second D1 inside the child frame: the reader must keep both, one per frame, rather than
    // merging equal short names.
    add<CDisplayNode>(*doc, *inner, u"D1");
    RecordingPrompter p;
    auto back = readBack(ScriptWriter::write(*doc, kPath), p);
    ASSERT_NE(back, nullptr);
    auto* rd = dynamic_cast<CDisplayNode*>(back->rootFrame().findInNodes(NodeType::Display, u"D1"));
    ASSERT_NE(rd, nullptr);
    EXPECT_EQ(rd->position, (PointD{120, 40}));
    EXPECT_EQ(rd->description(), u"first\r\nsecond");
    EXPECT_EQ(rd->text.rows[0], u"Hello");
    EXPECT_EQ(rd->next, d->next);
    CFrameNode* rinner = back->rootFrame().findChildFrame(u"Orders");
    ASSERT_NE(rinner, nullptr);
    // The child frame's parentFrame must point at the loaded root, not at the frame of the source
    // document.
    EXPECT_EQ(rinner->parentFrame, &back->rootFrame());
    EXPECT_NE(rinner->findInNodes(NodeType::Display, u"D1"), nullptr);
    EXPECT_EQ(back->rootFrame().name(), u"App");
}

// Only the scanner channel of Scan is switched on and linked; its other channels and every key of
// Pick are left without a target before writing.
TEST(ScriptReader, UnusedKeysAndChannelsPointAtTheLoadedNodeItself) {
    auto doc = newApp();
    auto* scan = add<CInputNode>(*doc, doc->rootFrame(), u"Scan");
    scan->channel(InputChannel::Scanner).on = true;
    add<CDisplayNode>(*doc, doc->rootFrame(), u"D1");
    scan->channel(InputChannel::Scanner).link.setTarget(NodeType::Display, u"D1");
    add<CMenuNode>(*doc, doc->rootFrame(), u"Pick");
    RecordingPrompter p;
    auto back = readBack(ScriptWriter::write(*doc, kPath), p);
    ASSERT_NE(back, nullptr);
    auto* rscan = static_cast<CInputNode*>(back->rootFrame().findInNodes(NodeType::Input, u"Scan"));
    ASSERT_NE(rscan, nullptr);
    EXPECT_EQ(rscan->channel(InputChannel::Scanner).link.targetName, u"D1");
    // DataKeys and Timeout were never linked in the source, yet after loading they point at Scan
    // itself, the node that holds them.
    EXPECT_EQ(rscan->channel(InputChannel::DataKeys).link.targetName, u"Scan");
    EXPECT_EQ(rscan->channel(InputChannel::Timeout).link.targetName, u"Scan");
    auto* rpick = static_cast<CMenuNode*>(back->rootFrame().findInNodes(NodeType::Menu, u"Pick"));
    ASSERT_NE(rpick, nullptr);
    // Every key of the menu, none of them linked in the source, comes back targeting Pick, the
    // menu itself.
    for (const auto& key : rpick->keys) EXPECT_EQ(key.link.targetName, u"Pick");
}

TEST(ScriptReader, OldFormatScriptNamesRootAfterFileAndKeepsPreviousVersion) {
    // An old-format script: no Portable or Language lines, node names qualified with their frame
    // ("Main.D"), and a subroutine written after the frame, the whole ended by ";".
    const std::string old =
        "/* Tarvo Script Program : C:\\apps\\Stock.scr @ 10 10 5 5 100 25 80 38 \"Arial\" -13 C00 "
        "3 */\r\n"
        "Declarations (\r\n"
        "    REG \"R\".128,\r\n"
        "    FIELD \"F\".2,\r\n"
        "    TEMPLATE \"T\" (\r\n"
        "        \"F\" ) )\r\n"
        "Frame \"Main\"( /* 10 20 */\r\n"
        "    /* Description(\" \") */\r\n"
        "    /* Entry \"Main\"( 50 30 )*/\r\n"
        "        Branch (Display \"Main.D\" )\r\n"
        "    Display \"Main.D\"( /* 100 100 */\r\n"
        "        /* Description(\" \") */\r\n"
        "        Source(DISPLAYLITERAL \"Hi\", NOLITERAL),\r\n"
        "        Special(),\r\n"
        "        Destination(),\r\n"
        "        Branch()),\r\n"
        "Subroutine \"S\"( /* 5 5 */\r\n"
        "    /* Description(\" \") */\r\n"
        "    /* Entry \"S\"( 50 30 )*/\r\n"
        "        Branch ( )\r\n"
        "    Return \"S.S\"( /* 7 7 */\r\n"
        "        /* Description(\" \") */\r\n"
        "        Source(),\r\n"
        "        Special(),\r\n"
        "        Destination(),\r\n"
        "        Branch()));\r\n";
    RecordingPrompter p;
    // Both the header's path and this load path end in Stock.scr, and the root frame comes back
    // named Stock.
    auto doc = readBack(old, p, "/data/Stock.scr");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(p.shown.empty());
    // Reading this format sets previousVersion to 1, where every current-format load sets 0.
    EXPECT_EQ(doc->settings.previousVersion, 1);
    EXPECT_EQ(doc->rootFrame().name(), u"Stock");
    CFrameNode* main = doc->rootFrame().findChildFrame(u"Main");
    ASSERT_NE(main, nullptr);
    // The root's entry leads to the frame Main, so the reader places Main as a child frame of the
    // root it creates.
    EXPECT_EQ(doc->rootFrame().entry().next.targetType, NodeType::Frame);
    EXPECT_EQ(doc->rootFrame().entry().next.targetName, u"Main");
    // The target "Main.D" is stored without its frame prefix, as D.
    EXPECT_EQ(main->entry().next.targetName, u"D");
    EXPECT_NE(doc->findSubroutine(u"S"), nullptr);
    // Subroutine S is recorded as owned by Main, the frame it follows in the file.
    EXPECT_EQ(main->ownedSubroutines, std::vector<std::u16string>{u"S"});
    EXPECT_EQ(doc->findSubroutine(u"S")->returnNode().position, (PointD{7, 7}));
}

TEST(ScriptReader, SettingsLinesAndHeader) {
    struct Case {
        const char* lines;
        const char16_t* other;
        int fontSize;
    };
    // Only SystemFontSize 12 picks Wst12 as the other language; 8 and 10 both give Wst8, and
    // fontSize stays 9 whatever the line says.
    const Case cases[] = {
        {"SystemFontSize 12\r\n", u"Wst12", 9},
        {"SystemFontSize 8\r\n", u"Wst8", 9},
        {"SystemFontSize 10\r\n", u"Wst8", 9},
    };
    for (const auto& c : cases) {
        // The header numbers feed the settings by position: the fifth (111) becomes frameWidth and
        // the eighth (33) nodeHeight, while the quoted "Mono" becomes fontFace.
        std::string text =
            std::string(
                "/* Tarvo Script Program : x @ 1 2 3 4 111 22 88 33 \"Mono\" -13 C00 3 */\r\n"
                "Portable \"Strix VK81\"\r\nLanguage \"Wst12\"\r\n") +
            c.lines +
            "Declarations (\r\n    TEMPLATE \"T\" ( ) )\r\n"
            "Frame \"A\"( /* 0 0 */\r\n    /* Entry \"A\"( 1 2 )*/\r\n        Branch ( ))\r\n";
        RecordingPrompter p;
        auto doc = readBack(text, p);
        ASSERT_NE(doc, nullptr) << c.lines;
        EXPECT_EQ(doc->settings.otherLanguage, c.other) << c.lines;
        EXPECT_EQ(doc->settings.fontSize, c.fontSize);
        EXPECT_EQ(doc->settings.frameWidth, 111);
        EXPECT_EQ(doc->settings.nodeHeight, 33);
        EXPECT_EQ(doc->settings.fontFace, u"Mono");
        EXPECT_EQ(doc->settings.promptLanguage, u"Wst12");
        // The Portable line still leaves model at 0.
        EXPECT_EQ(doc->settings.model, 0);
        EXPECT_EQ(doc->settings.previousVersion, 0);
    }
}

// Shared script head for the hand-written tests. Template T lists Comma and Later but only Comma
// is declared, so every load of kHead shows kTemplateFieldUndefined first. Frame A stays open, so
// each body adds nodes and closes it.
const char* kHead =
    "/* Tarvo Script Program : x @ 10 10 5 5 100 25 80 38 \"Arial\" -13 C00 3 */\r\n"
    "Portable \"Strix VK81\"\r\nLanguage \"Wst8\"\r\nSystemFontSize 8\r\n"
    "Declarations (\r\n    FIELD \"Comma\".0.44,\r\n    TEMPLATE \"T\" (\r\n        \"Comma\",\r\n"
    "        \"Later\" ) )\r\n"
    "Frame \"A\"( /* 0 0 */\r\n    /* Description(\"one\\ntwo\") */\r\n"
    "    /* Entry \"A\"( 1 2 )*/\r\n        Branch ( )\r\n";

TEST(ScriptReader, AFileWithoutAFrameIsNoScript) {
    // The header is kHead's first line, its line break included.
    const std::string header = std::string(kHead).substr(0, std::string(kHead).find('\n') + 1);
    const std::pair<const char*, std::string> refused[] = {
        {"empty file", ""},
        {"one line of other text", "garbage here\n"},
        {"the header line alone", header},
        {"declarations and no frame",
         header + "Portable \"Strix VK81\"\r\nDeclarations (\r\n    FIELD \"Comma\".0.44 )\r\n"},
    };
    // Each refused input must give nullptr and show exactly one message, kNoFrame, with the load
    // path as its only argument.
    for (const auto& [what, text] : refused) {
        RecordingPrompter p;
        EXPECT_EQ(readBack(text, p), nullptr) << what;
        ASSERT_EQ(p.shownIds(), Ids{msg::kNoFrame}) << what;
        EXPECT_EQ(p.shown[0].args, std::vector<std::string>{kPath}) << what;
    }
    // An old script's declarations line stands for its root frame.
    RecordingPrompter p;
    // Unlike the last refused case, this text has no Portable line; with it missing the
    // declarations line is taken as an old script's root frame and the load succeeds.
    auto old = readBack(header + "Declarations (\r\n    FIELD \"Comma\".0.44 )\r\n", p);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(p.shown.empty());
}

// The failures of the reader: each case is a frames part after kHead, the
// messages it shows and whether the load still succeeds.
struct FailureCase {
    // Label used as the printed parameter and, after sanitising, as the test name.
    const char* what;
    // Text appended to kHead; it may leave records unclosed on purpose.
    std::string body;
    // Messages expected after the kHead message, in order.
    Ids messages;
    // Whether readBack must still return a document.
    bool loads;
};

// GoogleTest calls this overload to print a parameter, so failures show the case label instead of
// a dump of the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class ReaderFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReaderFailures, ShowMessagesAndEndCleanly) {
    RecordingPrompter p;
    auto doc = readBack(kHead + GetParam().body, p);
    // Compares only whether a document came back, not its content.
    EXPECT_EQ(doc != nullptr, GetParam().loads);
    // Message 322 always comes first: the template names an undeclared field.
    Ids expected{msg::kTemplateFieldUndefined};
    // The case's messages follow the kHead message; the vectors compare in order, so an extra or
    // reordered message fails the case.
    expected.insert(expected.end(), GetParam().messages.begin(), GetParam().messages.end());
    EXPECT_EQ(p.shownIds(), expected);
}

// A complete Display record whose closing "))" also ends frame A, so kDisplay alone makes a valid
// body.
const std::string kDisplay =
    "    Display \"A.D\"( /* 3 4 */\r\n        Source(NOLITERAL),\r\n        Special(),\r\n"
    "        Destination(),\r\n        Branch()))\r\n";

// Besides the valid control case, the cases show that keywords are case-sensitive ("FRAME"), that
// a coordinate comment needs both numbers, and that a missing link target, a Source line on a Call
// node and a frame or subroutine nested in a subroutine are reported while the load still
// succeeds. The nested cases cut kDisplay's final line break so ";" follows the frame directly,
// and then open a subroutine.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderFailures,
    ::testing::Values(FailureCase{"valid", kDisplay, {}, true},
                      FailureCase{"unknown node keyword",
                                  "    Gadget \"A.G\"( /* 1 1 */\r\n",
                                  {msg::kUnrecognizedNodeType},
                                  false},
                      FailureCase{"FRAME is not Frame",
                                  "    FRAME \"A.G\"( /* 1 1 */\r\n",
                                  {msg::kUnrecognizedNodeType},
                                  false},
                      FailureCase{"missing y",
                                  "    Display \"A.D\"( /* 3 */\r\n        Branch())\r\n",
                                  {msg::kSyntaxError},
                                  false},
                      FailureCase{"empty name",
                                  "    Display \"\"( /* 3 4 */\r\n        Branch())\r\n",
                                  {msg::kSyntaxError},
                                  false},
                      FailureCase{
                          "end of file inside a record",
                          "    Display \"A.D\"( /* 3 4 */\r\n        Source(NOLITERAL),\r\n",
                          {msg::kUnexpectedEnd},
                          false},
                      FailureCase{"a name of 2000 characters",
                                  "    Display \"A." + std::string(2000, 'x') + "\"( /* 3 4 */\r\n",
                                  {msg::kSyntaxError},
                                  false},
                      FailureCase{"line longer than the reader's guard",
                                  "    Display \"A." + std::string(kMaxScriptLineLength, 'x') +
                                      "\"( /* 3 4 */\r\n",
                                  {msg::kLineTooLong},
                                  false},
                      FailureCase{"link to a node the file lacks",
                                  "    Display \"A.D\"( /* 3 4 */\r\n        Source(NOLITERAL),\r\n"
                                  "        Branch( Menu \"A.Gone\" ))\r\n",
                                  {msg::kLinkTargetMissing},
                                  true},
                      FailureCase{"source line on a Call node",
                                  "    Call \"A.C\"( /* 3 4 */\r\n        Source(LITERAL "
                                  "\"x\"),\r\n        Branch(,  ) )\r\n",
                                  {msg::kUnexpectedType},
                                  true},
                      FailureCase{"frame inside a subroutine",
                                  kDisplay.substr(0, kDisplay.size() - 2) +
                                      ";\r\nSubroutine \"S\"( /* 0 0 */\r\n"
                                      "    /* Entry \"S\"( 1 2 )*/\r\n        Branch ( )\r\n"
                                      "Frame \"A.Inner\"( /* 0 0 */\r\n    /* Entry \"Inner\"( 1 2 "
                                      ")*/\r\n        Branch ( )\r\n",
                                  {msg::kFrameInSubroutine},
                                  true},
                      FailureCase{"subroutine inside a subroutine",
                                  kDisplay.substr(0, kDisplay.size() - 2) +
                                      ";\r\nSubroutine \"S\"( /* 0 0 */\r\n"
                                      "    /* Entry \"S\"( 1 2 )*/\r\n        Branch ( )\r\n"
                                      "Subroutine \"T\"( /* 0 0 */\r\n    /* Entry \"T\"( 1 2 "
                                      ")*/\r\n        Branch ( )\r\n",
                                  {msg::kSubroutineInSubroutine},
                                  true},
                      FailureCase{"end of file inside a frame header",
                                  "Frame \"A.B\"( /* 0 0 */\r\n",
                                  {msg::kUnexpectedEnd},
                                  false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and '_' in parameter names, so every other
        // character becomes '_': "FRAME is not Frame" turns into "FRAME_is_not_Frame".
        std::string name;
        for (char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ScriptReader, DeclarationAndBranchEdgeCases) {
    // The branch names a fully qualified target and carries a comment with four numbers, read as
    // the bend points (5,6) and (7,8).
    const std::string body =
        "    Display \"A.D\"( /* 3 4 */\r\n        Source(NOLITERAL),\r\n        Special(),\r\n"
        "        Destination(),\r\n        Branch( Display \"App.Orders.D1\" /* 5 6 7 8 */))\r\n";
    RecordingPrompter p;
    auto doc = readBack(kHead + body, p);
    ASSERT_NE(doc, nullptr);
    auto* comma = dynamic_cast<CFieldDecl*>(doc->findDeclaration(NodeType::Field, u"Comma"));
    ASSERT_NE(comma, nullptr);
    // The declaration's ".0.44" comes back as a Variable field whose delimiter is ',', 44 being
    // that character's code.
    EXPECT_EQ(comma->kind, FieldKind::Variable);
    EXPECT_EQ(comma->delimiter, u',');
    auto* t = dynamic_cast<CTemplateDecl*>(doc->findDeclaration(NodeType::Template, u"T"));
    ASSERT_NE(t, nullptr);
    // Later, which was never declared, is dropped from the template; only Comma remains.
    EXPECT_EQ(t->fields, std::vector<std::u16string>{u"Comma"});
    // The escaped "\n" in the frame's description comes back as CR LF.
    EXPECT_EQ(doc->rootFrame().description(), u"one\r\ntwo");
    auto* d = dynamic_cast<CDisplayNode*>(doc->rootFrame().findInNodes(NodeType::Display, u"D"));
    ASSERT_NE(d, nullptr);
    // Only the last part of "App.Orders.D1" is kept as the target name.
    EXPECT_EQ(d->next.targetName, u"D1");
    EXPECT_EQ(d->next.bendPoints, (std::vector<PointD>{{5, 6}, {7, 8}}));
}

TEST(ScriptReader, DefaultDeclarationsGetTheirDefaultMarkBack) {
    // The script carries no mark: a saved new application must load with the
    // defaults as protected as they were, and with nothing else marked.
    auto made = CDocContext::createNew();
    // User declarations added after createNew; these must load without the default mark.
    made->addRegister(std::make_unique<CRegisterDecl>(u"Qty"));
    made->addFile(std::make_unique<CFileDecl>(u"Orders"));
    made->addTemplate(std::make_unique<CTemplateDecl>(u"Mine"));
    RecordingPrompter p;
    auto doc = readBack(ScriptWriter::write(*made, kPath), p);
    ASSERT_NE(doc, nullptr);
    struct Case {
        NodeType type;
        const char16_t* name;
        bool isDefault;
    };
    // The declarations a new application marks as default, then ones that must stay unmarked:
    // Separator, which the new application leaves unmarked too, and the three added above.
    const Case cases[] = {
        {NodeType::File, u"Default File", true},
        {NodeType::Register, u"Default Register", true},
        {NodeType::Register, u"[ No Register ]", true},
        {NodeType::Register, u"Input Size Register", true},
        {NodeType::Register, u"System Date", true},
        {NodeType::Register, u"System Time", true},
        {NodeType::Template, u"System Date Template", true},
        {NodeType::Template, u"System Time Template", true},
        {NodeType::Field, u"Separator", false},
        {NodeType::Register, u"Qty", false},
        {NodeType::File, u"Orders", false},
        {NodeType::Template, u"Mine", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrowLatin1(c.name));
        const CNodeBase* decl = doc->findDeclaration(c.type, c.name);
        ASSERT_NE(decl, nullptr);
        EXPECT_EQ(decl->isMarkedDefault(), c.isDefault);
        // Checks the new application as well, so the table matches what createNew marks and not
        // only what the reader decides.
        EXPECT_EQ(made->findDeclaration(c.type, c.name)->isMarkedDefault(), c.isDefault)
            << "as a new application has it";
    }
}

TEST(ScriptReader, DoubleBytePositionsOutsideTheSetAreSkipped) {
    const std::string text =
        "/* Tarvo Script Program : x @ 10 10 5 5 100 25 80 38 \"Arial\" -13 C00 3 */\r\n"
        "Portable \"Strix VK81\"\r\nLanguage \"Chs\"\r\nCharset 2 \"4e2d 6587\"\r\nSystemFontSize "
        "8\r\n"
        "Declarations (\r\n    TEMPLATE \"T\" ( ) )\r\n"
        "Frame \"A\"( /* 0 0 */\r\n    /* Entry \"A\"( 1 2 )*/\r\n        Branch ( )\r\n"
        "    Display \"A.D\"( /* 3 4 */\r\n        Source(DISPLAYLITERAL \"00 02 03 01 \"\"??\", "
        "NOLITERAL),\r\n"
        "        Branch()))\r\n";
    RecordingPrompter p;
    auto doc = readBack(text, p);
    ASSERT_NE(doc, nullptr);
    auto* d = dynamic_cast<CDisplayNode*>(doc->rootFrame().findInNodes(NodeType::Display, u"D"));
    ASSERT_NE(d, nullptr);
    // Positions count from 1 into the two-entry Charset list; 00 and 03 lie outside it and are
    // skipped, so 02 then 01 give these two characters, and the quoted copy after the list is not
    // used for the row.
    EXPECT_EQ(d->text.rows[0], u"\u6587\u4E2D");
    EXPECT_EQ(doc->charset().size(), 2u);
    EXPECT_EQ(doc->charset().countOf(u'\u6587'), 1);
}

// Every display row the script carries, of every Display and Menu node, with
// its node's full name.
std::vector<std::pair<std::u16string, std::u16string>> displayRows(CDocContext& doc) {
    // Only the rows the script writes for this language and model are compared; rows past that
    // count are not carried by the script.
    const size_t written =
        static_cast<size_t>(screenGeometry(doc.settings.promptLanguage, doc.settings.model).rows);
    std::vector<std::pair<std::u16string, std::u16string>> rows;
    doc.forEachContainer([&](CContainerNode& c) {
        for (const auto& [key, node] : c.nodes()) {
            const DisplayText* text = nullptr;
            // Display and Menu nodes both hold display text; every other node type is skipped.
            if (auto* d = dynamic_cast<CDisplayNode*>(node.get())) text = &d->text;
            if (auto* m = dynamic_cast<CMenuNode*>(node.get())) text = &m->text;
            if (!text) continue;
            // Each row is paired with its node's full name, so a mismatch points at the node it
            // came from.
            for (size_t r = 0; r < written; ++r) rows.emplace_back(fullName(*node), text->rows[r]);
        }
    });
    return rows;
}

// Drops the quoted copy after each double-byte position list:
// `DISPLAYLITERAL "01 05 ""text"` becomes `DISPLAYLITERAL "01 05 "`.
std::string withoutRowCopies(const std::string& script) {
    std::string out;
    const std::string word = "DISPLAYLITERAL \"";
    size_t pos = 0;
    for (size_t at; (at = script.find(word, pos)) != std::string::npos;) {
        // Closing quote of the position list; in `"01 05 ""text"` it is the first quote of the
        // doubled pair.
        size_t endPositions = script.find('"', at + word.size());
        // The inner find starts at endPositions + 1 and finds the copy's opening quote; the outer
        // find then gives its closing quote.
        size_t endCopy = script.find('"', script.find('"', endPositions + 1) + 1);
        // Copies everything up to and including the list's closing quote, so the position list
        // stays.
        out += script.substr(pos, endPositions + 1 - pos);
        // Resumes after the copy's closing quote, dropping the copy itself.
        pos = endCopy + 1;
    }
    return out + script.substr(pos);
}

TEST(ScriptReader, DoubleByteRowsWithoutTheirCopyKeepEveryRow) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto doc = RandomApp(seed).build(50, true);
        std::string full = ScriptWriter::write(*doc, kPath);
        std::string bare = withoutRowCopies(full);
        // Fails if the built application had no double-byte row, since then nothing would be
        // tested.
        ASSERT_NE(bare, full);
        RecordingPrompter p;
        auto back = readBack(bare, p);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(p.shown.empty());
        // Rows rebuilt from position lists alone must match the source document's rows.
        EXPECT_EQ(displayRows(*back), displayRows(*doc));
        // Writing the loaded document puts the copies back, giving the full script again.
        EXPECT_EQ(ScriptWriter::write(*back, kPath), full);
    }
}

TEST(ScriptReader, DoubleByteRowFormsMixInOneSource) {
    // The head ends inside "Source(", so each case supplies its own operands and the record is
    // closed after them.
    const std::string head =
        "/* Tarvo Script Program : x @ 10 10 5 5 100 25 80 38 \"Arial\" -13 C00 3 */\r\n"
        "Portable \"Strix VK81\"\r\nLanguage \"Chs\"\r\nCharset 3 \"4e00 4e01 4e02\"\r\n"
        "SystemFontSize 8\r\nDeclarations (\r\n    TEMPLATE \"T\" ( ) )\r\n"
        "Frame \"A\"( /* 0 0 */\r\n    /* Entry \"A\"( 1 2 )*/\r\n        Branch ( )\r\n"
        "    Display \"A.D\"( /* 3 4 */\r\n        Source(";
    struct Case {
        const char* source;
        std::array<std::u16string, 3> rows;
    };
    // Each DISPLAYLITERAL fills the next row and NOLITERAL leaves a row empty. The first case
    // fills two rows; the second adds copies, one doubled onto the list and one after a space; the
    // third starts with an empty row.
    const Case cases[] = {
        {"DISPLAYLITERAL \"01 02 \", DISPLAYLITERAL \"03 \", NOLITERAL",
         {u"\u4E00\u4E01", u"\u4E02", u""}},
        {"DISPLAYLITERAL \"01 \"\"?\", DISPLAYLITERAL \"02 \", DISPLAYLITERAL \"03 \" \"?\"",
         {u"\u4E00", u"\u4E01", u"\u4E02"}},
        {"NOLITERAL, DISPLAYLITERAL \"03 \", DISPLAYLITERAL \"01 \"", {u"", u"\u4E02", u"\u4E00"}},
    };
    for (const auto& c : cases) {
        RecordingPrompter p;
        auto doc = readBack(head + c.source + "),\r\n        Branch()))\r\n", p);
        ASSERT_NE(doc, nullptr) << c.source;
        auto* d =
            dynamic_cast<CDisplayNode*>(doc->rootFrame().findInNodes(NodeType::Display, u"D"));
        ASSERT_NE(d, nullptr);
        for (size_t r = 0; r < 3; ++r)
            EXPECT_EQ(d->text.rows[r], c.rows[r]) << c.source << " row " << r;
    }
}

TEST(ScriptReader, RegisterFieldNamesComeBackWhole) {
    auto doc = newApp();
    // Names holding '|', spaces, a leading space, '=' and '?' must each come back unchanged.
    const std::u16string names[] = {u"Fld|16", u"a b|c", u" lead", u"x=y?"};
    auto tmpl = std::make_unique<CTemplateDecl>(u"T");
    for (const auto& name : names) {
        ASSERT_NE(doc->addField(std::make_unique<CFieldDecl>(name, 3)), nullptr);
        tmpl->fields.push_back(name);
    }
    doc->addTemplate(std::move(tmpl));
    doc->addRegister(std::make_unique<CRegisterDecl>(u"R"));
    for (size_t i = 0; i < std::size(names); ++i) {
        // Nodes are named C0 to C3 by adding i to the digit '0'.
        auto* copy = add<CCopyNode>(*doc, doc->rootFrame(), u"C" + std::u16string(1, u'0' + i));
        copy->source.kind = SourceKind::Register;
        copy->source.reg = {u"R", true, u"T", names[i]};
        // Destination takes the next name, wrapping round: C3 writes into the field of names[0].
        copy->destination.reg = {u"R", true, u"T", names[(i + 1) % std::size(names)]};
    }
    std::string script = ScriptWriter::write(*doc, kPath);
    RecordingPrompter p;
    auto back = readBack(script, p);
    ASSERT_NE(back, nullptr);
    for (size_t i = 0; i < std::size(names); ++i) {
        auto* copy = dynamic_cast<CCopyNode*>(
            back->rootFrame().findInNodes(NodeType::Copy, u"C" + std::u16string(1, u'0' + i)));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->source.reg.fieldName, names[i]);
        EXPECT_EQ(copy->destination.reg.fieldName, names[(i + 1) % std::size(names)]);
    }
    // A second write must reproduce the first script exactly.
    EXPECT_EQ(ScriptWriter::write(*back, kPath), script);
}

TEST(ScriptReader, RegisterFieldWithoutCommentTakesTheFieldAtItsPosition) {
    // Neither REGFIELD carries a field name comment, only a position within template T; register R
    // is not declared in kHead.
    const std::string body =
        "    Copy \"A.C\"( /* 3 4 */\r\n        Source(REGFIELD \"R\".\"T\".1),\r\n"
        "        Special(),\r\n        Destination(REGFIELD \"R\".\"T\".2 ),\r\n"
        "        Branch( , ))\r\n";
    RecordingPrompter p;
    auto doc = readBack(kHead + body, p);
    ASSERT_NE(doc, nullptr);
    auto* copy = dynamic_cast<CCopyNode*>(doc->rootFrame().findInNodes(NodeType::Copy, u"C"));
    ASSERT_NE(copy, nullptr);
    // Positions count from 1: position 1 picks Comma, the template's first field.
    EXPECT_EQ(copy->source.reg.fieldName, u"Comma");
    EXPECT_EQ(copy->destination.reg.fieldName, u"");  // "Later" was never declared
}

TEST(ScriptReader, NamesWithAnyCodePageByteLoadAndSaveBackByteForByte) {
    // Names holding the bytes 0x80 to 0x9F: the five the code page leaves
    // unassigned, and those of UTF-8 text read in that code page.
    const std::string names[] = {"\x81\x8D\x8F\x90\x9D",
                                 "Stra\xC3\x9F"
                                 "e",
                                 "\xE2\x82\xAC"
                                 "uro",
                                 "\x80\x9F\x8C"};
    auto doc = newApp();
    // Placeholder names, replaced in the written script by each test name below.
    CFrameNode* inner = addFrame(*doc, doc->rootFrame(), u"FRAMENAME");
    auto* d = add<CDisplayNode>(*doc, *inner, u"NODENAME");
    inner->entry().next.setTarget(NodeType::Display, u"NODENAME");
    d->next.setTarget(NodeType::Display, u"NODENAME");
    doc->addSubroutine(doc->rootFrame(), std::make_unique<CSubroutineNode>(u"SUBNAME"));
    const std::string script = ScriptWriter::write(*doc, kPath);
    for (const auto& name : names) {
        std::string text = script;
        // Each placeholder becomes its first letter plus the name, e.g. NODENAME becomes "N"
        // followed by the name's bytes.
        for (const std::string placeholder : {"FRAMENAME", "NODENAME", "SUBNAME"})
            for (size_t at; (at = text.find(placeholder)) != std::string::npos;)
                text.replace(at, placeholder.size(), placeholder.substr(0, 1) + name);
        RecordingPrompter p;
        auto back = readBack(text, p);
        ASSERT_NE(back, nullptr) << name;
        EXPECT_TRUE(p.shown.empty()) << name;
        // Every loaded name must be writable again, with nothing reported as unrepresentable.
        EXPECT_TRUE(ScriptWriter::findUnrepresentableText(*back).empty()) << name;
        EXPECT_EQ(ScriptWriter::write(*back, kPath), text) << name;
    }
}

TEST(ScriptReader, OperandFormsTheModelCannotHoldAreReportedWithTheirLine) {
    // kHead has 13 lines; the node record starts on line 14, its Source on 16.
    auto record = [](const char* type, const char* source, const char* special = "") {
        return std::string("    ") + type +
               " \"A.N\"( /* 3 4 */\r\n        /* Description(\" \") */\r\n" + "        Source(" +
               source + "),\r\n        Special(" + special + "),\r\n" +
               "        Destination(REG \"R\", OVERWRITE),\r\n        Branch( " + type +
               " \"A.N\", " + type + " \"A.N\"))\r\n";
    };
    struct Case {
        const char* what;
        std::string body;
        bool reported;
    };
    // Cases marked true hold an operand form the model cannot represent, shown as kFormNotKept yet
    // still loaded; the two marked false are control cases that read cleanly.
    const Case cases[] = {
        {"record field of a file", record("Copy", "FILERECORDFIELD \"F\".First.\"T\".2"), true},
        {"display text as a copy source", record("Copy", "DISPLAYLITERAL \"x\""), true},
        {"no text as a copy source", record("Copy", "NOLITERAL"), true},
        {"write word after a verified register", record("Verify", "REG \"R\", INSERT", "ASCII"),
         true},
        {"write word after a verified file", record("Verify", "FILE \"F\", APPEND", "ASCII"), true},
        {"sorted file", record("Verify", "FILE \"F\", ASCII", "ASCII"), false},
        {"literal copy source", record("Copy", "LITERAL \"x\""), false},
    };
    for (const auto& c : cases) {
        RecordingPrompter p;
        auto doc = readBack(kHead + c.body, p);
        ASSERT_NE(doc, nullptr) << c.what;
        Ids expected{msg::kTemplateFieldUndefined};
        if (c.reported) expected.push_back(msg::kFormNotKept);
        EXPECT_EQ(p.shownIds(), expected) << c.what;
        if (c.reported) {
            EXPECT_EQ(p.shown.back().title, title::kWarning);
            EXPECT_EQ(diagnosticText(p.shown.back()).find("'" + kPath + "' holds on line 16 "),
                      std::string("The Tarvo file ").size())
                << c.what;
        }
    }
}

TEST(ScriptReader, InputNumbersOutsideTheDialogRangesAreKeptAsWritten) {
    // The compiler reads these operands as numbers up to 65535; the check
    // before a build judges them, the reader keeps them for the user to see.
    struct Case {
        const char* what;
        int row, column, clear, timeout;
    };
    const Case cases[] = {
        {"past one byte", 300, 1000, 200, 70000},
        {"largest the compiler reads", 65535, 65535, 65535, 65535},
        {"past the compiler", 70000, 0, 99999, 0},
        {"negative", -3, -4, -5, -6},
        {"cursor row alone", 255, 3, 0, 0},
    };
    for (const Case& c : cases) {
        auto doc = newApp();
        auto* in = add<CInputNode>(*doc, doc->rootFrame(), u"Scan");
        in->channel(InputChannel::Timeout).on = true;
        in->timeoutSeconds = c.timeout;
        in->echoToDisplay = true;
        in->echoRow = c.row;
        in->echoColumn = c.column;
        // clearDisplay is switched on only when the count is nonzero.
        in->clearDisplay = c.clear != 0;
        in->clearCount = c.clear;
        const std::string first = ScriptWriter::write(*doc, kPath);
        RecordingPrompter p;
        auto back = readBack(first, p);
        ASSERT_NE(back, nullptr) << c.what;
        EXPECT_TRUE(p.shown.empty()) << c.what;
        const auto* read = dynamic_cast<const CInputNode*>(
            back->rootFrame().findInNodes(NodeType::Input, u"Scan"));
        ASSERT_NE(read, nullptr) << c.what;
        EXPECT_EQ(read->echoRow, c.row) << c.what;
        EXPECT_EQ(read->echoColumn, c.column) << c.what;
        // Even the row 255 case reads back with echoAtCursor false.
        EXPECT_FALSE(read->echoAtCursor) << c.what;
        EXPECT_EQ(read->clearCount, c.clear) << c.what;
        EXPECT_EQ(read->timeoutSeconds, c.timeout) << c.what;
        // The numbers must also be written back exactly as before.
        EXPECT_EQ(ScriptWriter::write(*back, kPath), first) << c.what;
    }
}

TEST(ScriptReader, InputNumbersTheModelCannotHoldAreReportedWithTheirLine) {
    // kHead has 13 lines; the node record starts on line 14, its Special on 17.
    auto record = [](const std::string& source, const std::string& special) {
        return "    Input \"A.N\"( /* 3 4 */\r\n        /* Description(\" \") */\r\n"
               "        Source(" +
               source + "),\r\n        Special(" + special +
               "),\r\n        Destination(REG \"R\", OVERWRITE),\r\n"
               "        Branch( Input \"A.N\", Input \"A.N\"))\r\n";
    };
    struct Case {
        const char* what;
        std::string body;
        int line;
    };
    // Each value is one the model cannot hold; the message names its line: Special on 17 for the
    // display numbers, Source on 16 for the time-out.
    const Case cases[] = {
        {"row", record("WAND", "Show(Row(99999999999),Column(1),Clear(0))"), 17},
        {"column", record("WAND", "Show(Row(1),Column(-99999999999),Clear(0))"), 17},
        {"clear count", record("WAND", "Show(Row(1),Column(1),Clear(1e5))"), 17},
        {"time-out", record("WAND|Timeout(99999999999)", ""), 16},
    };
    for (const Case& c : cases) {
        RecordingPrompter p;
        auto doc = readBack(kHead + c.body, p);
        ASSERT_NE(doc, nullptr) << c.what;
        // The load still succeeds; the extra message follows the kHead one.
        ASSERT_EQ(p.shownIds(), (Ids{msg::kTemplateFieldUndefined, msg::kFormNotKept})) << c.what;
        EXPECT_NE(
            diagnosticText(p.shown.back()).find("holds on line " + std::to_string(c.line) + " "),
            std::string::npos)
            << c.what;
    }
}

TEST(ScriptReader, ReplaceThatIgnoresCaseIsKept) {
    auto doc = newApp();
    doc->addRegister(std::make_unique<CRegisterDecl>(u"R"));
    for (bool ignore : {false, true}) {
        auto* m = add<CModifyNode>(*doc, doc->rootFrame(), ignore ? u"Ignoring" : u"Exact");
        m->data.kind = SourceKind::Register;
        m->data.reg.registerName = u"R";
        m->operation = ModifyOperation::SearchReplace;
        m->searchText = u"a";
        m->replaceText = u"B";
        m->replaceIgnoresCase = ignore;
    }
    const std::string script = ScriptWriter::write(*doc, kPath);
    // Only the node with replaceIgnoresCase set gets the IGNORECASE word; the other has none.
    EXPECT_NE(unixText(script).find("Special(Replace(LITERAL \"a\", LITERAL \"B\", IGNORECASE)),"),
              std::string::npos);
    EXPECT_NE(unixText(script).find("Special(Replace(LITERAL \"a\", LITERAL \"B\")),"),
              std::string::npos);
    RecordingPrompter p;
    auto back = readBack(script, p);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(p.shown.empty());
    auto* m =
        dynamic_cast<CModifyNode*>(back->rootFrame().findInNodes(NodeType::Modify, u"Ignoring"));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->replaceIgnoresCase);
    EXPECT_EQ(ScriptWriter::write(*back, kPath), script);
}

TEST(ScriptReader, MissingFileShowsErrorOpeningFile) {
    RecordingPrompter p;
    // Loads from a path that cannot be opened rather than from text, which must give nullptr and
    // show only kErrorOpeningFile.
    EXPECT_EQ(ScriptReader(p).load("/nonexistent/dir/x.scr"), nullptr);
    EXPECT_EQ(p.shownIds(), Ids{msg::kErrorOpeningFile});
}

TEST(ScriptReader, EmptyAndGarbageInputEndsWithoutCrash) {
    // Empty text, a lone line break, a stray character, records cut off in the middle and a long
    // run of quotes.
    const std::string inputs[] = {"",
                                  "\r\n",
                                  "@",
                                  "Declarations (\r\nTEMPLATE \"x",
                                  std::string(3000, '"'),
                                  "Frame",
                                  "Frame \"A\"( /* 1 2 */\nEntry",
                                  "x\n;\n;\n"};
    for (const auto& in : inputs) {
        RecordingPrompter p;
        // The result and the messages are ignored; the case passes when loading returns without
        // crashing.
        ScriptReader(p).loadText(in, kPath);
    }
}

}  // namespace
}  // namespace tarvo::script
