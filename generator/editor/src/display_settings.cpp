// DisplaySettings and the node display table.
#include "tarvo/editor/display_settings.h"

namespace tarvo::editor {

// Looks up the appearance slot by the type's numeric code. A code outside the appearance table
// gives a row with shape -1 and every field except type left at its default.
NodeDisplayRow displayRow(const DisplaySettings& settings, NodeType type) {
    NodeDisplayRow row;
    row.type = type;
    const int code = static_cast<int>(type);
    if (code < 0 || code >= kAppearanceTypeCount) {
        row.shape = -1;
        return row;
    }
    const NodeAppearance& a = settings.appearances[static_cast<std::size_t>(code)];
    row.shape = static_cast<int>(a.shape);
    row.label = typeName(type);
    row.border = a.border;
    row.fill = a.fill;
    row.text = a.text;
    return row;
}

// Same as typeName, except that Entry is shown as "Entry" and codes outside the range up to Return
// give an empty view.
std::u16string_view shownTypeName(NodeType type) {
    const int code = static_cast<int>(type);
    if (code < 0 || code > static_cast<int>(NodeType::Return)) return {};
    if (type == NodeType::Entry) return u"Entry";
    return typeName(type);
}

}  // namespace tarvo::editor
