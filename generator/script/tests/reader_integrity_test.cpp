// What the reader must never do to a saved application: refuse a line the
// writer wrote, rename a frame without its links, hand a subroutine to the
// wrong frame, or pass a link to nothing without a word.
#include <gtest/gtest.h>

#include <cstring>

#include "recording_prompter.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/model_texts.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/script/script_reader.h"
#include "tarvo/script/script_writer.h"
#include "test_apps.h"

namespace tarvo::script {
namespace {

using namespace testing;
using Ids = std::vector<MessageId>;

const std::string kPath = "/work/App.scr";

// Reads `text` back as if loaded from kPath, with every diagnostic going to `p`. It returns null
// when the reader refuses the text, and the tests check exactly that. Writing and reading under
// the same kPath lets a round-trip write compare byte for byte.
std::unique_ptr<CDocContext> readBack(const std::string& text, RecordingPrompter& p) {
    return ScriptReader(p).loadText(text, kPath);
}

// Replaces the one occurrence of `from` in `text`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Two expectations guard this: `from` must occur, and it must occur only once. A change in the
    // writer's output then fails the test instead of silently editing the wrong spot. When `from`
    // is absent, the text comes back unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Returns the length in bytes of the longest line, not counting its '\n'; a '\r' before it does
// count. For example, "ab\r\ncd" gives 3 ("ab\r") and 2, so the result is 3. A trailing '\n' adds
// no empty line, because `start` then equals the size and the loop stops.
size_t longestLine(const std::string& text) {
    size_t longest = 0, start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}

// The frames are nested three deep under a long root name, so every link the Menu's keys carry
// names a long target. Eight such links on one record push its line past 1024 bytes.
TEST(ReaderIntegrity, ALongLineTheWriterWritesReadsBack) {
    // A Menu whose eight keys lead to nodes of a nested frame, under long names.
    auto doc = newApp();
    doc->rootFrame().setName(std::u16string(30, u'R'));
    doc->rootFrame().syncEmbeddedNames();
    CFrameNode* frame = &doc->rootFrame();
    for (char16_t level : {u'A', u'B', u'C'})
        frame = addFrame(*doc, *frame, std::u16string(32, level));
    auto* menu = add<CMenuNode>(*doc, *frame, std::u16string(32, u'M'));
    for (size_t key = 0; key < kMenuKeyCount; ++key) {
        // Key 0 gives 31 'D's followed by '1', key 1 ends in '2', and so on. Each key therefore
        // leads to its own Display.
        std::u16string target = std::u16string(31, u'D') + char16_t(u'1' + key);
        add<CDisplayNode>(*doc, *frame, target);
        menu->keys[key].enabled = true;
        menu->keys[key].link.setTarget(NodeType::Display, target);
    }
    const std::string first = ScriptWriter::write(*doc, kPath);
    // This guard keeps the test meaningful: if the writer ever wrote shorter lines, nothing here
    // would exercise a long one.
    ASSERT_GT(longestLine(first), 1024u);

    RecordingPrompter p;
    auto back = readBack(first, p);
    ASSERT_NE(back, nullptr);
    // The streamed text, and so `front()`, is evaluated only when the expectation fails, which
    // means `shown` is non-empty at that point.
    EXPECT_TRUE(p.shown.empty()) << diagnosticText(p.shown.front());
    // A byte-identical rewrite shows the reader kept every name and link on the long line.
    EXPECT_EQ(ScriptWriter::write(*back, kPath), first);
}

TEST(ReaderIntegrity, ARunawayLineIsRefusedNamingItsLine) {
    auto doc = newApp();
    std::string text = ScriptWriter::write(*doc, kPath);
    // The writer ends every line with '\n', so this count is the number of its lines. The appended
    // line is therefore line `lines + 1`.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    text += "/* " + std::string(kMaxScriptLineLength, 'x') + " */\r\n";
    RecordingPrompter p;
    EXPECT_EQ(readBack(text, p), nullptr);
    // The refusal must produce exactly one message, and it must be this one.
    ASSERT_EQ(p.shownIds(), Ids{msg::kLineTooLong});
    const std::string shown = diagnosticText(p.shown[0]);
    EXPECT_NE(shown.find("Line " + std::to_string(lines + 1) + " is longer than " +
                         std::to_string(kMaxScriptLineLength) + " bytes"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find(kPath), std::string::npos) << shown;
}

// The header records the script's name followed by '@' and the figure sizes. A path holding '@'
// and numbers must not shift those figures. The distinct values 5, 6, 101 and 27 would show any
// shift.
TEST(ReaderIntegrity, APathHoldingAnAtSignKeepsTheFigureSizes) {
    auto doc = newApp();
    doc->settings.frameWidth = 5;
    doc->settings.frameHeight = 6;
    doc->settings.nodeWidth = 101;
    doc->settings.nodeHeight = 27;
    const std::string path = "/work/a@b 1 2 3 4/App@3.scr";
    const std::string saved = ScriptWriter::write(*doc, path);
    RecordingPrompter p;
    auto back = ScriptReader(p).loadText(saved, path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->settings.frameWidth, 5);
    EXPECT_EQ(back->settings.frameHeight, 6);
    EXPECT_EQ(back->settings.nodeWidth, 101);
    EXPECT_EQ(back->settings.nodeHeight, 27);
    EXPECT_EQ(ScriptWriter::write(*back, path), saved);
}

TEST(ReaderIntegrity, AnInputWithoutItsErrorTargetLeadsErrorsToItself) {
    auto doc = newApp();
    auto* input = add<CInputNode>(*doc, doc->rootFrame(), u"In");
    add<CDisplayNode>(*doc, doc->rootFrame(), u"D");
    // The DataKeys channel is switched on and linked to D, so the record's branch list ends with D
    // followed by the error target.
    input->channels[static_cast<size_t>(InputChannel::DataKeys)].on = true;
    input->channels[static_cast<size_t>(InputChannel::DataKeys)].link.setTarget(NodeType::Display,
                                                                                u"D");
    // With the error link cleared, the writer stands the Input in for it, marked unset, as the
    // replaced string below shows.
    input->error.clear();
    const std::string saved = ScriptWriter::write(*doc, kPath);
    // The same record without its last branch item, the error target (which
    // the writer fills with the Input itself, marked as standing in).
    const std::string text = replaced(saved, "Display \"App.D\",  Input \"App.In\" /* unset */))",
                                      "Display \"App.D\"))");

    RecordingPrompter p;
    auto back = readBack(text, p);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(p.shown.empty());
    auto* read = dynamic_cast<CInputNode*>(back->rootFrame().findInNodes(NodeType::Input, u"In"));
    ASSERT_NE(read, nullptr);
    // The reader fills the missing last item with the Input itself. The Input then counts as
    // having all its required links.
    EXPECT_TRUE(read->error.names(NodeType::Input, u"In"));
    EXPECT_TRUE(read->requiredLinksSet());
    // What the check judges is what a save writes: the error link to itself.
    input->error.setTarget(NodeType::Input, u"In");
    EXPECT_EQ(ScriptWriter::write(*back, kPath), ScriptWriter::write(*doc, kPath));
}

// App.A.Scan and App.B.Scan, each with a Display D1 of its own text, each
// the Start of its parent.
std::string twinFramesScript() {
    // The frames are built as Scan and Twin, and the clash is made only in the text. That way the
    // reader meets two frames named Scan under different parents.
    auto doc = newApp();
    CFrameNode* a = addFrame(*doc, doc->rootFrame(), u"A");
    CFrameNode* b = addFrame(*doc, doc->rootFrame(), u"B");
    doc->rootFrame().entry().next.setTarget(NodeType::Frame, u"A");
    CFrameNode* scanA = addFrame(*doc, *a, u"Scan");
    CFrameNode* scanB = addFrame(*doc, *b, u"Twin");
    a->entry().next.setTarget(NodeType::Frame, u"Scan");
    b->entry().next.setTarget(NodeType::Frame, u"Twin");
    add<CDisplayNode>(*doc, *scanA, u"D1")->text.rows[0] = u"in A";
    add<CDisplayNode>(*doc, *scanB, u"D1")->text.rows[0] = u"in B";
    std::string text = ScriptWriter::write(*doc, kPath);
    // Twin appears as the frame's name, its Entry's name and B's Start target.
    for (size_t at = text.find("Twin"); at != std::string::npos; at = text.find("Twin"))
        text.replace(at, 4, "Scan");
    return text;
}

TEST(ReaderIntegrity, FramesOfOneNameUnderTwoParentsKeepEveryLink) {
    RecordingPrompter p;
    auto doc = readBack(twinFramesScript(), p);
    ASSERT_NE(doc, nullptr);
    // Exactly one message is expected: the rename. No dangling link may be reported.
    ASSERT_EQ(p.shownIds(), Ids{msg::kFrameRenamedOnLoad});
    const std::string told = diagnosticText(p.shown[0]);
    EXPECT_NE(told.find("The frame App.B.Scan is opened as Scan1"), std::string::npos) << told;

    CFrameNode* a = doc->rootFrame().findChildFrame(u"A");
    CFrameNode* b = doc->rootFrame().findChildFrame(u"B");
    ASSERT_TRUE(a && b);
    CFrameNode* scanA = a->findChildFrame(u"Scan");
    CFrameNode* scanB = b->findChildFrame(u"Scan1");
    ASSERT_TRUE(scanA && scanB);
    EXPECT_TRUE(a->entry().next.names(NodeType::Frame, u"Scan"));
    // B's Start link follows its frame's new name instead of pointing to A's Scan.
    EXPECT_TRUE(b->entry().next.names(NodeType::Frame, u"Scan1"));
    // Each frame's nodes stayed in it.
    auto row = [](CFrameNode* f) {
        auto* d = dynamic_cast<CDisplayNode*>(f->findInNodes(NodeType::Display, u"D1"));
        return d ? d->text.rows[0] : u"(none)";
    };
    EXPECT_EQ(row(scanA), u"in A");
    EXPECT_EQ(row(scanB), u"in B");

    // Saved and read again, nothing is renamed and nothing dangles.
    const std::string saved = ScriptWriter::write(*doc, kPath);
    RecordingPrompter again;
    auto back = readBack(saved, again);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(again.shown.empty());
    EXPECT_EQ(ScriptWriter::write(*back, kPath), saved);
}

// App > F > G > H, H holding a node so that the last record of the frames
// closes H alone; the subroutine S is listed by F.
struct OwnedSubroutine {
    // The pointers point into `doc` and are valid only while it lives. They stay null when the
    // load fails.
    std::unique_ptr<CDocContext> doc;
    CFrameNode* f = nullptr;
    CFrameNode* g = nullptr;
    CSubroutineNode* s = nullptr;
};

OwnedSubroutine loadOwnedSubroutine() {
    auto made = newApp();
    CFrameNode* f = addFrame(*made, made->rootFrame(), u"F");
    CFrameNode* g = addFrame(*made, *f, u"G");
    CFrameNode* h = addFrame(*made, *g, u"H");
    add<CDisplayNode>(*made, *h, u"D");
    // S is both added under F and listed by F. G and H are read after F, so the reader must attach
    // S to the frame that lists it, not to the last frame it closed.
    made->addSubroutine(*f, std::make_unique<CSubroutineNode>(u"S"));
    f->ownedSubroutines.push_back(u"S");
    RecordingPrompter p;
    OwnedSubroutine out;
    out.doc = readBack(ScriptWriter::write(*made, kPath), p);
    EXPECT_TRUE(p.shown.empty());
    // On a failed load, the struct comes back with null pointers, and each caller's ASSERT stops
    // the test.
    if (!out.doc) return out;
    out.f = out.doc->rootFrame().findChildFrame(u"F");
    out.g = out.f ? out.f->findChildFrame(u"G") : nullptr;
    out.s = out.doc->findSubroutine(u"S");
    EXPECT_TRUE(out.f && out.g && out.s);
    return out;
}

TEST(ReaderIntegrity, ASubroutineBelongsToTheFrameThatListsIt) {
    // Show Calling Function opens the owning frame.
    auto app = loadOwnedSubroutine();
    ASSERT_TRUE(app.s);
    // Only F lists S, so S's owner must be F rather than G or H.
    EXPECT_EQ(app.s->owningFrame, app.f);
}

// Deleting a frame takes the subroutines it owns, named in the confirmation,
// and no other: G is a child of S's owner F, read just before S.
TEST(ReaderIntegrity, DeletingAFrameTakesAndNamesOnlyTheSubroutinesItOwns) {
    // Deleting F must remove S and name it in the warning. Deleting G, a child of F, must do
    // neither.
    for (bool owner : {false, true}) {
        SCOPED_TRACE(owner ? "the owning frame" : "an unrelated child frame");
        auto app = loadOwnedSubroutine();
        ASSERT_TRUE(app.f && app.g);
        const CFrameNode* doomed = owner ? app.f : app.g;
        AppEditor editor(*app.doc);
        // This compares whether "S" appears in the warning against `owner`, so one line checks
        // both directions.
        EXPECT_EQ(editor.deletionWarning({doomed}).find(u"\"S\"") != std::u16string::npos, owner);
        ASSERT_TRUE(editor.deleteNodes({doomed}).ok());
        EXPECT_EQ(app.doc->findSubroutine(u"S") == nullptr, owner);
    }
}

TEST(ReaderIntegrity, DeletingTheSubroutineFigureTakesItOffTheFramesList) {
    auto app = loadOwnedSubroutine();
    ASSERT_TRUE(app.s);
    AppEditor editor(*app.doc);
    // Removing S through its figure also removes its name from F's list. Otherwise F would keep
    // listing a subroutine that no longer exists.
    ASSERT_TRUE(editor.deleteNodes({app.s}).ok());
    EXPECT_TRUE(app.f->ownedSubroutines.empty());
}

TEST(ReaderIntegrity, DeletingTheSubroutineInTheTreeLeavesNoListEntry) {
    auto app = loadOwnedSubroutine();
    ASSERT_TRUE(app.s);
    AppEditor editor(*app.doc);
    // Deleting S through the tree must leave both the list and the document without S.
    ASSERT_TRUE(editor.deleteContainer(*app.s).ok());
    EXPECT_TRUE(app.f->ownedSubroutines.empty());
    EXPECT_EQ(app.doc->findSubroutine(u"S"), nullptr);
}

// No frame lists S here. The reader keeps S with the root, where its record was read, and the
// identical rewrite shows no listing was added.
TEST(ReaderIntegrity, ASubroutineNoFrameListsStaysWithTheFrameItWasReadIn) {
    auto made = newApp();
    made->addSubroutine(made->rootFrame(), std::make_unique<CSubroutineNode>(u"S"));
    const std::string saved = ScriptWriter::write(*made, kPath);
    RecordingPrompter p;
    auto doc = readBack(saved, p);
    ASSERT_NE(doc, nullptr);
    CSubroutineNode* s = doc->findSubroutine(u"S");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->owningFrame, &doc->rootFrame());
    EXPECT_EQ(ScriptWriter::write(*doc, kPath), saved);
}

TEST(ReaderIntegrity, DeletingAFrameNamesEverySubroutineItTakes) {
    // One listed, one not, both empty and uncalled: each named all the same.
    auto made = newApp();
    CFrameNode* f = addFrame(*made, made->rootFrame(), u"F");
    made->addSubroutine(*f, std::make_unique<CSubroutineNode>(u"Listed"));
    f->ownedSubroutines.push_back(u"Listed");
    made->addSubroutine(*f, std::make_unique<CSubroutineNode>(u"Unlisted"));
    AppEditor editor(*made);
    const std::u16string warning = editor.deletionWarning({f});
    // The warning names both subroutines, whether or not F lists them. After the delete, the
    // document holds no subroutine at all.
    EXPECT_NE(warning.find(u"Subroutine \"Listed\""), std::u16string::npos);
    EXPECT_NE(warning.find(u"Subroutine \"Unlisted\""), std::u16string::npos);
    ASSERT_TRUE(editor.deleteNodes({f}).ok());
    EXPECT_TRUE(made->subroutines().empty());
}

TEST(ReaderIntegrity, LinksToNodesTheFileLacksAreReportedOnceWithTheirLines) {
    auto made = newApp();
    auto* d = add<CDisplayNode>(*made, made->rootFrame(), u"D");
    auto* copy = add<CCopyNode>(*made, made->rootFrame(), u"C");
    // Three links point to nodes the script never defines, while C's Next link resolves to D.
    d->next.setTarget(NodeType::Menu, u"Gone");
    copy->next.setTarget(NodeType::Display, u"D");
    copy->error.setTarget(NodeType::Display, u"Lost");
    made->rootFrame().entry().next.setTarget(NodeType::Frame, u"Nowhere");
    const std::string text = ScriptWriter::write(*made, kPath);
    auto lineOf = [&](const std::string& what) {
        const size_t at = text.find(what);
        return std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') +
                              1);
    };

