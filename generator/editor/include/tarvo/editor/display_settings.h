// DisplaySettings: what the canvas needs of the display options (grid,
// snapping, node appearance), filled by whoever keeps the configuration, and
// the node display table built from it.
#pragma once

#include <array>
#include <string>

#include "tarvo/model/node_type.h"
#include "tarvo/editor/node_appearance.h"

namespace tarvo::editor {

struct DisplaySettings {
    bool showGrid = true;
    bool snapToGrid = true;
    std::array<NodeAppearance, kAppearanceTypeCount> appearances = defaultNodeAppearances();

    bool operator==(const DisplaySettings&) const = default;
};

/// One row of the node display table.
struct NodeDisplayRow {
    NodeType type = NodeType::Frame;
    int shape = 0;  // 0 Circle .. 6 Parallelogram; anything else draws no outline
    std::u16string label;
    ColorRef border = 0;
    ColorRef fill = 0;
    ColorRef text = 0;
};

/// The row of a node type 0 to 13 (a type outside that range gets a row
/// without outline).
NodeDisplayRow displayRow(const DisplaySettings& settings, NodeType type);

/// The type names the editor shows beside a node name in Exit labels and
/// tooltips: the type names, but "Entry" for the Start node; empty for
/// codes outside 0 to 13.
std::u16string_view shownTypeName(NodeType type);

}  // namespace tarvo::editor
