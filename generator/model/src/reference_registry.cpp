// ReferenceRegistry: node-to-declaration uses, kept both ways.
#include "tarvo/model/reference_registry.h"

#include "tarvo/model/node_base.h"

namespace tarvo {

void ReferenceRegistry::enterNode(const CNodeBase& node) {
    // Declarations and containers are never entered as users.
    if (isDeclarationType(node.type()) || isContainerType(node.type())) return;
    // Forgetting first makes entering a node again replace its old uses, so after an operand
    // change no stale entry remains.
    forgetNode(node);
    std::vector<DeclarationUse> uses = node.declarationUses();
    // A node that names nothing gets no entry in usesByNode_, which forgetNode then treats as
    // nothing to remove.
    if (uses.empty()) return;
    // Each use maps back to the node, so the two maps mirror each other.
    for (const DeclarationUse& use : uses) usersByDeclaration_[use].insert(&node);
    usesByNode_[&node] = std::move(uses);
}

void ReferenceRegistry::forgetNode(const CNodeBase& node) {
    auto it = usesByNode_.find(&node);
    if (it == usesByNode_.end()) return;
    // The node is taken out of each declaration it used. A declaration left with no users is
    // dropped, so isUsed can test presence alone.
    for (const DeclarationUse& use : it->second) {
        auto users = usersByDeclaration_.find(use);
        if (users == usersByDeclaration_.end()) continue;
        users->second.erase(&node);
        if (users->second.empty()) usersByDeclaration_.erase(users);
    }
    usesByNode_.erase(it);
}

void ReferenceRegistry::enterDeclaration(NodeType type, std::u16string_view name) {
    // Declarations are recorded apart from uses: a name may be used without being declared, and
    // declared without being used.
    declarations_.insert({type, std::u16string(name)});
}

void ReferenceRegistry::forgetDeclaration(NodeType type, std::u16string_view name) {
    declarations_.erase({type, std::u16string(name)});
}

bool ReferenceRegistry::hasDeclaration(NodeType type, std::u16string_view name) const {
    return declarations_.count({type, std::u16string(name)}) != 0;
}

std::vector<const CNodeBase*> ReferenceRegistry::usersOf(NodeType type,
                                                         std::u16string_view name) const {
    auto it = usersByDeclaration_.find({type, std::u16string(name)});
    if (it == usersByDeclaration_.end()) return {};
    // Returns a copy of the user set, so the vector stays valid when the registry changes
    // afterwards.
    return {it->second.begin(), it->second.end()};
}

bool ReferenceRegistry::isUsed(NodeType type, std::u16string_view name) const {
    return usersByDeclaration_.count({type, std::u16string(name)}) != 0;
}

// Clears all three tables together. Nodes and declarations must be entered again before queries
// mean anything.
void ReferenceRegistry::clear() {
    usesByNode_.clear();
    usersByDeclaration_.clear();
    declarations_.clear();
}

}  // namespace tarvo
