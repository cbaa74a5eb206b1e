// Every operand role of every node type that names a declaration: the
// declaration's reference listing shows it, deleting the declaration leaves
// no node naming it, and the check reports a name nothing declares.
#include <gtest/gtest.h>

#include <functional>

#include "tarvo/model/app_editor.h"
#include "tarvo/model/model.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/model/build_check.h"
#include "tarvo/model/model_texts.h"

namespace tarvo {
namespace {

// A new application named App that also declares the register R, the file
// F, the field Fld and the template T holding Fld.
struct App {
    // The document is declared before the editor, and members are built in declaration order, so
    // the editor is always bound to a document that already exists.
    std::unique_ptr<CDocContext> doc = CDocContext::createNew();
    AppEditor editor{*doc};

    // The root frame is renamed App so that every reference listing below reads "App.N". Template
    // T lists Fld as its field, so a template-and-field reference to T with Fld resolves.
    App() {
        doc->rootFrame().setName(u"App");
        declare(std::make_unique<CRegisterDecl>(u"R"));
        declare(std::make_unique<CFileDecl>(u"F"));
        declare(std::make_unique<CFieldDecl>(u"Fld"));
        auto tmpl = std::make_unique<CTemplateDecl>(u"T");
        tmpl->fields = {u"Fld"};
        declare(std::move(tmpl));
    }

    // ASSERT_TRUE is allowed here only because the helper returns void.
    void declare(std::unique_ptr<CNodeBase> declaration) {
        ASSERT_TRUE(editor.addDeclaration(std::move(declaration)).ok());
    }

    // added stays null unless addNode writes it, so a failed add gives the caller null as well as
    // a failed expectation.
    const CNodeBase* add(std::unique_ptr<CNodeBase> node) {
        const CNodeBase* added = nullptr;
        EXPECT_TRUE(editor.addNode(doc->rootFrame(), std::move(node), &added).ok());
        return added;
    }

