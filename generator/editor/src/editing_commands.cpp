// EditingCommands: creation, deletion and the requests that open dialogs or views.
#include "tarvo/editor/editing_commands.h"

#include <algorithm>

#include "tarvo/editor/act_target.h"
#include "tarvo/model/model.h"
#include "tarvo/model/node_key.h"

namespace tarvo::editor {
namespace {

// Pairs a creation command id with the node type it makes. createdType scans the kCreation table
// linearly.
struct CreationCommand {
    int command;
    NodeType type;
};

constexpr CreationCommand kCreation[] = {
    {command::kCreateFrame, NodeType::Frame},
    {command::kCreateSubroutine, NodeType::Subroutine},
    {command::kCreateCall, NodeType::Call},
    {command::kCreateCopy, NodeType::Copy},
    {command::kCreateDisplay, NodeType::Display},
    {command::kCreateInput, NodeType::Input},
    {command::kCreateMath, NodeType::Math},
    {command::kCreateMenu, NodeType::Menu},
    {command::kCreateModify, NodeType::Modify},
    {command::kCreateOutput, NodeType::Output},
    {command::kCreateVerify, NodeType::Verify},
    {command::kCreateFile, NodeType::File},
    {command::kCreateField, NodeType::Field},
    {command::kCreateTemplate, NodeType::Template},
    {command::kCreateRegister, NodeType::Register},
};

// Entry, Exit and Return figures cannot be opened by these commands, nor cut, copied or deleted
// when selected alone, and deleteFigures always skips them.
bool isJoiningType(NodeType type) {
    return type == NodeType::Entry || type == NodeType::Exit || type == NodeType::Return;
}

}  // namespace

EditingCommands::EditingCommands(CanvasView& view, DiagnosticSink& diagnostics, EditorHost& host)
    : view_(&view), lib_(&view.lib()), diagnostics_(&diagnostics), host_(&host) {
    // The lambda captures this, so this object must outlive the view's use of the callback.
    view.commandEnabled = [this](int command) { return isEnabled(command); };
}

bool EditingCommands::createdType(int command, NodeType& type) {
    for (const CreationCommand& c : kCreation) {
        if (c.command == command) {
            type = c.type;
            return true;
        }
    }
    return false;
}

bool EditingCommands::isEnabled(int command) const {
    CContainerNode* function = lib_->currentFunction();
    const auto& selection = lib_->selection();
    const bool one = selection.size() == 1;
    const NodeType single = lib_->singleSelectedType();
    // A multi-selection that contains a joining node still enables cut, copy and delete. Paste
    // asks the clipboardHasNodes callback when it is set, and the edit model otherwise. Commands
    // not listed only need an open function.
    switch (command) {
        case command::kCreateFrame:
        case command::kCreateSubroutine:
            return function && function->type() != NodeType::Subroutine;
        case command::kCut:
        case command::kCopy:
        case command::kDelete:
            return !selection.empty() && !(one && isJoiningType(single));
        case command::kProperties:
            return one && !isJoiningType(single);
        case command::kShowNodes:
            return one && isContainerType(single);
        case command::kPaste:
            return clipboardHasNodes ? clipboardHasNodes() : lib_->edits().clipboardHasNodes();
        case command::kShowCallingFunction:
            return function && function != &lib_->doc().rootFrame();
        default:
            return function != nullptr;
    }
}

bool EditingCommands::isChecked(int command) const {
    return command == command::kCreateLink && view_->state() == InteractionState::LinkPending;
}

bool EditingCommands::execute(int command) {
    if (!isEnabled(command)) return false;
    NodeType type{};
    if (createdType(command, type)) {
        // A creation command for a declaration type goes to the host and makes no node in the
        // current function.
        if (isDeclarationType(type)) {
            host_->createDeclaration(type);
            return true;
        }
        return createNode(type) != nullptr;
    }
    switch (command) {
        case command::kCreateLink:
            view_->startLinkPending();
            return true;
        case command::kCreateLinkHere:
            view_->createLinkFromMenu();
            return true;
        case command::kDelete:
            return deleteSelected();
        case command::kCut:
            return cutSelected();
        case command::kCopy:
            return copySelected();
        case command::kPaste:
            return paste();
        case command::kProperties:
            properties();
            return true;
        case command::kShowNodes:
            showContents();
            return true;
        case command::kShowCallingFunction:
            showCallingFunction();
            return true;
        default:
            return false;
    }
}

// Warns when no function is open. The node is added through appEditor so that the edit's
// diagnostics are shown. Returns null if the edit was not applied or the added node cannot be
// found again.
CNodeBase* EditingCommands::createNode(NodeType type) {
    CContainerNode* function = lib_->currentFunction();
    if (!function) {
        diagnostics_->report(
            plainDiagnostic({}, std::string(kTextNoFramesOpen), Severity::Warning));
        return nullptr;
    }
    if (isContainerType(type) && function->type() == NodeType::Subroutine) return nullptr;
    std::unique_ptr<CNodeBase> made = lib_->edits().newNode(type, view_->newNodePosition(type));
    if (!made) return nullptr;
    const CNodeBase* added = nullptr;
    const EditResult result = lib_->appEditor().addNode(*function, std::move(made), &added);
    showResult(result);
    // Only the added node's name is used. The node is looked up again in the current function, and
    // the figure and explorer work on that result.
    CNodeBase* node = added ? shownNode(type, added->name()) : nullptr;
    if (!result.applied || !node) return nullptr;
    CShapeBase* figure = lib_->drawNodeFigure(*node, type, node->name());
    if (figure) lib_->selectNode(figure->group, true);
    host_->explorerShow(node);
    return node;
}

// Looks the name up among the current function's child frames for a frame, across the whole
// document for a subroutine, and among the function's nodes for any other type.
CNodeBase* EditingCommands::shownNode(NodeType type, std::u16string_view name) const {
    CContainerNode* function = lib_->currentFunction();
    if (!function) return nullptr;
    switch (type) {
        case NodeType::Frame:
            return function->findChildFrame(name);
        case NodeType::Subroutine:
            return lib_->doc().findSubroutine(name);
        default:
            return function->findInNodes(type, name);
    }
}

void EditingCommands::showResult(const EditResult& result) {
    for (const Diagnostic& box : result.diagnostics()) diagnostics_->report(box);
}

bool confirmDeletion(DiagnosticSink& diagnostics, std::u16string_view details) {
    Diagnostic question = diagnostic(msg::kDeleteConfirm, title::kWarning);
    question.details = toUtf8(details);
    // Any answer other than Yes cancels the deletion.
    return diagnostics.ask(question, Buttons::YesNo) == Answer::Yes;
}

bool EditingCommands::linkEditing() const {
    const InteractionState state = view_->state();
    return state == InteractionState::LinkPending || state == InteractionState::LinkDrawing ||
           state == InteractionState::LinkSelected;
}

bool EditingCommands::deleteSelected() {
    if (linkEditing()) return false;  // Delete acts on the link there
    CContainerNode* function = lib_->currentFunction();
    if (!function) return false;
    std::vector<const CNodeBase*> nodes;
    for (Handle group : lib_->selection())
        if (CShapeBase* f = lib_->figureByGroup(group)) nodes.push_back(&f->node());
    // Confirmation is asked only when appEditor returns a non-empty warning for the selected
    // nodes.
    const std::u16string warning = lib_->appEditor().deletionWarning(nodes);
    if (!warning.empty() && !confirmDeletion(*diagnostics_, warning)) return false;
    return deleteFigures(true);
}

// releaseCharacters goes through to deleteNodes: delete passes true and cut passes false. Returns
// true if at least one figure was deleted.
bool EditingCommands::deleteFigures(bool releaseCharacters) {
    const std::vector<Handle> selected = lib_->selection();
    bool deleted = false;
    // The links, the nodes and their cascades go in one undo step.
    EditGroup group(lib_->appEditor());
    for (Handle handle : selected) {
        CShapeBase* f = lib_->figureByGroup(handle);
        if (!f || isJoiningType(f->type())) continue;
        deleteFigure(*f, releaseCharacters);
        deleted = true;
    }
    return deleted;
}

void EditingCommands::deleteFigure(CShapeBase& figure, bool releaseCharacters) {
    CNodeBase& node = figure.node();
    // Views of a container are closed before its node is deleted. The link handles are copied so
    // the loop does not walk the figure's own list while links are deleted.
    if (isContainerType(figure.type())) host_->closeViewsOf(static_cast<CContainerNode&>(node));
    const std::vector<Handle> lines = figure.links;
    for (Handle line : lines)
        if (LinkBase* link = lib_->linkByHandle(line)) lib_->deleteLink(*link);
    lib_->removeFigure(figure);  // before the node goes: the record refers to it
    lib_->appEditor().deleteNodes({&node}, releaseCharacters);
}

bool EditingCommands::copySelected() {
    std::vector<const CNodeBase*> nodes;
    for (Handle group : lib_->selection())
        if (CShapeBase* f = lib_->figureByGroup(group)) nodes.push_back(&f->node());
    // An empty selection returns false and leaves the clipboard as it was.
    if (nodes.empty()) return false;
    lib_->edits().copyToClipboard(nodes);
    return true;
}

bool EditingCommands::cutSelected() {
    // A link being drawn keeps the nodes; a selected link lets go of them.
    const InteractionState state = view_->state();
    if (state == InteractionState::LinkPending || state == InteractionState::LinkDrawing)
        return false;
    view_->leaveLinkSelection();
    CContainerNode* function = lib_->currentFunction();
    // Copying comes first, so if nothing is copied, nothing is deleted.
    if (!function || !copySelected()) return false;
    // Cut keeps the display characters counted: they come back with a paste.
    return deleteFigures(false);
}

bool EditingCommands::paste() {
    CContainerNode* function = lib_->currentFunction();
    if (!function) return false;
    // The selection is cleared so that it ends up holding only the pasted figures.
    lib_->deselectAll();
    const Clipboard& clipboard = lib_->edits().clipboard();
    if (clipboard.empty()) return false;
    std::vector<const CNodeBase*> pasted;
    const EditResult result = lib_->appEditor().paste(clipboard, *function, &pasted);
    showResult(result);
    std::vector<CShapeBase*> drawn;
    for (const CNodeBase* p : pasted) {
        CNodeBase* node = shownNode(p->type(), p->name());
        if (!node) continue;
        if (CShapeBase* figure = lib_->drawNodeFigure(*node, node->type(), node->name())) {
            lib_->selectNode(figure->group, false);
            drawn.push_back(figure);
        }
    }
    // Links are drawn only after every pasted figure exists, so a link between two pasted nodes
    // finds both ends. Returns true if any figure was drawn.
    for (CShapeBase* figure : drawn) lib_->drawLinksFrom(*figure);
    return !drawn.empty();
}

void EditingCommands::actOnFirstSelected(ActMode mode) {
    // Acts only on the first selected figure, and warns if its group has no figure.
    if (lib_->selection().empty()) return;
    const Handle first = lib_->selection().front();
    CShapeBase* figure = lib_->figureByGroup(first);
    if (!figure) {
        diagnostics_->report(plainDiagnostic({}, std::string(kTextNotFound), Severity::Warning));
        return;
    }
    if (mode == ActMode::Open) lib_->selectNode(first, true);
    const ActTarget target = actTarget(*lib_, *figure, mode);
    host_->actOn(target.object, target.mode);
}

void EditingCommands::properties() {
    actOnFirstSelected(ActMode::Open);
}

void EditingCommands::showContents() {
    actOnFirstSelected(ActMode::Show);
}

void EditingCommands::showCallingFunction() {
    CContainerNode* function = lib_->currentFunction();
    if (!function) return;
    // A subroutine's caller is the frame that owns it, and a frame's caller is its parent frame.
    // Nothing happens when there is none.
    CFrameNode* above = function->type() == NodeType::Subroutine
                            ? static_cast<CSubroutineNode*>(function)->owningFrame
                            : static_cast<CFrameNode*>(function)->parentFrame;
    if (above) host_->actOn(above, ActMode::Show);
}

}  // namespace tarvo::editor
