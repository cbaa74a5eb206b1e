// The check before a build agrees with the compiler: what it passes compiles,
// and every state it reports is one the compiler refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "random_app.h"
#include "recording_prompter.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/common/safe_file.h"
#include "tarvo/model/build_check.h"
#include "tarvo/model/model.h"
#include "tarvo/script/script_saver.h"
#include "tarvo/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace tarvo;

// Each test runs the built tarvo and tarvocomp programs from TARVO_BIN_DIR inside a fresh
// temporary folder. It compares what tarvo --check says with what the compiler does on the same
// saved script.
class CheckAgainstCompiler : public ::testing::Test {
  protected:
    // Without TARVO_BIN_DIR there are no programs to run, so every test stops here.
    void SetUp() override {
        const char* bin = std::getenv("TARVO_BIN_DIR");
        ASSERT_NE(bin, nullptr);
        bin_ = bin;
    }

    // Runs a program of the build; answers its exit code and keeps its output.
    int run(const std::string& program, const std::string& args) {
        // Each run overwrites out.txt with stdout and stderr merged, so output_ holds only the
        // latest program's output.
        const std::string outFile = (dir_ / "out.txt").string();
        const std::string command =
            "'" + bin_ + "/" + program + "' " + args + " >'" + outFile + "' 2>&1";
        // std::system answers a wait status. A program that did not exit normally gives -1, which
        // no test expects.
        const int status = std::system(command.c_str());
        output_.clear();
        readWholeFile(outFile, output_);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Saves as the generator does (a Call of a missing subroutine, say,
    // loses its call target on the way).
    std::string save(CDocContext& doc, const std::string& name) {
        // setPath takes a UTF-16 path, so the narrow temp path is widened before the saver writes
        // there.
        const std::string path = (dir_ / name).string();
        doc.setPath(widenLatin1(path));
        script::RecordingPrompter prompter;
        // Saving must answer Saved without showing any message; a prompt during the save fails the
        // test.
        EXPECT_EQ(script::ScriptSaver(prompter).save(doc, false), script::SaveResult::Saved);
        EXPECT_EQ(prompter.shown.size(), 0u);
        return path;
    }
    int compile(const std::string& path) { return run("tarvocomp", "--batch '" + path + "'"); }

    std::string bin_;
    tarvo::testing::TempFolder folder_{"tarvo-check"};
    // dir_ refers into folder_, which works because members are initialized in declaration order
    // and folder_ comes first.
    const fs::path& dir_ = folder_.path();
    std::string output_;
};

// Random applications either pass the check with empty output and must then compile, or fail it
// with a message that starts with the script path. A check exit code other than 0 or 1 fails the
// test.
TEST_F(CheckAgainstCompiler, ScriptsThatPassTheCheckCompile) {
    int passed = 0;
    int refused = 0;
    constexpr unsigned kSeeds = 120;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Small applications with every link set pass the check often enough
        // for the rule to be tried; larger ones show more states per script.
        const int nodes = 3 + static_cast<int>(seed % 23);
        auto doc = script::testing::RandomApp(seed).build(nodes, false, seed % 3 != 0);
        const std::string path = save(*doc, "app" + std::to_string(seed) + ".scr");
        const int checked = run("tarvo", "--check '" + path + "'");
        ASSERT_TRUE(checked == 0 || checked == 1) << output_;
        if (checked == 1) {
            // rfind(x, 0) answers 0 only when the output starts with x, here the path followed by
            // ": ".
            EXPECT_EQ(output_.rfind(path + ": ", 0), 0u) << output_;
            ++refused;
            continue;
        }
        EXPECT_EQ(output_, "");
        EXPECT_EQ(compile(path), 0) << output_;
        ++passed;
    }
    // Both outcomes occur, so the rule above was put to the test.
    EXPECT_GE(passed, static_cast<int>(kSeeds / 8));
    EXPECT_GE(refused, static_cast<int>(kSeeds / 8));
}

// A small valid application: App starts at Display D, which shows itself again.
std::unique_ptr<CDocContext> baseApp() {
    AppSettings s;
    s.model = 0;
    s.promptLanguage = u"Wst8";
    s.otherLanguage = u"Wst8";
    s.fontFace = u"Arial";
    s.fontSize = 9;
    auto doc = CDocContext::createNew(s);
    doc->rootFrame().setName(u"App");
    doc->rootFrame().syncEmbeddedNames();
    auto* d = static_cast<CDisplayNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CDisplayNode>(u"D"), false));
    // D links to itself and Start links to D, so every link is set and the application loops on
    // one display; this is the valid state each case changes.
    d->next.setTarget(NodeType::Display, u"D");
    doc->rootFrame().entry().next.setTarget(NodeType::Display, u"D");
    return doc;
}

