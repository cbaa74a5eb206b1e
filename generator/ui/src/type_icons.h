// Icons of node types and declarations, drawn in the shapes and colours the
// canvas gives each type, so the explorer, the views and the toolbar match it.
#pragma once

#include <QIcon>

#include "tarvo/model/node_type.h"
#include "tarvo/shell/node_appearance.h"

namespace tarvo::ui {

/// The colour a configuration value stands for (red in the low byte).
QColor toQColor(shell::ColorRef color);
shell::ColorRef fromQColor(const QColor& color);

/// The icon of node type 0..13 drawn with `appearance`.
QIcon nodeTypeIcon(const shell::NodeAppearance& appearance);
/// The icon of a declaration type (File, Register, Field, Template).
QIcon declarationIcon(NodeType type);
/// The icon of the Link command.
QIcon linkIcon();
/// The program's icon.
QIcon programIcon();

}  // namespace tarvo::ui