    RecordingPrompter p;
    auto doc = readBack(text, p);
    ASSERT_NE(doc, nullptr);
    // All three dangling links are gathered into a single message, not one message per link.
    ASSERT_EQ(p.shownIds(), Ids{msg::kLinkTargetMissing});
    const std::string shown = diagnosticText(p.shown[0]);
    for (const std::string& expected :
         {"line " + lineOf("Branch (Frame") + ": App (Start) to Frame \"Nowhere\"",
          "line " + lineOf("\"App.Lost\"") + ": App.C (On Error) to Display \"Lost\"",
          "line " + lineOf("\"App.Gone\"") + ": App.D (Next Node) to Menu \"Gone\""})
        EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\n" << shown;
    // "App.D\"" would appear only if the resolving C-to-D link had been listed as missing.
    EXPECT_EQ(shown.find("App.D\""), std::string::npos) << "a link that resolves is listed";
}

TEST(ReaderIntegrity, ANodeAfterANestedFrameStaysInItsOwnFrame) {
    auto made = newApp();
    CFrameNode* f = addFrame(*made, made->rootFrame(), u"F");
    add<CDisplayNode>(*made, *f, u"Inner");
    add<CDisplayNode>(*made, made->rootFrame(), u"Outer");
    std::string text = ScriptWriter::write(*made, kPath);
    // Move the root's Display record behind the nested frame's records.
    const size_t start = text.find("    Display \"App.Outer\"");
    const size_t end = text.find("\nFrame \"App.F\"");
    ASSERT_TRUE(start != std::string::npos && end != std::string::npos && start < end);
    std::string record = text.substr(start, end + 1 - start);
    text.erase(start, end + 1 - start);
    // The last "))" closes the final record of the frames. The moved record goes on the line after
    // it, past F's records.
    const size_t close = text.rfind("))");
    text.insert(text.find('\n', close) + 1, record);

    RecordingPrompter p;
    auto doc = readBack(text, p);
    ASSERT_NE(doc, nullptr);
    // Outer now sits after F's records, yet it must still be found in the root and not inside F.
    EXPECT_NE(doc->rootFrame().findInNodes(NodeType::Display, u"Outer"), nullptr) << text;
    CFrameNode* inner = doc->rootFrame().findChildFrame(u"F");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->findInNodes(NodeType::Display, u"Outer"), nullptr);
}

