// Model texts: deletion cascades, reference listings and declaration dialogs.
#include "tarvo/model/model_texts.h"

#include <algorithm>

#include "tarvo/model/call_node.h"
#include "tarvo/model/copy_node.h"
#include "tarvo/model/input_node.h"
#include "tarvo/model/math_node.h"
#include "tarvo/model/modify_node.h"
#include "tarvo/model/output_node.h"
#include "tarvo/model/verify_node.h"

namespace tarvo {
namespace {

std::u16string quoted(const std::u16string& text) {
    return u"\"" + text + u"\"";
}

void containerCascade(const CDocContext& doc, const CContainerNode& c, std::u16string& out) {
    const bool isFrame = c.type() == NodeType::Frame;
    if (!c.nodes().empty()) {
        out += u"The following ";
        out += isFrame ? u"frame" : u"subroutine";
        out += u" contains nodes that will also be deleted:\n" + quoted(fullName(c)) + u"\n\n";
    }
    if (!isFrame) {
        const std::vector<const CCallNode*> callers = doc.callersOf(c.name());
        if (!callers.empty()) {
            out += u"Subroutine \"" + fullName(c) +
                   u"\"\nis refered to by the following Call Nodes:\n";
            for (const CCallNode* call : callers) out += quoted(fullName(*call)) + u"\n";
        }
        return;
    }
    const auto& frame = static_cast<const CFrameNode&>(c);
    std::vector<const CSubroutineNode*> owned;
    for (const std::u16string& name : frame.ownedSubroutines) {
        if (const CSubroutineNode* sub = doc.findSubroutine(name)) owned.push_back(sub);
    }
    if (!owned.empty()) {
        out += u"The following frame contains subroutines that will also be deleted:\n" +
               quoted(fullName(frame)) + u"\n\n";
        for (const CSubroutineNode* sub : owned) containerCascade(doc, *sub, out);
    }
    for (const auto& [key, child] : frame.childFrames()) containerCascade(doc, *child, out);
}

/// Whether the operand names declaration (type, name).
template <class Operand>
bool operandNames(const Operand& op, NodeType type, const std::u16string& name) {
    std::vector<DeclarationUse> uses;
    collectUses(op, uses);
    return std::find(uses.begin(), uses.end(), DeclarationUse{type, name}) != uses.end();
}

bool registerNamed(const std::u16string& held, NodeType type, const std::u16string& name) {
    return type == NodeType::Register && !held.empty() && held == name;
}

/// The roles in which `node` uses (type, name), in the listing's order.
std::vector<std::u16string_view> rolesOf(const CNodeBase& node, NodeType type,
                                         const std::u16string& name) {
    std::vector<std::u16string_view> roles;
    auto role = [&](bool used, std::u16string_view text) {
        if (used) roles.push_back(text);
    };
    switch (node.type()) {
        case NodeType::Copy: {
            const auto& n = static_cast<const CCopyNode&>(node);
            role(operandNames(n.source, type, name), u" Source\n");
            role(operandNames(n.destination, type, name), u" Destination\n");
            break;
        }
        case NodeType::Input: {
            const auto& n = static_cast<const CInputNode&>(node);
            role(operandNames(n.destination, type, name), u" Destination\n");
            role(n.sizeToRegister && operandNames(n.sizeRegister, type, name), u" Register\n");
            break;
        }
        case NodeType::Math: {
            const auto& n = static_cast<const CMathNode&>(node);
            role(operandNames(n.operand1, type, name), u" Operand 1\n");
            role(operandNames(n.operand2, type, name), u" Operand 2\n");
            role(operandNames(n.result, type, name), u" Result\n");
            break;
        }
        case NodeType::Modify: {
            const auto& n = static_cast<const CModifyNode&>(node);
            role(operandNames(n.data, type, name), u" Source\n");
            role(operandNames(n.destination, type, name), u" Destination\n");
            break;
        }
        case NodeType::Output: {
            const auto& n = static_cast<const COutputNode&>(node);
            role(operandNames(n.source, type, name), u" Source\n");
            break;
        }
        case NodeType::Verify: {
            const auto& n = static_cast<const CVerifyNode&>(node);
            const bool range = n.comparison == ComparisonKind::Range;
            role(operandNames(n.source, type, name), u" Source\n");
            role(n.storeIndex && registerNamed(n.indexRegister, type, name), u" Index Register\n");
            role(range && n.high.fromRegister && registerNamed(n.high.registerName, type, name),
                 u" High Register Range\n");
            role(range && n.low.fromRegister && registerNamed(n.low.registerName, type, name),
                 u" Low Register Range\n");
            break;
        }
        default:
            break;
    }
    return roles;
}

std::u16string_view kindName(NodeType type) {
    switch (type) {
        case NodeType::File:
            return u"File";
        case NodeType::Register:
            return u"Register";
        case NodeType::Field:
            return u"Field";
        default:
            return u"Template";
    }
}

/// Font size of the prompt languages, in points.
int promptFontSize(std::u16string_view code) {
    if (code == u"Wst8") return 8;
    if (code == u"Wst12") return 12;
    if (code == u"Chs" || code == u"Cht") return 16;
    return 0;
}

}  // namespace

std::u16string cascadeText(const CDocContext& doc, const CContainerNode& container) {
    std::u16string out;
    containerCascade(doc, container, out);
    return out;
}

std::u16string referenceListing(const CDocContext& doc, const CNodeBase& declaration) {
    const NodeType type = declaration.type();
    const std::u16string& name = declaration.name();
    std::u16string lines;
    doc.forEachContainer([&](const CContainerNode& c) {
        for (const auto& [key, node] : c.nodes()) {
            for (std::u16string_view role : rolesOf(*node, type, name))
                lines += quoted(fullName(*node)) + std::u16string(role);
        }
    });
    if (lines.empty()) return {};
    return quoted(name) + u" is referenced from the following node(s):\n" + lines + u"\n";
}

std::u16string declarationDialogTitle(NodeType type, const CNodeBase* existing) {
    const std::u16string kind(kindName(type));
    if (!existing) return u"Create " + kind;
    if (existing->isMarkedDefault()) return kind + u" [Default]";
    return u"Edit " + kind;
}

std::vector<std::u16string> declarationChoices(const CDocContext& doc, NodeType type) {
    const std::u16string none(noDeclarationText(type));
    std::vector<std::u16string> choices{none};
    auto add = [&](const auto& map) {
        for (const auto& [name, decl] : map) {
            // The default register "[ No Register ]" is the "none" entry itself.
            if (name != none) choices.push_back(name);
        }
    };
    switch (type) {
        case NodeType::File:
            add(doc.files());
            break;
        case NodeType::Register:
            add(doc.registers());
            break;
        case NodeType::Field:
            add(doc.fields());
            break;
        case NodeType::Template:
            add(doc.templates());
            break;
        default:
            return {};
    }
    return choices;
}

int promptSizeQuestion(std::u16string_view oldCode, std::u16string_view newCode) {
    return promptFontSize(newCode) > promptFontSize(oldCode) ? msg::kPromptSizeChange : 0;
}

}  // namespace tarvo
