// RunFixture: tiny applications built node by node for the run engine, and a
// harness that runs one operation node and tells which way it went on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tarvo/model/model.h"
#include "tarvo/model/subroutine_node.h"
#include "tarvo/run/run_engine.h"

namespace tarvo::run::testing {

/// A new application (prompt language Wst8, model 0: 6 rows of 16 columns)
/// with the register "R", the files "F" and "G", a fixed field "Two" of 2
/// bytes, a field "Csv" delimited by ';' and the template "T" (Two, Csv, Two).
class TinyApp {
  public:
    TinyApp() {
        doc->addRegister(std::make_unique<CRegisterDecl>(u"R"));
        doc->addRegister(std::make_unique<CRegisterDecl>(u"N"));
        doc->addFile(std::make_unique<CFileDecl>(u"F"));
        doc->addFile(std::make_unique<CFileDecl>(u"G"));
        doc->addField(std::make_unique<CFieldDecl>(u"Two", 2));
        auto csv = std::make_unique<CFieldDecl>(u"Csv");
        csv->setDelimiter(u';');
        doc->addField(std::move(csv));
        auto tmpl = std::make_unique<CTemplateDecl>(u"T");
        tmpl->fields = {u"Two", u"Csv", u"Two"};
        doc->addTemplate(std::move(tmpl));
    }

    template <class Node>
    Node& add(std::u16string name, CContainerNode* in = nullptr) {
        auto* node = doc->addNode(in ? *in : root(), std::make_unique<Node>(std::move(name)), true);
        EXPECT_NE(node, nullptr);
        return static_cast<Node&>(*node);
    }
    CSubroutineNode& sub(std::u16string name) {
        auto* s = doc->addSubroutine(root(), std::make_unique<CSubroutineNode>(std::move(name)));
        root().ownedSubroutines.push_back(s->name());
        return *s;
    }
    CFrameNode& frame(std::u16string name, CFrameNode* parent = nullptr) {
        return static_cast<CFrameNode&>(*doc->addNode(
            parent ? *parent : root(), std::make_unique<CFrameNode>(std::move(name)), true));
    }
    static void link(NodeLink& from, const CNodeBase& to) { from.setTarget(to.type(), to.name()); }
    void start(const CNodeBase& first, CContainerNode* in = nullptr) {
        link((in ? *in : root()).entry().next, first);
    }
    /// An Input with no channel on: a place where a run waits for good,
    /// leaving the screen as it is.
    CInputNode& waitHere(std::u16string name, CContainerNode* in = nullptr) {
        return add<CInputNode>(std::move(name), in);
    }

    CFrameNode& root() { return doc->rootFrame(); }
    std::unique_ptr<CDocContext> doc = CDocContext::createNew();
};

inline RunEvent scanOf(const char* text) {
    return RunEvent::scan(text);
}

/// Runs `node` (already added to `app`): its next link leads to the waiting
/// place "OnNext", its error link (when it has one) to "OnError".
struct OneNode {
    explicit OneNode(TinyApp& app, CNodeBase& node, Terminal terminal = {}) : app(app) {
        auto& onNext = app.waitHere(u"OnNext");
        auto& onError = app.waitHere(u"OnError");
        std::vector<NodeLink*> links = node.links();
        if (node.type() == NodeType::Modify || node.type() == NodeType::Display) {
            TinyApp::link(*links[0], onNext);
        } else {
            TinyApp::link(*links[0], onNext);
            TinyApp::link(*links[1], onError);
        }
        app.start(node);
        engine = std::make_unique<RunEngine>(*app.doc, std::move(terminal));
        engine->runUntilWait();
    }
    /// "OnNext", "OnError", or where else the run stands.
    std::string wentTo() const {
        return engine->currentNode() ? narrowLatin1(engine->currentNode()->name()) : "";
    }
    std::string reg(const char16_t* name) const {
        auto it = engine->terminal().registers.find(name);
        return it == engine->terminal().registers.end() ? "" : it->second;
    }
    RecordList file(const char16_t* name) const {
        auto it = engine->terminal().files.find(name);
        return it == engine->terminal().files.end() ? RecordList{} : it->second;
    }

    TinyApp& app;
    std::unique_ptr<RunEngine> engine;
};

/// One node of type Node, named `name` and set up by `fill`, run in an
/// application of its own (for the cases of a table).
template <class Node>
struct NodeRun {
    NodeRun(std::u16string name, const std::function<void(Node&)>& fill, Terminal terminal = {})
        : node(filled(app.add<Node>(std::move(name)), fill)), run(app, node, std::move(terminal)) {}

    TinyApp app;
    Node& node;
    OneNode run;

  private:
    static Node& filled(Node& node, const std::function<void(Node&)>& fill) {
        fill(node);
        return node;
    }
};

/// A terminal whose registers and files hold the given contents.
inline Terminal terminalWith(std::map<std::u16string, Bytes> registers,
                             std::map<std::u16string, RecordList> files = {}) {
    Terminal t;
    t.registers = std::move(registers);
    t.files = std::move(files);
    return t;
}

/// The visible rows of the engine's screen, as Latin-1 text.
inline std::string screenRow(const RunEngine& engine, int row) {
    return narrowLatin1(engine.terminal().screen.rowText(row, engine.geometry().columns));
}

}  // namespace tarvo::run::testing
