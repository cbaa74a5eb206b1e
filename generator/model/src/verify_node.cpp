// CVerifyNode: the registers its comparison names, and references.
#include "tarvo/model/verify_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

CVerifyNode::CVerifyNode(std::u16string name) : CNextErrorNode(NodeType::Verify, std::move(name)) {}

std::vector<DeclarationUse> CVerifyNode::declarationUses() const {
    std::vector<DeclarationUse> uses;
    collectUses(source, uses);
    auto reg = [&](const std::u16string& name) {
        if (!name.empty()) uses.push_back({NodeType::Register, name});
    };
    if (comparison == ComparisonKind::Register) reg(comparisonRegister);
    if (comparison == ComparisonKind::Range) {
        if (low.fromRegister) reg(low.registerName);
        if (high.fromRegister) reg(high.registerName);
    }
    if (storeIndex) reg(indexRegister);
    return uses;
}

std::vector<std::u16string_view> CVerifyNode::referenceRoles(
    const DeclarationUse& declaration) const {
    // The comparison register is used but has no line of its own in the listing.
    std::vector<std::u16string_view> roles;
    const bool range = comparison == ComparisonKind::Range;
    if (namesDeclaration(source, declaration)) roles.push_back(u" Source\n");
    if (storeIndex && namesRegister(indexRegister, declaration))
        roles.push_back(u" Index Register\n");
    if (range && high.fromRegister && namesRegister(high.registerName, declaration))
        roles.push_back(u" High Register Range\n");
    if (range && low.fromRegister && namesRegister(low.registerName, declaration))
        roles.push_back(u" Low Register Range\n");
    return roles;
}

EditResult CVerifyNode::checkContents(const AppSettings&) const {
    if (source.kind == SourceKind::Literal && !isWesternText(source.literal))
        return EditResult::refused(msg::kNonWestern, EditField::Source);
    for (const std::u16string* text : {&constant, &low.text, &high.text}) {
        if (!isWesternText(*text)) return EditResult::refused(msg::kNonWestern, EditField::Text);
    }
    return EditResult::done();
}

bool CVerifyNode::renameReferences(std::u16string_view oldName, std::u16string_view newName,
                                   NodeType type) {
    bool changed = CNodeBase::renameReferences(oldName, newName, type);
    changed |= renameUses(source, type, oldName, newName);
    if (type == NodeType::Register) {
        for (std::u16string* name :
             {&comparisonRegister, &low.registerName, &high.registerName, &indexRegister}) {
            if (!name->empty() && *name == oldName) {
                *name = newName;
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace tarvo
