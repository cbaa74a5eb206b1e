// Which dialog belongs to which node type.
#include "properties.h"

#include "container_dialogs.h"
#include "data_dialogs.h"
#include "declaration_dialogs.h"
#include "display_dialog.h"
#include "input_dialog.h"
#include "output_dialog.h"
#include "tarvo/model/model.h"

namespace tarvo::ui {

std::unique_ptr<PropertyDialog> makeNodeDialog(DialogEnvironment& env,
                                               const CContainerNode& container,
                                               const CNodeBase& node, QWidget* parent) {
    switch (node.type()) {
        case NodeType::Frame:
        case NodeType::Subroutine:
            return std::make_unique<ContainerDialog>(
                env, container, static_cast<const CContainerNode&>(node), parent);
        case NodeType::Call:
            return std::make_unique<CallDialog>(env, container, static_cast<const CCallNode&>(node),
                                                parent);
        case NodeType::Copy:
            return std::make_unique<CopyDialog>(env, container, static_cast<const CCopyNode&>(node),
                                                parent);
        case NodeType::Display:
            return std::make_unique<DisplayDialog>(env, container,
                                                   static_cast<const CDisplayNode&>(node), parent);
        case NodeType::Input:
            return std::make_unique<InputDialog>(env, container,
                                                 static_cast<const CInputNode&>(node), parent);
        case NodeType::Math:
            return std::make_unique<MathDialog>(env, container, static_cast<const CMathNode&>(node),
                                                parent);
        case NodeType::Menu:
            return std::make_unique<MenuDialog>(env, container, static_cast<const CMenuNode&>(node),
                                                parent);
        case NodeType::Modify:
            return std::make_unique<ModifyDialog>(env, container,
                                                  static_cast<const CModifyNode&>(node), parent);
        case NodeType::Output:
            return std::make_unique<OutputDialog>(env, container,
                                                  static_cast<const COutputNode&>(node), parent);
        case NodeType::Verify:
            return std::make_unique<VerifyDialog>(env, container,
                                                  static_cast<const CVerifyNode&>(node), parent);
        case NodeType::Entry:
            return std::make_unique<StartDialog>(env, container, parent);
        case NodeType::Exit:
            return std::make_unique<ExitDialog>(env, container, static_cast<const CExitNode&>(node),
                                                parent);
        default:
            return nullptr;  // Return, and declarations (makeDeclarationDialog)
    }
}

std::unique_ptr<PropertyDialog> makeDeclarationDialog(DialogEnvironment& env, const CNodeBase& decl,
                                                      QWidget* parent) {
    switch (decl.type()) {
        case NodeType::File:
        case NodeType::Register:
            return std::make_unique<SimpleDeclarationDialog>(env, decl.type(), &decl, parent);
        case NodeType::Field:
            return std::make_unique<FieldDialog>(env, static_cast<const CFieldDecl*>(&decl),
                                                 parent);
        case NodeType::Template:
            return std::make_unique<TemplateDialog>(env, static_cast<const CTemplateDecl*>(&decl),
                                                    parent);
        default:
            return nullptr;
    }
}

bool showNodeProperties(DialogEnvironment& env, const CContainerNode& container,
                        const CNodeBase& node, QWidget* parent) {
    auto dialog = makeNodeDialog(env, container, node, parent);
    if (!dialog) return false;
    dialog->exec();
    return dialog->changed();
}

bool showDeclarationProperties(DialogEnvironment& env, const CNodeBase& decl, QWidget* parent) {
    auto dialog = makeDeclarationDialog(env, decl, parent);
    if (!dialog) return false;
    dialog->exec();
    return dialog->changed();
}

}  // namespace tarvo::ui