template <class Node>
Node& addTo(CDocContext& doc, CContainerNode& c, std::u16string name) {
    // Nodes with next and error links get both set to D, so a new node of those kinds adds no
    // missing-link problem of its own. The Math case clears one afterwards to make such a problem.
    auto* node = static_cast<Node*>(doc.addNode(c, std::make_unique<Node>(std::move(name)), false));
    if constexpr (std::is_base_of_v<CNextErrorNode, Node>) {
        node->next.setTarget(NodeType::Display, u"D");
        node->error.setTarget(NodeType::Display, u"D");
    }
    return *node;
}

// A new frame gets its own Display D looping on itself and its Start linked to D, the same shape
// as baseApp, so the frame is complete by itself.
CFrameNode& frameIn(CDocContext& doc, CFrameNode& parent, std::u16string name) {
    auto& f = *static_cast<CFrameNode*>(
        doc.addNode(parent, std::make_unique<CFrameNode>(std::move(name)), false));
    auto& d =
        *static_cast<CDisplayNode*>(doc.addNode(f, std::make_unique<CDisplayNode>(u"D"), false));
    d.next.setTarget(NodeType::Display, u"D");
    f.entry().next.setTarget(NodeType::Display, u"D");
    return f;
}

// Frame F in App holds frame G; G's Display DG leads to G's Exit XG, whose
// target is F's Exit XF. `xf` sets where XF leads.
void exitChain(CDocContext& doc, const std::function<void(CDocContext&, CExitNode&)>& xf) {
    CFrameNode& f = frameIn(doc, doc.rootFrame(), u"F");
    CFrameNode& g = frameIn(doc, f, u"G");
    auto& xg = addTo<CExitNode>(doc, g, u"XG");
    xg.target.setTarget(NodeType::Exit, u"XF");
    auto& xfNode = addTo<CExitNode>(doc, f, u"XF");
    xf(doc, xfNode);
    // Only G's D is relinked, to XG. F's own D still loops, so the chain is reached from
    // App.F.G.D, the node the expected messages name.
    static_cast<CDisplayNode*>(g.findInNodes(NodeType::Display, u"D"))
        ->next.setTarget(NodeType::Exit, u"XG");
}

struct RefusedState {
    // Names the case in the SCOPED_TRACE output.
    const char* what;
    std::function<void(CDocContext&)> make;
    // The message ids checkBuild must answer, in order. An empty list means the check passes and
    // the saved script must compile.
    std::vector<MessageId> problems;
    const char* text;      // the first problem's text
    bool compilerRefuses;  // the next-node rule also holds links the compiler would take
    /// Whether the state survives saving and loading, so `tarvo --check`
    /// sees it in the file. Not so: an error link written as the next link,
    /// a link to a Start node (read back as empty), a line too long for the
    /// reader, and a terminal model the model table lacks.
    bool inSavedScript = true;
};