TEST(ReaderIntegrity, AnUnknownNodeWordNamesItselfItsLineAndTheFile) {
    // The first case is a declaration word that is not a node word. The second is unreadable
    // bytes, which the message shows in the quoted form expected here.
    const std::pair<const char*, std::string> cases[] = {
        {"\"FIELD\" on line", "FIELD \"App.Out\"( /* 1 1 */\r\n"},
        {"\"??junk??\" on line", "\x01\x02junk\xff\xfe \"x\"\r\n"},
    };
    auto made = newApp();
    const std::string text = ScriptWriter::write(*made, kPath);
    // The text ends with '\n', so the appended line's number is the count of newlines plus one.
    const std::string line = std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
    for (const auto& [expected, extra] : cases) {
        RecordingPrompter p;
        // The reader must refuse the whole script rather than skip the unknown line.
        EXPECT_EQ(readBack(text + extra, p), nullptr);
        ASSERT_EQ(p.shownIds(), Ids{msg::kUnrecognizedNodeType});
        const std::string shown = diagnosticText(p.shown[0]);
        EXPECT_NE(shown.find(std::string(expected) + " " + line + " of '" + kPath + "'"),
                  std::string::npos)
            << shown;
    }
}

// A Western script whose rows were read as text (no character counted).
std::unique_ptr<CDocContext> westernWithRows(RecordingPrompter& p) {
    auto made = newApp();
    auto* d = add<CDisplayNode>(*made, made->rootFrame(), u"D");
    d->text.rows[0] = u"Hello, world";
    auto* m = add<CMenuNode>(*made, made->rootFrame(), u"M");
    m->text.rows[2] = u"F1 Next";
    return readBack(ScriptWriter::write(*made, kPath), p);
}

