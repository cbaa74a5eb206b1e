// The way to a new declaration: the "Create ..." dialog of a File, Register,
// Field or Template, from a window's command or from a dialog's "New..." button.
#pragma once

#include <memory>
#include <string>

#include "dialog_environment.h"
#include "tarvo/model/node_type.h"

class QWidget;

namespace tarvo::ui {

class PropertyDialog;

/// The "Create ..." dialog of a new declaration of `type` (File, Register,
/// Field or Template).
std::unique_ptr<PropertyDialog> makeCreateDeclarationDialog(DialogEnvironment& env, NodeType type,
                                                            QWidget* parent = nullptr);

/// Runs the "Create ..." dialog; answers the new declaration's name, or
/// empty when cancelled.
std::u16string createDeclaration(DialogEnvironment& env, NodeType type, QWidget* parent = nullptr);

}  // namespace tarvo::ui
