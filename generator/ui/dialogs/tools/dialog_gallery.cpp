// dialog_gallery: opens one property dialog on a small sample application, so
// the dialogs can be looked at and screenshot without the main window.
//   dialog_gallery NAME[:TAB]     e.g. dialog_gallery input:2
//   dialog_gallery --list
#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "tarvo/common/diagnostic.h"
#include "declaration_creation.h"
#include "declaration_dialogs.h"
#include "output_dialog.h"
#include "properties.h"
#include "property_dialog.h"
#include "tarvo/common/generator_strings.h"
#include "tarvo/model/app_editor.h"
#include "tarvo/model/model.h"

namespace {

using namespace tarvo;
using namespace tarvo::ui;

/// Shows messages in a box, as the generator does.
class BoxShower : public DiagnosticSink {
  public:
    // Each diagnostic becomes a warning box over the active window, using the diagnostic's title
    // and text.
    void report(const Diagnostic& diagnostic) override {
        QMessageBox::warning(QApplication::activeWindow(),
                             QString::fromStdString(diagnosticTitle(diagnostic)),
                             QString::fromStdString(diagnosticText(diagnostic)));
    }
    // The question is shown as a warning, and the answer is always Yes whatever buttons are
    // offered, so a dialog that asks carries on as if confirmed.
    Answer ask(const Diagnostic& diagnostic, Buttons) override {
        report(diagnostic);
        return Answer::Yes;
    }
};

// Creates a node of the given type at (100, 100), adds it to where, and casts the base pointer
// returned by addNode back to Node.
template <class Node>
Node* add(CDocContext& doc, CContainerNode& where, std::u16string name) {
    auto node = std::make_unique<Node>(std::move(name));
    node->position = {100, 100};
    return static_cast<Node*>(doc.addNode(where, std::move(node), false));
}

// Builds the sample application "Orders" with a file, a register, a child frame "Delivery", a
// subroutine, and one node for each node dialog in the list. chinese picks the Chs prompt language
// and Chinese display rows.
std::unique_ptr<CDocContext> sampleApplication(bool chinese) {
    AppSettings settings;
    settings.promptLanguage = chinese ? u"Chs" : u"Wst8";
    auto doc = CDocContext::createNew(settings);
    doc->rootFrame().setName(u"Orders");
    doc->rootFrame().syncEmbeddedNames();
    doc->addFile(std::make_unique<CFileDecl>(u"Stock"));
    doc->addRegister(std::make_unique<CRegisterDecl>(u"Quantity"));
    CFrameNode& root = doc->rootFrame();
    doc->addNode(root, std::make_unique<CFrameNode>(u"Delivery"), false);
    doc->addSubroutine(root, std::make_unique<CSubroutineNode>(u"CheckCode"));
    auto* welcome = add<CDisplayNode>(*doc, root, u"Welcome");
    welcome->setDescription(u"The first screen\r\nof the application");
    welcome->text.setRow(0, chinese ? u"\u6B22\u8FCE" : u"Welcome to", &doc->charset());
    welcome->text.setRow(1, chinese ? u"\u8BA2\u5355" : u"Orders", &doc->charset());
    auto* menu = add<CMenuNode>(*doc, root, u"MainMenu");
    menu->refreshKeyTable();
    // The menu's first key is linked by name to "ScanItem" before that node is added, and the
    // enabled flags are updated after the link is set.
    menu->keys[0].link.setTarget(NodeType::Input, u"ScanItem");
    menu->updateEnabledFlags();
    menu->text.setRow(0, u"1 Scan item", nullptr);
    auto* input = add<CInputNode>(*doc, root, u"ScanItem");
    input->refreshKeyTable();
    input->channel(InputChannel::Scanner).on = true;
    auto* output = add<COutputNode>(*doc, root, u"ShowTotal");
    output->operations = {{OutputOperationCode::EraseScreen, u"", 0, 0},
                          {OutputOperationCode::MoveInDisplay, u"", 2, 0},
                          {OutputOperationCode::DisplayText, u"Total:", 0, 0}};
    // The literal is built from the three operations so the Output dialog opens with a matching
    // display string.
    output->source.literal = output->buildLiteral();
    add<CCopyNode>(*doc, root, u"StoreItem");
    add<CMathNode>(*doc, root, u"AddUp");
    add<CModifyNode>(*doc, root, u"Upper");
    add<CVerifyNode>(*doc, root, u"ValidCode");
    add<CCallNode>(*doc, root, u"RunCheck")
        ->subroutine.setTarget(NodeType::Subroutine, u"CheckCode");
    // The Exit node goes inside "Delivery", not the root, which is where the "exit" entry looks
    // for it.
    add<CExitNode>(*doc, *root.findChildFrame(u"Delivery"), u"Done");
    return doc;
}

}  // namespace