// Collects D's rows followed by M's. It returns empty when either node or its text is missing, so
// the comparison fails visibly.
std::vector<std::u16string> rowsOf(const CDocContext& doc) {
    std::vector<std::u16string> rows;
    for (const char16_t* name : {u"D", u"M"}) {
        const NodeType type =
            name == std::u16string_view(u"D") ? NodeType::Display : NodeType::Menu;
        const CNodeBase* node = doc.rootFrame().findInNodes(type, name);
        const DisplayText* text = node ? node->displayText() : nullptr;
        if (!text) return {};
        rows.insert(rows.end(), text->rows.begin(), text->rows.end());
    }
    return rows;
}

TEST(ReaderIntegrity, RowsSurviveAPromptLanguageChangeBothWays) {
    RecordingPrompter p;
    auto doc = westernWithRows(p);
    ASSERT_NE(doc, nullptr);
    const std::vector<std::u16string> rows = rowsOf(*doc);
    const std::string western = ScriptWriter::write(*doc, kPath);
    AppEditor editor(*doc);
    // Each language in turn is applied, saved and read again. Every stop must give back the same
    // rows and an identical rewrite. The list ends on Wst8.
    for (const char* language : {"Chs", "Wst12", "Cht", "Wst8"}) {
        SCOPED_TRACE(language);
        AppSettings settings = doc->settings;
        settings.promptLanguage = std::u16string(language, language + std::strlen(language));
        ASSERT_TRUE(editor.setSettings(settings).ok());
        const std::string saved = ScriptWriter::write(*doc, kPath);
        RecordingPrompter again;
        auto back = readBack(saved, again);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(again.shown.empty());
        EXPECT_EQ(rowsOf(*back), rows);
        EXPECT_EQ(ScriptWriter::write(*back, kPath), saved);
    }
    // Undone, every change gives back the script it started from.
    while (editor.undo()) {
    }
    EXPECT_EQ(ScriptWriter::write(*doc, kPath), western);
}

