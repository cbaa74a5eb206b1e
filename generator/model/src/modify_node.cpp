// CModifyNode: operands and references.
#include "tarvo/model/modify_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

CModifyNode::CModifyNode(std::u16string name) : CNodeBase(NodeType::Modify, std::move(name)) {
    data.kind = SourceKind::Register;
}

std::vector<DeclarationUse> CModifyNode::declarationUses() const {
    std::vector<DeclarationUse> uses;
    collectUses(data, uses);
    collectUses(destination, uses);
    return uses;
}

std::vector<std::u16string_view> CModifyNode::referenceRoles(
    const DeclarationUse& declaration) const {
    std::vector<std::u16string_view> roles;
    if (namesDeclaration(data, declaration)) roles.push_back(u" Source\n");
    if (namesDeclaration(destination, declaration)) roles.push_back(u" Destination\n");
    return roles;
}

EditResult CModifyNode::checkContents(const AppSettings&) const {
    for (const std::u16string* text : {&searchText, &replaceText}) {
        if (!isWesternText(*text)) return EditResult::refused(msg::kNonWestern, EditField::Text);
    }
    return EditResult::done();
}

bool CModifyNode::renameReferences(std::u16string_view oldName, std::u16string_view newName,
                                   NodeType type) {
    bool changed = CNodeBase::renameReferences(oldName, newName, type);
    changed |= renameUses(data, type, oldName, newName);
    changed |= renameUses(destination, type, oldName, newName);
    return changed;
}

}  // namespace tarvo
