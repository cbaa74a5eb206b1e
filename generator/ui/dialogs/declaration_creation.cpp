// The "Create ..." dialogs of new declarations.
#include "declaration_creation.h"

#include "declaration_dialogs.h"

namespace tarvo::ui {

std::unique_ptr<PropertyDialog> makeCreateDeclarationDialog(DialogEnvironment& env, NodeType type,
                                                            QWidget* parent) {
    // File and Register share one simple dialog; a null declaration puts each dialog into
    // creation. Any other type has no dialog.
    switch (type) {
        case NodeType::File:
        case NodeType::Register:
            return std::make_unique<SimpleDeclarationDialog>(env, type, nullptr, parent);
        case NodeType::Field:
            return std::make_unique<FieldDialog>(env, nullptr, parent);
        case NodeType::Template:
            return std::make_unique<TemplateDialog>(env, nullptr, parent);
        default:
            return nullptr;
    }
}

std::u16string createDeclaration(DialogEnvironment& env, NodeType type, QWidget* parent) {
    auto dialog = makeCreateDeclarationDialog(env, type, parent);
    // Empty when the type has no dialog or the user doesn't accept; otherwise the name the dialog
    // recorded on its successful commit.
    if (!dialog || dialog->exec() != QDialog::Accepted) return {};
    return dialog->resultName();
}

}  // namespace tarvo::ui
