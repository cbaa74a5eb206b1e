// The one way in for windows: open the property dialog of a node, container
// or declaration of an application.
#pragma once

#include <memory>
#include <string>

#include "dialog_environment.h"
#include "tarvo/model/node_type.h"

class QWidget;

namespace tarvo {
class CContainerNode;
class CNodeBase;
}  // namespace tarvo

namespace tarvo::ui {

class PropertyDialog;

/// The dialog of `node`, which `container` holds (for a child frame its
/// parent frame; for the root frame, a subroutine, or an Entry or Return node
/// the container itself). None for a node type without a dialog (Return).
std::unique_ptr<PropertyDialog> makeNodeDialog(DialogEnvironment& env,
                                               const CContainerNode& container,
                                               const CNodeBase& node, QWidget* parent = nullptr);
/// The dialog of an existing declaration ("Edit ..." or "... [Default]").
std::unique_ptr<PropertyDialog> makeDeclarationDialog(DialogEnvironment& env, const CNodeBase& decl,
                                                      QWidget* parent = nullptr);
/// Runs the dialog of `node` modally; answers whether OK changed the
/// application (false for Cancel and for nodes without a dialog).
bool showNodeProperties(DialogEnvironment& env, const CContainerNode& container,
                        const CNodeBase& node, QWidget* parent = nullptr);
/// Runs the dialog of a declaration; answers whether OK changed anything.
bool showDeclarationProperties(DialogEnvironment& env, const CNodeBase& decl,
                               QWidget* parent = nullptr);
}  // namespace tarvo::ui
