// EditingCommands: creation, deletion and the requests that open dialogs or views.
#include "tarvo/editor/editing_commands.h"

#include <algorithm>

#include "tarvo/editor/act_target.h"
#include "tarvo/model/model.h"

namespace tarvo::editor {
namespace {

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

bool isJoiningType(NodeType type) {
    return type == NodeType::Entry || type == NodeType::Exit || type == NodeType::Return;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    for (char16_t ch : text) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (ch >> 12));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

}  // namespace

EditingCommands::EditingCommands(CanvasView& view, EditorPrompter& prompter, MainWindow& main)
    : view_(&view), lib_(&view.lib()), prompter_(&prompter), main_(&main) {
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
        case command::kShowContents:
            return one && isContainerType(single);
        case command::kPaste:
            return clipboardHasNodes && clipboardHasNodes();
        case command::kShowCallingFunction:
            return function && function != &lib_->doc().rootFrame();
        default:
            return function != nullptr;
    }
}

bool EditingCommands::isChecked(int command) const {
    return command == command::kLink && view_->state() == InteractionState::LinkPending;
}

bool EditingCommands::execute(int command) {
    if (!isEnabled(command)) return false;
    NodeType type{};
    if (createdType(command, type)) {
        if (isDeclarationType(type)) {
            main_->createDeclaration(type);
            return true;
        }
        return createNode(type) != nullptr;
    }
    switch (command) {
        case command::kLink:
            view_->startLinkPending();
            return true;
        case command::kCreateLinkHere:
            view_->createLinkFromMenu();
            return true;
        case command::kDelete:
            return deleteSelected();
        case command::kProperties:
            properties();
            return true;
        case command::kShowContents:
            showContents();
            return true;
        case command::kShowCallingFunction:
            showCallingFunction();
            return true;
        default:
            return false;
    }
}

CNodeBase* EditingCommands::createNode(NodeType type) {
    CContainerNode* function = lib_->currentFunction();
    if (!function) {
        prompter_->showText(kTextNoFramesOpen, {});
        return nullptr;
    }
    if (isContainerType(type) && function->type() == NodeType::Subroutine) return nullptr;
    const PointD position = view_->newNodePosition();
    CNodeBase* node = lib_->edits().createNode(*function, type, position);
    if (!node) return nullptr;
    CShapeBase* figure = lib_->drawNodeFigure(*node, type, node->name());
    if (figure) lib_->selectNode(figure->group, true);
    main_->setModified();
    main_->refreshExplorer(function);
    main_->explorerShow(node);
    return node;
}

bool EditingCommands::deleteSelected() {
    const InteractionState state = view_->state();
    if (state == InteractionState::LinkPending || state == InteractionState::LinkDrawing ||
        state == InteractionState::LinkSelected)
        return false;  // Delete acts on the link there
    CContainerNode* function = lib_->currentFunction();
    if (!function) return false;
    const std::vector<Handle> selected = lib_->selection();
    std::u16string warning;
    for (Handle group : selected) {
        CShapeBase* f = lib_->figureByGroup(group);
        if (f && isContainerType(f->type())) warning += lib_->edits().cascadeText(f->node());
    }
    if (!warning.empty() &&
        !prompter_->askYesNoWithDetails(kMsgDeleteNodes, kTitleWarning, toUtf8(warning)))
        return false;
    bool deleted = false;
    for (Handle group : selected) {
        CShapeBase* f = lib_->figureByGroup(group);
        if (!f || isJoiningType(f->type())) continue;
        deleteFigure(*f, true);
        deleted = true;
    }
    main_->refreshExplorer(function);
    if (deleted) {
        main_->setModified();
        main_->nodesDeleted();
    }
    return deleted;
}

void EditingCommands::deleteFigure(CShapeBase& figure, bool releaseCharacters) {
    CNodeBase& node = figure.node();
    if (isContainerType(figure.type())) main_->closeViewsOf(static_cast<CContainerNode&>(node));
    const std::vector<Handle> lines = figure.links;
    for (Handle line : lines)
        if (LinkBase* link = lib_->linkByHandle(line)) lib_->deleteLink(*link);
    if (releaseCharacters) lib_->edits().releaseDisplayCharacters(node);
    lib_->removeFigure(figure);  // before the node goes: the record refers to it
    lib_->edits().removeNode(*lib_->currentFunction(), node);
}

void EditingCommands::actOnFirstSelected(ActMode mode) {
    if (lib_->selection().empty()) return;
    const Handle first = lib_->selection().front();
    CShapeBase* figure = lib_->figureByGroup(first);
    if (!figure) {
        prompter_->showText(kTextNotFound, {});
        return;
    }
    if (mode == ActMode::Open) lib_->selectNode(first, true);
    const ActTarget target = actTarget(*lib_, *figure, mode);
    main_->actOn(target.object, target.mode);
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
    CFrameNode* above = function->type() == NodeType::Subroutine
                            ? static_cast<CSubroutineNode*>(function)->owningFrame
                            : static_cast<CFrameNode*>(function)->parentFrame;
    if (above) main_->actOn(above, ActMode::Show);
}

}  // namespace tarvo::editor
