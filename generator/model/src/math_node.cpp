// CMathNode: operands and references.
#include "tarvo/model/math_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

CMathNode::CMathNode(std::u16string name) : CNextErrorNode(NodeType::Math, std::move(name)) {}

std::vector<DeclarationUse> CMathNode::declarationUses() const {
    std::vector<DeclarationUse> uses;
    collectUses(operand1, uses);
    collectUses(operand2, uses);
    collectUses(result, uses);
    return uses;
}

std::vector<std::u16string_view> CMathNode::referenceRoles(
    const DeclarationUse& declaration) const {
    std::vector<std::u16string_view> roles;
    if (namesDeclaration(operand1, declaration)) roles.push_back(u" Operand 1\n");
    if (namesDeclaration(operand2, declaration)) roles.push_back(u" Operand 2\n");
    if (namesDeclaration(result, declaration)) roles.push_back(u" Result\n");
    return roles;
}

EditResult CMathNode::checkContents(const AppSettings&) const {
    for (const SourceOperand* op : {&operand1, &operand2}) {
        if (op->kind == SourceKind::Literal && !isWesternText(op->literal))
            return EditResult::refused(msg::kNonWestern, EditField::Source);
    }
    return EditResult::done();
}

bool CMathNode::renameReferences(std::u16string_view oldName, std::u16string_view newName,
                                 NodeType type) {
    bool changed = CNodeBase::renameReferences(oldName, newName, type);
    changed |= renameUses(operand1, type, oldName, newName);
    changed |= renameUses(operand2, type, oldName, newName);
    changed |= renameUses(result, type, oldName, newName);
    return changed;
}

}  // namespace tarvo