    // Runs the whole build check and keeps only the undeclared-name problems, as their rendered
    // text. An empty result means no node names something the application does not declare.
    std::vector<std::u16string> undeclared() const {
        std::vector<std::u16string> found;
        for (const BuildProblem& p : checkBuild(*doc))
            if (p.messageId == msg::kCheckUndeclaredName) found.push_back(problemText(p));
        return found;
    }
};

// Builds a fresh declaration of the given type and name, used to declare a deleted name again. Any
// type other than Register, File or Field, including Template, yields a template.
std::unique_ptr<CNodeBase> declaration(NodeType type, std::u16string name) {
    switch (type) {
        case NodeType::Register:
            return std::make_unique<CRegisterDecl>(std::move(name));
        case NodeType::File:
            return std::make_unique<CFileDecl>(std::move(name));
        case NodeType::Field:
            return std::make_unique<CFieldDecl>(std::move(name));
        default:
            return std::make_unique<CTemplateDecl>(std::move(name));
    }
}

// A plain register reference: the flag is false and the two trailing strings are empty. regField
// instead names Default Register with the flag set, so only its template or field part can carry
// the name under test.
RegisterRef reg(std::u16string name) {
    return {std::move(name), false, {}, {}};
}
RegisterRef regField(std::u16string tmpl, std::u16string field) {
    return {u"Default Register", true, std::move(tmpl), std::move(field)};
}
// A Register-kind source holding r; any other source members keep their defaults.
SourceOperand sourceOf(RegisterRef r) {
    SourceOperand op;
    op.kind = SourceKind::Register;
    op.reg = std::move(r);
    return op;
}
// A File-kind source with the record flag set, reading the named file.
SourceOperand fileSource(std::u16string name) {
    SourceOperand op;
    op.kind = SourceKind::File;
    op.file.fileName = std::move(name);
    op.file.isRecord = true;
    return op;
}
// A Register-kind destination holding r.
DestinationOperand destinationOf(RegisterRef r) {
    DestinationOperand op;
    op.kind = DestinationKind::Register;
    op.reg = std::move(r);
    return op;
}

// The other operands of a node name default declarations, so that only the
// role under test names the declaration being deleted.
const SourceOperand kOtherSource = sourceOf(reg(u"Default Register"));
const DestinationOperand kOtherDestination = destinationOf(reg(u"Default Register"));

// what labels the failure trace. declarationType and declarationName pick the declaration to look
// up. role is the exact text that follows "App.N" in the listing, with its leading space and
// closing line feed. make builds a new node on each call, so every run gets its own node.
struct Case {
    const char* what;
    NodeType declarationType;
    const char16_t* declarationName;
    const char16_t* role;
    std::function<std::unique_ptr<CNodeBase>()> make;
};

// Returns a factory that makes a Node named "N" and lets fill set its operands. fill is captured
// by value, so the factory outlives the lambda it was given.
template <class Node>
std::function<std::unique_ptr<CNodeBase>()> node(std::function<void(Node&)> fill) {
    return [fill] {
        auto n = std::make_unique<Node>(u"N");
        fill(*n);
        return n;
    };
}

// The nodes whose operands are all set by the case, one operand under test.
std::function<std::unique_ptr<CNodeBase>()> copy(SourceOperand source,
                                                 DestinationOperand destination) {
    // Operands are captured by value, so every call of the factory copies the same operands into a
    // new node.
    return node<CCopyNode>([=](CCopyNode& n) {
        n.source = source;
        n.destination = destination;
    });
}
// Same pattern for Math: two sources and a result, each set by the case.
std::function<std::unique_ptr<CNodeBase>()> math(SourceOperand operand1, SourceOperand operand2,
                                                 DestinationOperand result) {
    return node<CMathNode>([=](CMathNode& n) {
        n.operand1 = operand1;
        n.operand2 = operand2;
        n.result = result;
    });
}
// Same pattern for Modify: its data source and its destination.
std::function<std::unique_ptr<CNodeBase>()> modify(SourceOperand data,
                                                   DestinationOperand destination) {
    return node<CModifyNode>([=](CModifyNode& n) {
        n.data = data;
        n.destination = destination;
    });
}

// A Range Verify whose source and both bounds name Default Register. The two range cases then
// change one bound to R, so the listing names only that bound.
std::unique_ptr<CVerifyNode> rangeVerify() {
    auto v = std::make_unique<CVerifyNode>(u"N");
    v->source = kOtherSource;
    v->comparison = ComparisonKind::Range;
    v->low = {true, {}, u"Default Register"};
    v->high = {true, {}, u"Default Register"};
    return v;
}

// Built on first call and kept for the life of the test program. The test makes a new App per
// case, so the order of cases affects only the order of the traces.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"Copy source register", NodeType::Register, u"R", u" Source\n",
         copy(sourceOf(reg(u"R")), kOtherDestination)},
        {"Copy destination register", NodeType::Register, u"R", u" Destination\n",
         copy(kOtherSource, destinationOf(reg(u"R")))},
        {"Copy source record by index register", NodeType::Register, u"R", u" Source\n",
         node<CCopyNode>([](CCopyNode& n) {
             // The file read is Default File, so only the index register names R.
             n.source = fileSource(u"Default File");
             n.source.file.location = RecordLocation::Index;
             n.source.file.indexRegister = u"R";
             n.destination = kOtherDestination;
         })},
        {"Copy source template", NodeType::Template, u"T", u" Source\n",
         copy(sourceOf(regField(u"T", u"Fld")), kOtherDestination)},
        {"Copy destination field", NodeType::Field, u"Fld", u" Destination\n",
         copy(kOtherSource, destinationOf(regField(u"System Date Template", u"Fld")))},
        {"Input destination", NodeType::Register, u"R", u" Destination\n",
         node<CInputNode>([](CInputNode& n) { n.destination = destinationOf(reg(u"R")); })},
        {"Input size register", NodeType::Register, u"R", u" Register\n",
         node<CInputNode>([](CInputNode& n) {
             n.destination = kOtherDestination;
             // The size register is stored only with this flag set.
             // RenamingFollowsOperandsOutOfUseToo covers the register kept while the flag is off.
             n.sizeToRegister = true;
             n.sizeRegister = destinationOf(reg(u"R"));
         })},
        {"Math operand 1", NodeType::Register, u"R", u" Operand 1\n",
         math(sourceOf(reg(u"R")), kOtherSource, kOtherDestination)},
        {"Math operand 2", NodeType::Register, u"R", u" Operand 2\n",
         math(kOtherSource, sourceOf(reg(u"R")), kOtherDestination)},
        {"Math result", NodeType::Register, u"R", u" Result\n",
         math(kOtherSource, kOtherSource, destinationOf(reg(u"R")))},
        {"Modify data", NodeType::Register, u"R", u" Source\n",
         modify(sourceOf(reg(u"R")), kOtherDestination)},
        {"Modify destination", NodeType::Register, u"R", u" Destination\n",
         modify(kOtherSource, destinationOf(reg(u"R")))},
        {"Output source file", NodeType::File, u"F", u" Source\n",
         node<COutputNode>([](COutputNode& n) { n.source = fileSource(u"F"); })},
        {"Verify source", NodeType::Register, u"R", u" Source\n",
         node<CVerifyNode>([](CVerifyNode& n) { n.source = sourceOf(reg(u"R")); })},
        {"Verify index register", NodeType::Register, u"R", u" Index Register\n",
         node<CVerifyNode>([](CVerifyNode& n) {
             // The source reads Default File and the index is stored, so R appears only as the
             // index register.
             n.source = fileSource(u"Default File");
             n.storeIndex = true;
             n.indexRegister = u"R";
         })},
        {"Verify high register", NodeType::Register, u"R", u" High Register Range\n",
         [] {
             // Only the high bound is changed; the low bound still names Default Register.
             auto v = rangeVerify();
             v->high.registerName = u"R";
             return std::unique_ptr<CNodeBase>(std::move(v));
         }},
        {"Verify low register", NodeType::Register, u"R", u" Low Register Range\n",
         [] {
             // The mirror of the previous case: only the low bound names R.
             auto v = rangeVerify();
             v->low.registerName = u"R";
             return std::unique_ptr<CNodeBase>(std::move(v));
         }},
        {"Verify comparison register", NodeType::Register, u"R", u" Comparison Register\n",
         node<CVerifyNode>([](CVerifyNode& n) {
             n.source = kOtherSource;
             // A Register comparison makes comparisonRegister the operand that names R.
             n.comparison = ComparisonKind::Register;
             n.comparisonRegister = u"R";
         })},
    };
    return all;
}

