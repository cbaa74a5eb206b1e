// ModelSummary: what of an application the script carries, one line per
// object (names, owners, links with their bend points, display rows as the
// screen shows them, declarations), so that an application and the same one
// read back can be compared line by line.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tarvo/model/model.h"

namespace tarvo::script::testing {

inline std::string linkText(const NodeLink& link) {
    if (link.isEmpty()) return "-";
    std::string out = toUtf8(typeName(link.targetType)) + " " + toUtf8(link.targetName);
    for (const PointD& p : link.bendPoints)
        out += " (" + std::to_string(static_cast<long>(p.x + 0.5)) + "," +
               std::to_string(static_cast<long>(p.y + 0.5)) + ")";
    return out;
}

inline std::string nodeLine(const CNodeBase& node, const ScreenGeometry& screen) {
    std::string out = "  " + toUtf8(typeName(node.type())) + " " + toUtf8(node.name()) + ":";
    const std::vector<const NodeLink*> links = node.links();
    for (std::size_t i = 0; i < links.size(); ++i) {
        // A channel that is off takes no input: the script carries neither it
        // nor its link, and reading points it back at the Input.
        const bool off = node.type() == NodeType::Input && i < kInputChannelCount &&
                         !static_cast<const CInputNode&>(node).channels[i].on;
        out += " [" + (off ? std::string("off") : linkText(*links[i])) + "]";
    }
    const DisplayText* text = nullptr;
    if (node.type() == NodeType::Display) text = &static_cast<const CDisplayNode&>(node).text;
    if (node.type() == NodeType::Menu) text = &static_cast<const CMenuNode&>(node).text;
    if (text) {
        // The rows the screen shows; a row of spaces is shown as an empty one.
        for (int r = 0; r < screen.rows; ++r) {
            const std::u16string& row = text->rows[static_cast<std::size_t>(r)];
            out += " |" + (row.find_first_not_of(u' ') == std::u16string::npos ? "" : toUtf8(row));
        }
    }
    return out;
}

inline void containerLines(const CContainerNode& c, const ScreenGeometry& screen,
                           std::vector<std::string>& out) {
    std::string head = toUtf8(typeName(c.type())) + " " + toUtf8(fullName(c)) + " start [" +
                       linkText(c.entry().next) + "]";
    if (c.type() == NodeType::Subroutine) {
        const CFrameNode* owner = static_cast<const CSubroutineNode&>(c).owningFrame;
        head += " owned by " + (owner ? toUtf8(fullName(*owner)) : std::string("(none)"));
        out.push_back(head);
    } else {
        const auto& frame = static_cast<const CFrameNode&>(c);
        head += " subs";
        for (const auto& sub : frame.ownedSubroutines) head += " " + toUtf8(sub);
        out.push_back(head);
        // By exit name: the records' keys carry their target's type, which a
        // link that was emptied keeps in the model and loses in the script.
        std::vector<std::string> records;
        for (const auto& [key, record] : frame.exitRecords)
            records.push_back("  exit record " + toUtf8(record.exitName) + " [" +
                              linkText(record.link) + "]");
        std::sort(records.begin(), records.end());
        out.insert(out.end(), records.begin(), records.end());
    }
    for (const auto& [key, node] : c.nodes()) out.push_back(nodeLine(*node, screen));
}

/// The summary of `doc`, in the model's own order.
inline std::vector<std::string> summary(const CDocContext& doc) {
    std::vector<std::string> out;
    const ScreenGeometry screen = screenGeometry(doc.settings.promptLanguage, doc.settings.model);
    doc.forEachContainer([&](const CContainerNode& c) { containerLines(c, screen, out); });
    for (const auto& [name, reg] : doc.registers()) out.push_back("REG " + toUtf8(name));
    for (const auto& [name, file] : doc.files()) out.push_back("FILE " + toUtf8(name));
    for (const auto& [name, field] : doc.fields())
        out.push_back("FIELD " + toUtf8(name) + " " +
                      (field->kind == FieldKind::Fixed
                           ? std::to_string(field->length)
                           : "0." + std::to_string(static_cast<int>(field->delimiter))));
    for (const auto& [name, tmpl] : doc.templates()) {
        std::string line = "TEMPLATE " + toUtf8(name);
        for (const auto& field : tmpl->fields) line += " " + toUtf8(field);
        out.push_back(line);
    }
    return out;
}

/// The lines of `a` that `b` lacks, each marked "-", and those of `b` that
/// `a` lacks, marked "+"; empty when the two are the same.
inline std::string summaryDifference(const std::vector<std::string>& a,
                                     const std::vector<std::string>& b) {
    if (a == b) return {};
    std::string out;
    for (const auto& line : a)
        if (std::find(b.begin(), b.end(), line) == b.end()) out += "- " + line + "\n";
    for (const auto& line : b)
        if (std::find(a.begin(), a.end(), line) == a.end()) out += "+ " + line + "\n";
    if (!out.empty()) return out;
    // The same lines in another order: the first place they part.
    std::size_t i = 0;
    while (a[i] == b[i]) ++i;
    return "at line " + std::to_string(i) + ": - " + a[i] + "\n+ " + b[i] + "\n";
}

}  // namespace tarvo::script::testing
