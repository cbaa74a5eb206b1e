// Model texts: deletion cascades, reference listings and declaration dialogs.
#include "tarvo/model/model_texts.h"

#include <algorithm>

#include "tarvo/model/call_node.h"

namespace tarvo {
namespace {

std::u16string quoted(const std::u16string& text) {
    return u"\"" + text + u"\"";
}

// Appends the deletion warning for c to out. A subroutine adds its nodes notice and the Call nodes
// that call it, and nothing more. A frame adds its nodes notice, the subroutines it owns (each
// followed by its own cascade), and then each child frame, depth first.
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
    // The subroutines that deleting the frame takes: those it owns, listed or not.
    std::vector<const CSubroutineNode*> owned;
    // Every subroutine in the document is scanned and matched to this frame by the address in
    // owningFrame.
    for (const auto& [key, sub] : doc.subroutines())
        if (sub->owningFrame == &frame) owned.push_back(sub.get());
    if (!owned.empty()) {
        out += u"The following frame contains subroutines that will also be deleted:\n" +
               quoted(fullName(frame)) + u"\n\n";
        // Each by name, also one whose own cascade below says nothing.
        for (const CSubroutineNode* sub : owned)
            out += u"Subroutine " + quoted(sub->name()) + u"\n";
        out += u"\n";
        // Each owned subroutine's cascade follows the name list and adds that subroutine's nodes
        // and callers.
        for (const CSubroutineNode* sub : owned) containerCascade(doc, *sub, out);
    }
    for (const auto& [key, child] : frame.childFrames()) containerCascade(doc, *child, out);
}

/// Font size of the prompt languages, in points.
int promptFontSize(std::u16string_view code) {
    // Unknown codes give 0, so a switch from an unknown code to any known one counts as a size
    // increase.
    if (code == u"Wst8") return 8;
    if (code == u"Wst12") return 12;
    if (code == u"Chs" || code == u"Cht") return 16;
    return 0;
}

}  // namespace

// An empty result means that nothing else is deleted along with the container.
std::u16string cascadeText(const CDocContext& doc, const CContainerNode& container) {
    std::u16string out;
    containerCascade(doc, container, out);
    return out;
}

// Walks every container and adds one line for each in-use operand slot of a node that names the
// declaration. For example, a Math node using the same register as Operand 1 and as Result gives
// two lines. The result is empty when nothing refers to the declaration.
std::u16string referenceListing(const CDocContext& doc, const CNodeBase& declaration) {
    const DeclarationUse used{declaration.type(), declaration.name()};
    std::u16string lines;
    doc.forEachContainer([&](const CContainerNode& c) {
        for (const auto& [key, node] : c.nodes()) {
            for (std::u16string_view role : node->referenceRoles(used))
                lines += quoted(fullName(*node)) + std::u16string(role);
        }
    });
    if (lines.empty()) return {};
    return quoted(declaration.name()) + u" is referenced from the following node(s):\n" + lines +
           u"\n";
}

// With no existing declaration the title is "Create X". A declaration marked default gives "X
// [Default]", and any other gives "Edit X".
std::u16string declarationDialogTitle(NodeType type, const CNodeBase* existing) {
    const std::u16string kind(typeName(type));
    if (!existing) return u"Create " + kind;
    if (existing->isMarkedDefault()) return kind + u" [Default]";
    return u"Edit " + kind;
}

// The first choice is always the type's "none" text, followed by the declared names in map order.
// A type that is not a declaration gives an empty list, without even the "none" entry.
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

// Asks only when the new font is larger. Wst8 to Wst12 returns kPromptSizeChange, while Wst12 to
// Wst8 or an unchanged size returns an empty MessageId.
MessageId promptSizeQuestion(std::u16string_view oldCode, std::u16string_view newCode) {
    return promptFontSize(newCode) > promptFontSize(oldCode) ? msg::kPromptSizeChange : MessageId{};
}

}  // namespace tarvo