// The first argument is NAME[:TAB]; with no argument the program lists the names.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString arg = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("--list");
    // "input:2" gives the name "input" and tab 2. Without a colon, the second section is empty and
    // toInt gives 0, the first tab.
    const QString name = arg.section(u':', 0, 0);
    const int tab = arg.section(u':', 1, 1).toInt();
    // Only names ending in "-chs" build the Chinese sample; in the map that is "display-chs".
    const bool chinese = name.endsWith(QStringLiteral("-chs"));
    auto doc = sampleApplication(chinese);
    BoxShower shower;
    AppEditor editor(*doc);
    // The font lookup returns the same family for every language code.
    DialogEnvironment env{*doc, editor, shower,
                          [](std::u16string_view) { return QStringLiteral("WenQuanYi Zen Hei"); }};
    CFrameNode& root = doc->rootFrame();
    // node and decl look up by type and name and return a reference to what is found.
    auto node = [&](NodeType type, const char16_t* n) -> CNodeBase& {
        return *doc->findNode(root, n, type);
    };
    auto decl = [&](NodeType type, const char16_t* n) -> CNodeBase& {
        return *doc->findDeclaration(type, n);
    };
    // Each entry builds its dialog only when called, so only the chosen dialog is created.
    std::map<QString, std::function<std::unique_ptr<QDialog>()>> dialogs = {
        {"field", [&] { return makeDeclarationDialog(env, decl(NodeType::Field, u"Separator")); }},
        {"field-new", [&] { return makeCreateDeclarationDialog(env, NodeType::Field); }},
        {"file", [&] { return makeDeclarationDialog(env, decl(NodeType::File, u"Stock")); }},
        {"file-default",
         [&] { return makeDeclarationDialog(env, decl(NodeType::File, u"Default File")); }},
        {"register", [&] { return makeCreateDeclarationDialog(env, NodeType::Register); }},
        {"register-default",
         [&] { return makeDeclarationDialog(env, decl(NodeType::Register, u"System Date")); }},
        {"template", [&] { return makeCreateDeclarationDialog(env, NodeType::Template); }},
        {"template-default",
         [&] {
             return makeDeclarationDialog(env, decl(NodeType::Template, u"System Date Template"));
         }},
        {"display", [&] { return makeNodeDialog(env, root, node(NodeType::Display, u"Welcome")); }},
        {"display-chs",
         [&] { return makeNodeDialog(env, root, node(NodeType::Display, u"Welcome")); }},
        {"menu", [&] { return makeNodeDialog(env, root, node(NodeType::Menu, u"MainMenu")); }},
        {"start", [&] { return makeNodeDialog(env, root, root.entry()); }},
        {"frame", [&] { return makeNodeDialog(env, root, *root.findChildFrame(u"Delivery")); }},
        {"subroutine",
         [&] {
             // A subroutine is passed as both its own container and the node.
             auto* sub = doc->findSubroutine(u"CheckCode");
             return makeNodeDialog(env, *sub, *sub);
         }},
        {"exit",
         [&] {
             CFrameNode& delivery = *root.findChildFrame(u"Delivery");
             return makeNodeDialog(env, delivery, *delivery.findInNodes(NodeType::Exit, u"Done"));
         }},
        {"call", [&] { return makeNodeDialog(env, root, node(NodeType::Call, u"RunCheck")); }},
        {"input", [&] { return makeNodeDialog(env, root, node(NodeType::Input, u"ScanItem")); }},
        {"output", [&] { return makeNodeDialog(env, root, node(NodeType::Output, u"ShowTotal")); }},
        {"output-operation",
         [&] {
             // Opens the operation dialog as an edit of the second operation (the move to row 2),
             // with the full list as the other operations.
             auto& out = static_cast<COutputNode&>(node(NodeType::Output, u"ShowTotal"));
             return std::make_unique<OutputOperationDialog>(env, out.operations,
                                                            &out.operations[1]);
         }},
        {"copy", [&] { return makeNodeDialog(env, root, node(NodeType::Copy, u"StoreItem")); }},
        {"math", [&] { return makeNodeDialog(env, root, node(NodeType::Math, u"AddUp")); }},
        {"modify", [&] { return makeNodeDialog(env, root, node(NodeType::Modify, u"Upper")); }},
        {"verify", [&] { return makeNodeDialog(env, root, node(NodeType::Verify, u"ValidCode")); }},
    };
    // For an unknown name, every key is printed; the exit status is 0 for --list and 2 for
    // anything else.
    const auto found = dialogs.find(name);
    if (found == dialogs.end()) {
        for (const auto& [key, make] : dialogs) std::printf("%s\n", qPrintable(key));
        return name == QStringLiteral("--list") ? 0 : 2;
    }
    std::unique_ptr<QDialog> dialog = found->second();
    // A tab is selected only when the dialog has a tab widget; findChild takes the first one
    // found.
    if (auto* tabs = dialog->findChild<QTabWidget*>()) tabs->setCurrentIndex(tab);
    // The dialog runs modally, and the exit status is 0 whatever the result.
    dialog->exec();
    return 0;
}