TEST(DeclarationUses, EveryRoleIsListedAndDeletingLeavesNoNodeNamingTheDeclaration) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // A new application for each case, so a deletion or undo in one case cannot leak into the
        // next.
        App app;
        app.add(c.make());
        const CNodeBase* used = app.doc->findDeclaration(c.declarationType, c.declarationName);
        ASSERT_NE(used, nullptr);
        // For "Copy source register" the expected text is "R" in quotes, then " is referenced from
        // the following node(s):", a line feed, "App.N" in quotes, " Source", and two line feeds,
        // one from role and one added here.
        EXPECT_EQ(referenceListing(*app.doc, *used),
                  u"\"" + std::u16string(c.declarationName) +
                      u"\" is referenced from the following node(s):\n\"App.N\"" +
                      std::u16string(c.role) + u"\n");
        // Before deletion the name is declared, so the check must find nothing.
        EXPECT_TRUE(app.undeclared().empty());

        // Deleting must also clear the name from the node, otherwise the check would report it as
        // undeclared.
        ASSERT_TRUE(app.editor.deleteDeclaration(*used).ok());
        EXPECT_TRUE(app.undeclared().empty()) << "a node still names the deleted declaration";
        // Declared again, the name has no users: the node forgot it, and did
        // not merely stop showing it.
        const CNodeBase* again = nullptr;
        ASSERT_TRUE(
            app.editor.addDeclaration(declaration(c.declarationType, c.declarationName), &again)
                .ok());
        // An empty listing shows that the new declaration has no users.
        EXPECT_EQ(referenceListing(*app.doc, *again), u"");

        // Undo of both steps gives the node its name back.
        ASSERT_TRUE(app.editor.undo());
        ASSERT_TRUE(app.editor.undo());
        used = app.doc->findDeclaration(c.declarationType, c.declarationName);
        ASSERT_NE(used, nullptr);
        EXPECT_NE(referenceListing(*app.doc, *used), u"");
    }
}

TEST(DeclarationUses, RenamingFollowsOperandsOutOfUseToo) {
    // An Input that stores no size still keeps its size register: turned on
    // again later, it must name the register as it is called now.
    App app;
    // sizeToRegister keeps its default, so the size register is kept but out of use.
    auto input = std::make_unique<CInputNode>(u"Ask");
    input->destination = kOtherDestination;
    input->sizeRegister = destinationOf(reg(u"R"));
    const CNodeBase* added = app.add(std::move(input));
    // The new contents for R: a register declaration that differs only by its name, Size.
    CRegisterDecl renamed(u"Size");
    ASSERT_TRUE(
        app.editor.editDeclaration(*app.doc->findDeclaration(NodeType::Register, u"R"), renamed)
            .ok());
    // The node returned by add is still the live node, so its kept size register must now read
    // Size.
    EXPECT_EQ(static_cast<const CInputNode*>(added)->sizeRegister.reg.registerName, u"Size");
}

// The whole vector is compared, so the order matters: the source register Gone comes before the
// template of the destination. Fld is declared, so only the template name No Template is reported
// for the destination.
TEST(DeclarationUses, TheCheckNamesEveryUndeclaredName) {
    App app;
    auto copy = std::make_unique<CCopyNode>(u"Move");
    copy->source = sourceOf(reg(u"Gone"));
    copy->destination = destinationOf(regField(u"No Template", u"Fld"));
    app.add(std::move(copy));
    EXPECT_EQ(app.undeclared(),
              (std::vector<std::u16string>{
                  u"App.Move names Register \"Gone\", which the application does not "
                  u"declare. Choose a declared one or declare it.",
                  u"App.Move names Template \"No Template\", which the application does "
                  u"not declare. Choose a declared one or declare it.",
              }));
}

}  // namespace
}  // namespace tarvo