TEST(ReaderIntegrity, ALanguageChangeTheCharacterSetCannotHoldIsRefused) {
    auto doc = newApp();
    // 256 distinct characters over the rows of 13 Display nodes.
    char16_t next = 0x4E00;
    // There are 13 Displays of two rows, with up to 10 characters per row, which gives 260 places.
    // The loop stops at 256 distinct code units, so the twelfth Display ends at 240, and the
    // thirteenth holds 10 in its first row and 6 in its second.
    for (int n = 0; n < 13; ++n) {
        auto* d = add<CDisplayNode>(*doc, doc->rootFrame(),
                                    u"D" + std::u16string(1, static_cast<char16_t>(u'A' + n)));
        for (size_t row = 0; row < 2; ++row)
            for (size_t col = 0; col < 10 && next < 0x4E00 + 256; ++col)
                d->text.rows[row] += next++;
    }
    ASSERT_EQ(next, 0x4E00 + 256);
    AppEditor editor(*doc);
    AppSettings settings = doc->settings;
    settings.promptLanguage = u"Chs";
    // The change is refused with kCharsetFull and leaves the document as it was: the prompt
    // language stays Wst8 and the character set stays empty.
    EXPECT_EQ(editor.setSettings(settings).messageId, msg::kCharsetFull);
    EXPECT_EQ(doc->settings.promptLanguage, u"Wst8");
    EXPECT_TRUE(doc->charset().empty());
}

}  // namespace
}  // namespace tarvo::script