// Each case changes a fresh baseApp. checkBuild must then report exactly the expected ids, and the
// first problem's text must begin with text. The saved script must fail to compile when
// compilerRefuses is set, and compile when no problem is expected. Where the state survives
// saving, tarvo --check must agree.
TEST_F(CheckAgainstCompiler, EveryRefusedStateIsReported) {
    auto root = [](CDocContext& doc) -> CFrameNode& { return doc.rootFrame(); };
    auto display = [](CDocContext& doc) -> CDisplayNode& {
        return *static_cast<CDisplayNode*>(doc.rootFrame().findInNodes(NodeType::Display, u"D"));
    };
    // Makes a case that adds Copy node C, reading from a file at a numbered record location with
    // the given number. root is captured by reference, which holds because every case runs inside
    // this test.
    auto recordNumber = [&](std::int32_t number) {
        return [&root, number](CDocContext& d) {
            auto& c = addTo<CCopyNode>(d, root(d), u"C");
            c.source.kind = SourceKind::File;
            c.source.file = {u"Default File", true, RecordLocation::Number, u"", number};
        };
    };
    // The four record-number cases bound the range: 65535 passes, while 65536, -70000 and 123456
    // are refused.
    const RefusedState cases[] = {
        {"valid application", [](CDocContext&) {}, {}, "", false},
        {"Start without next node",
         [&](CDocContext& d) { root(d).entry().next.clear(); },
         {msg::kMissingStartLink},
         "Missing next node in Frame App Start node",
         true},
        {"Display without next node",
         [&](CDocContext& d) { display(d).next.clear(); },
         {msg::kMissingNextNode},
         "Missing next node in Frame App, Display node D",
         true},
        {"Math without error node",
         [&](CDocContext& d) { addTo<CMathNode>(d, root(d), u"M").error.clear(); },
         {msg::kMissingNextNode},
         "Missing next node in Frame App, Math node M",
         false,
         false},
        {"empty Menu key",
         [&](CDocContext& d) {
             auto& m = addTo<CMenuNode>(d, root(d), u"Keys");
             m.refreshKeyTable();
             // keys[7] exists only after refreshKeyTable fills the table. Clearing its link leaves
             // one menu key without a next node.
             m.keys[7].link.clear();
         },
         {msg::kMissingNextNode},
         "Missing next node in Frame App, Menu node Keys",
         true},
        {"Call without subroutine",
         [&](CDocContext& d) {
             // C gets a next link, but its subroutine link is never set.
             addTo<CCallNode>(d, root(d), u"C").next.setTarget(NodeType::Display, u"D");
         },
         {msg::kCheckNoSubroutine},
         "App.C calls no subroutine. Choose the subroutine it calls.",
         true},
        {"Call of a missing subroutine",
         [&](CDocContext& d) {
             auto& c = addTo<CCallNode>(d, root(d), u"C");
             c.next.setTarget(NodeType::Display, u"D");
             // No node named Gone exists. The expected text is matched only as a prefix, so it can
             // stop before the advice that follows.
             c.subroutine.setTarget(NodeType::Subroutine, u"Gone");
         },
         {msg::kCheckNoSubroutine},
         "App.C calls no subroutine.",
         true},
        {"file destination with a record location",
         [&](CDocContext& d) {
             auto& c = addTo<CCopyNode>(d, root(d), u"C");
             c.destination.kind = DestinationKind::File;
             c.destination.file.fileName = u"Default File";
             c.destination.file.location = RecordLocation::Last;
             c.destination.file.writeType = FileWriteType::Insert;
         },
         {msg::kCheckFileLocation},
         "App.C inserts into a whole file at a record location",
         true},
        {"register destination with the write type Field",
         [&](CDocContext& d) {
             auto& c = addTo<CMathNode>(d, root(d), u"M");
             c.result.reg.registerName = u"Default Register";
             c.result.registerWrite = RegisterWriteType::Field;
         },
         {msg::kCheckRegisterFieldWrite},
         "App.M writes to a register with the write type Field",
         true},
        {"Verify of a literal",
         [&](CDocContext& d) { addTo<CVerifyNode>(d, root(d), u"V").source.literal = u"x"; },
         {msg::kCheckVerifyLiteral},
         "App.V verifies a literal text",
         true},
        {"Verify that ignores case without comparison",
         [&](CDocContext& d) {
             auto& v = addTo<CVerifyNode>(d, root(d), u"V");
             v.source.kind = SourceKind::Register;
             v.source.reg.registerName = u"Default Register";
             v.ignoreCase = true;
         },
         {msg::kCheckIgnoreCaseAlone},
         "App.V ignores case without a comparison",
         true},
        {"exit chain that ends nowhere",
         [](CDocContext& d) { exitChain(d, [](CDocContext&, CExitNode&) {}); },
         {msg::kCheckExitChainNowhere},
         "App.F.G.D leads to the Exit node XG, whose chain of exits ends nowhere",
         true},
        {"exit chain that ends in a frame",
         [](CDocContext& d) {
             exitChain(d, [](CDocContext& doc, CExitNode& xf) {
                 CFrameNode& h = frameIn(doc, doc.rootFrame(), u"H");
                 frameIn(doc, h, u"Inner");
                 h.entry().next.setTarget(NodeType::Frame, u"Inner");
                 // XF targets frame H, whose Start leads into frame Inner, so the chain of exits
                 // ends in App.H.Inner, as the expected text says.
                 xf.target.setTarget(NodeType::Frame, u"H");
             });
         },
         {msg::kCheckExitChainFrame},
         "App.F.G.D leads to the Exit node XG, whose chain of exits ends in App.H.Inner",
         true},
        {"Exit node that leads nowhere",
         [&](CDocContext& d) {
             CFrameNode& f = frameIn(d, root(d), u"F");
             addTo<CExitNode>(d, f, u"X");
             // X has no target of its own; the check reports it through F's D, which leads to it.
             static_cast<CDisplayNode*>(f.findInNodes(NodeType::Display, u"D"))
                 ->next.setTarget(NodeType::Exit, u"X");
         },
         {msg::kCheckExitLeadsNowhere},
         "App.F.D leads to the Exit node X, which leads nowhere",
         true},
        {"Input without channel",
         [&](CDocContext& d) {
             auto& in = addTo<CInputNode>(d, root(d), u"In");
             // No channel is switched on before the key table is refreshed; compare the size case
             // below, which turns on DataKeys.
             in.refreshKeyTable();
         },
         {msg::kCheckNoInputChannel},
         "App.In has no input channel. Choose at least one.",
         true},
        {"template without fields",
         [](CDocContext& d) { d.addTemplate(std::make_unique<CTemplateDecl>(u"Empty")); },
         {msg::kCheckEmptyTemplate},
         "The template Empty has no fields. Add a field to it.",
         true},
        {"literal of 130 characters",
         [&](CDocContext& d) {
             // 130 characters is one over the 129 the expected text names.
             addTo<COutputNode>(d, root(d), u"O").source.literal = std::u16string(130, u'x');
         },
         {msg::kCheckLongText},
         "App.O holds a text longer than the 129 characters the compiler reads",
         true},
        {"description that ends its comment",
         [&](CDocContext& d) { display(d).setDescription(u"a */ b"); },
         {msg::kCheckDescriptionEndsComment},
         "The description of App.D holds \"*/\"",
         true},
        {"input size in a register field",
         [&](CDocContext& d) {
             auto& in = addTo<CInputNode>(d, root(d), u"In");
             in.channel(InputChannel::DataKeys).on = true;
             in.refreshKeyTable();
             in.sizeToRegister = true;
             // The size goes to Day, a field of the register, rather than to a whole register;
             // this is the state the expected text names.
             in.sizeRegister.reg = {u"System Date", true, u"System Date Template", u"Day"};
         },
         {msg::kCheckSizeRegisterField},
         "App.In stores the input size in a field of a register",
         true},
        {"Modify of a literal",
         [&](CDocContext& d) {
             auto& m = addTo<CModifyNode>(d, root(d), u"Mod");
             m.next.setTarget(NodeType::Display, u"D");
             m.data.kind = SourceKind::Literal;
         },
         {msg::kCheckModifyLiteral},
         "App.Mod modifies a literal text",
         true},
        {"link to a Start node",
         [&](CDocContext& d) { display(d).next.setTarget(NodeType::Entry, u"App"); },
         {msg::kCheckBadTargetType},
         "App.D links to a node of the type \"Start\"",
         true,
         false},
        {"link with 60 bend points",
         [&](CDocContext& d) {
             // inSavedScript is false for this case, so it is checked in memory and by the
             // compiler only.
             display(d).next.bendPoints.assign(60, PointD{4000000000.0, 4000000000.0});
         },
         {msg::kCheckTooManyBendPoints},
         "App.D has a link with too many bend points",
         true,
         false},
        {"record number of six digits",
         recordNumber(123456),
         {msg::kCheckLargeNumber},
         "App.C holds the number 123456",
         true},
        {"record number beyond 16 bits",
         recordNumber(65536),
         {msg::kCheckLargeNumber},
         "App.C holds the number 65536",
         true},
        {"negative record number beyond 16 bits",
         recordNumber(-70000),
         {msg::kCheckLargeNumber},
         "App.C holds the number -70000",
         true},
        {"largest record number", recordNumber(65535), {}, "", false},
        {"field length beyond 16 bits",
         [](CDocContext& d) { d.addField(std::make_unique<CFieldDecl>(u"Long", 70000)); },
         {msg::kCheckLargeNumber},
         "Long holds the number 70000",
         true},
        {"time-out beyond 16 bits",
         [&](CDocContext& d) {
             auto& in = addTo<CInputNode>(d, root(d), u"In");
             in.channel(InputChannel::Timeout).on = true;
             in.timeoutSeconds = 70000;
             // With the time-out channel on, 70000 seconds exceeds 65535, the largest number the
             // record cases let pass.
             in.refreshKeyTable();
         },
         {msg::kCheckLargeNumber},
         "App.In holds the number 70000",
         true},
        {"Menu of five rows",
         [&](CDocContext& d) {
             d.settings.promptLanguage = u"Wst12";
             d.settings.model = 1;
             // With model 1 and Wst12 prompts the menu has five display rows, the state the check
             // refuses. The case is not read back by --check.
             addTo<CMenuNode>(d, root(d), u"Keys").refreshKeyTable();
         },
         {msg::kCheckRowCount},
         "App.Keys has 5 display rows",
         true,
         false},
        {"frame of 1,000 nodes",
         [&](CDocContext& d) {
             // Each of the 1,000 Display nodes links to D, so no missing-link problem is added.
             for (int i = 0; i < 1000; ++i)
                 addTo<CDisplayNode>(d, root(d), u"N" + widenLatin1(std::to_string(i)))
                     .next.setTarget(NodeType::Display, u"D");
         },
         {msg::kCheckTooManyNodes},
         "App holds too many nodes for the compiler",
         true},
        {"more than 2,000 names",
         [](CDocContext& d) {
             // Four frames of 500 nodes each hold 2,000 node names, plus the frames and their own
             // nodes. Only the start of the message is fixed, since the rest goes on with a count.
             for (int f = 0; f < 4; ++f) {
                 CFrameNode& frame =
                     frameIn(d, d.rootFrame(), u"F" + widenLatin1(std::to_string(f)));
                 for (int i = 0; i < 500; ++i)
                     addTo<CDisplayNode>(d, frame, u"N" + widenLatin1(std::to_string(i)))
                         .next.setTarget(NodeType::Display, u"D");
             }
         },
         {msg::kCheckTooManyNames},
         "The application uses about ",
         true},
        {"1,000 declarations",
         [](CDocContext& d) {
             // 1,000 file declarations that no node uses.
             for (int i = 0; i < 1000; ++i)
                 d.addFile(std::make_unique<CFileDecl>(u"F" + widenLatin1(std::to_string(i))));
         },
         {msg::kCheckTooManyDeclarations},
         "The application has too many declarations",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = baseApp();
        c.make(*doc);
        // checkBuild answers its problems in order, and ids keeps that order for the comparison.
        const auto problems = checkBuild(*doc);
        std::vector<MessageId> ids;
        for (const auto& p : problems) ids.push_back(p.messageId);
        EXPECT_EQ(ids, c.problems);
        if (!problems.empty()) {
            const std::u16string text = problemText(problems.front());
            // find(...) == 0 tests that the first problem's text starts with the expected text, so
            // longer messages still match.
            EXPECT_EQ(text.find(widenLatin1(c.text)), 0u) << narrowLatin1(text);
            // isMissingNextNode must be true exactly when the first problem is one of the two
            // missing-link messages.
            EXPECT_EQ(problems.front().isMissingNextNode(),
                      c.problems.front() == msg::kMissingStartLink ||
                          c.problems.front() == msg::kMissingNextNode);
        }
        const std::string path = save(*doc, "state.scr");
        // A case with problems but without compilerRefuses, such as the Math case, is compiled by
        // neither branch.
        if (c.compilerRefuses) {
            EXPECT_NE(compile(path), 0) << output_;
        }
        if (c.problems.empty()) {
            EXPECT_EQ(compile(path), 0) << output_;
        }
        // States lost by saving cannot be seen by --check, which reads the file, so they stop
        // here.
        if (!c.inSavedScript) continue;
        const int checked = run("tarvo", "--check '" + path + "'");
        // --check answers 1 when it finds problems and 0 when none. Its output starts with the
        // path, ": " and the first problem's text.
        EXPECT_EQ(checked, c.problems.empty() ? 0 : 1);
        if (!c.problems.empty()) {
            EXPECT_EQ(output_.rfind(path + ": " + c.text, 0), 0u) << output_;
        }
    }
}

// A missing argument, a missing file and /dev/zero, which is not a regular file, each answer 2
// rather than the problem status 1.
TEST_F(CheckAgainstCompiler, CheckCommandLine) {
    EXPECT_EQ(run("tarvo", "--check"), 2);
    EXPECT_EQ(run("tarvo", "--check '" + (dir_ / "missing.scr").string() + "'"), 2);
    EXPECT_NE(output_.find("Error opening file"), std::string::npos) << output_;
    EXPECT_EQ(run("tarvo", "--check /dev/zero"), 2);
    EXPECT_NE(output_.find("not a regular file"), std::string::npos) << output_;
}

// Hand-edited scripts in forms the generator's reader takes but the compiler
// refuses: the check runs the compiler's core on the file as it stands, so
// the check fails exactly when the compiler does, naming the compiler's line.
TEST_F(CheckAgainstCompiler, HandEditedScriptsFailTheCheckWhenTheyFailToCompile) {
    auto base = baseApp();
    // Row 0 gets Hi so the saved text holds the DISPLAYLITERAL that the row-length case replaces.
    static_cast<CDisplayNode*>(base->rootFrame().findInNodes(NodeType::Display, u"D"))
        ->text.rows[0] = u"Hi";
    std::string saved;
    ASSERT_TRUE(readWholeFile(save(*base, "base.scr"), saved).ok);
    // Replaces the first occurrence in the saved text. A pattern that is not found fails the
    // expectation and leaves the text unchanged.
    auto replaced = [&](std::string_view what, std::string_view with) {
        std::string text = saved;
        const size_t at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        if (at != std::string::npos) text.replace(at, what.size(), with);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a register size of 123456",
         replaced("\"Default Register\".128", "\"Default Register\".123456")},
        {"a stray keyword", replaced("Declarations (", "Declarations Branch (")},
        {"an indented Declarations", replaced("\nDeclarations (", "\n    Declarations (")},
        {"a trailing semicolon", saved + ";\r\n"},
        {"a row of 133 characters",
         replaced("DISPLAYLITERAL \"Hi\"", "DISPLAYLITERAL \"" + std::string(133, 'x') + "\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir_ / "edited.scr").string();
        ASSERT_TRUE(writeFileSafely(path, c.text).ok);
        const int compiled = compile(path);
        const std::string compilerSaid = output_;
        // Every form here must be refused by the compiler, and the check is then expected to fail
        // as well.
        EXPECT_NE(compiled, 0) << "the compiler takes this form: " << compilerSaid;
        const int checked = run("tarvo", "--check '" + path + "'");
        // A check exit of 0 must match a successful compile exactly.
        EXPECT_EQ(checked == 0, compiled == 0) << "check:\n"
                                               << output_ << "compiler:\n"
                                               << compilerSaid;
        // A form the compiler accepted has no compiler line to compare.
        if (compiled == 0) continue;
        // The line the compiler names is the line the check names.
        const size_t at = compilerSaid.find("Syntax Error (line ");
        ASSERT_NE(at, std::string::npos) << compilerSaid;
        const std::string line = compilerSaid.substr(at + 19, compilerSaid.find(')', at) - at - 19);
        // The check must report path:line: followed by the compiler's own words for the same line.
        EXPECT_NE(output_.find(path + ":" + line +
                               ": the compiler refuses it: Syntax Error (line " + line + ")"),
                  std::string::npos)
            << output_;
    }
    // The script as saved passes both.
    ASSERT_TRUE(writeFileSafely((dir_ / "edited.scr").string(), saved).ok);
    EXPECT_EQ(run("tarvo", "--check '" + (dir_ / "edited.scr").string() + "'"), 0) << output_;
}

// An application written for Chinese Simplified and switched by hand to
// Traditional keeps a character the Traditional font lacks: the compiler and
// the check both say which character and which row shows it.
TEST_F(CheckAgainstCompiler, TheCheckNamesACharacterTheFontLacks) {
    AppSettings s;
    s.model = 0;
    s.promptLanguage = u"Chs";
    s.otherLanguage = u"Wst12";
    auto doc = CDocContext::createNew(s);
    doc->rootFrame().setName(u"App");
    doc->rootFrame().syncEmbeddedNames();
    auto& d = *static_cast<CDisplayNode*>(
        doc->addNode(doc->rootFrame(), std::make_unique<CDisplayNode>(u"D"), false));
    d.next.setTarget(NodeType::Display, u"D");
    doc->rootFrame().entry().next.setTarget(NodeType::Display, u"D");
    // \u4e2a exists only in Chinese Simplified; \u4e2d in both.
    ASSERT_TRUE(d.text.setRow(1, u"\u4e2d\u4e2a", &doc->charset()));
    const std::string path = save(*doc, "chinese.scr");
    // As saved with Chs the script compiles, so the later failure comes only from the language
    // switch.
    EXPECT_EQ(compile(path), 0) << output_;

    std::string text;
    ASSERT_TRUE(readWholeFile(path, text).ok);
    const size_t at = text.find("Language \"Chs\"");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 15, "Language \"Cht\"");
    ASSERT_TRUE(writeFileSafely(path, text).ok);

    // The row set above with index 1 appears as row 2, counted from one.
    const std::string said =
        "Error finding character \u4e2a (U+4E2A, not in code page 950) in row 2 of node "
        "\"App.D\"";
    EXPECT_NE(compile(path), 0);
    EXPECT_NE(output_.find(said), std::string::npos) << output_;
    // The check answers 1 and repeats the compiler's message after the path.
    EXPECT_EQ(run("tarvo", "--check '" + path + "'"), 1);
    EXPECT_NE(output_.find(path + ": the compiler refuses it: " + said), std::string::npos)
        << output_;
}

TEST_F(CheckAgainstCompiler, TheCheckKnowsTheImageSizeTheCompilerRefuses) {
    // A chain of Display nodes whose rows are full: too large for the terminal.
    auto doc = baseApp();
    constexpr int kNodes = 800;  // within the parser's stack, over the size limit
    std::u16string previous = u"D";
    // Nodes are built from the last one back, so each next link names the node made just before.
    // The result is N1 to N2 and so on to N800, which leads to D, with Start on N1.
    for (int i = kNodes; i >= 1; --i) {
        const std::u16string name = u"N" + widenLatin1(std::to_string(i));
        auto& d = *static_cast<CDisplayNode*>(
            doc->addNode(doc->rootFrame(), std::make_unique<CDisplayNode>(name), false));
        // Every row of every node is filled with 16 characters, so each node adds full rows to the
        // image.
        for (auto& row : d.text.rows) row = std::u16string(16, u'w');
        d.next.setTarget(NodeType::Display, previous);
        previous = name;
    }
    doc->rootFrame().entry().next.setTarget(NodeType::Display, previous);
    const std::string path = save(*doc, "big.scr");

    EXPECT_NE(compile(path), 0);
    const size_t figure = output_.find("the image would be ");
    ASSERT_NE(figure, std::string::npos) << output_;
    // The sentence runs from "the image would be " to the next full stop, the figure and the limit
    // included.
    const std::string sentence = output_.substr(figure, output_.find('.', figure) - figure);
    EXPECT_NE(sentence.find(" bytes; the terminal holds at most 65,535"), std::string::npos)
        << sentence;

    // The check's output must hold the very sentence the compiler printed, figure included.
    EXPECT_EQ(run("tarvo", "--check '" + path + "'"), 1);
    // The same figure the compiler gives.
    EXPECT_NE(output_.find(path + ": the compiler refuses it: " + sentence), std::string::npos)
        << output_;
}

}  // namespace
