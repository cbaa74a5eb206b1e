// CNodeBase: names, descriptions and the link operations shared by every node.
#include "tarvo/model/node_base.h"

namespace tarvo {

// A name longer than maxNameLength(type) is not taken, which leaves name_ empty.
CNodeBase::CNodeBase(NodeType type, std::u16string name) : type_(type) {
    if (name.size() <= maxNameLength(type)) name_ = std::move(name);
}

// The base version never reports a match.
bool CNodeBase::sameProperties(const CNodeBase&) const {
    return false;
}

// Only type, name, description and position are compared, so type-specific contents do not count.
bool CNodeBase::operator==(const CNodeBase& other) const {
    return type_ == other.type_ && name_ == other.name_ && description_ == other.description_ &&
           position == other.position;
}

// A name that is too long is refused and leaves the current name unchanged.
bool CNodeBase::setName(std::u16string_view name) {
    if (name.size() > maxNameLength(type_)) return false;
    name_ = name;
    return true;
}

// After the rename, this node's own links and operand slots that named the old name with this type
// follow the new name; this covers self-links such as unused menu keys. The method returns false
// only when the name is too long.
bool CNodeBase::takeName(std::u16string_view name) {
    const std::u16string oldName = name_;
    if (!setName(name)) return false;
    // An Exit's one link leads out of its frame: an Exit it names is one of
    // the parent frame (often of the same name), never the node itself.
    if (oldName != name_ && type_ != NodeType::Exit) renameReferences(oldName, name_, type_);
    return true;
}

bool CNodeBase::setDescription(std::u16string_view text) {
    if (text.size() > kMaxDescriptionLength) return false;
    description_ = text;
    return true;
}

std::vector<const NodeLink*> CNodeBase::links() const {
    // The const view comes from the non-const override. The links are only read here.
    std::vector<NodeLink*> all = const_cast<CNodeBase*>(this)->links();
    return {all.begin(), all.end()};
}

// Empties every link that names this type and name.
void CNodeBase::forgetReferences(NodeType type, std::u16string_view name) {
    for (NodeLink* link : links()) {
        if (link->names(type, name)) link->clear();
    }
}

// Both the links and the operand slots are renamed. The result is true if any of them changed.
bool CNodeBase::renameReferences(std::u16string_view oldName, std::u16string_view newName,
                                 NodeType type) {
    bool changed = false;
    for (NodeLink* link : links()) {
        if (link->names(type, oldName)) {
            link->targetName = newName;
            changed = true;
        }
    }
    for (const OperandSlot& slot : operandSlots())
        changed |= renameUses(slot, type, oldName, newName);
    return changed;
}

std::vector<DeclarationUse> CNodeBase::declarationUses() const {
    std::vector<DeclarationUse> uses;
    // The slots point into the node; they are only read here.
    for (const OperandSlot& slot : const_cast<CNodeBase*>(this)->operandSlots())
        if (slot.inUse) collectUses(slot, uses);
    return uses;
}

std::vector<std::u16string_view> CNodeBase::referenceRoles(
    const DeclarationUse& declaration) const {
    std::vector<std::u16string_view> roles;
    for (const OperandSlot& slot : const_cast<CNodeBase*>(this)->operandSlots())
        if (slot.inUse && namesDeclaration(slot, declaration)) roles.push_back(slot.role);
    return roles;
}

// An empty name is rejected before any slot is touched. Otherwise every use of the declaration in
// a slot is renamed to empty.
bool CNodeBase::clearDeclaration(NodeType type, std::u16string_view name) {
    if (name.empty()) return false;
    bool changed = false;
    for (const OperandSlot& slot : operandSlots()) changed |= renameUses(slot, type, name, {});
    return changed;
}

// Returns the first empty candidate in the given order, or nullptr when all are set.
NodeLink* CNodeBase::firstEmpty(std::initializer_list<NodeLink*> candidates) {
    for (NodeLink* link : candidates) {
        if (link->isEmpty()) return link;
    }
    return nullptr;
}

// A link that points back at this node is the placeholder for an unused branch, so it also counts
// as free.
NodeLink* CNodeBase::firstFreeOrSelf(std::initializer_list<NodeLink*> candidates) {
    for (NodeLink* link : candidates) {
        if (link->isEmpty() || link->names(type_, name_)) return link;
    }
    return nullptr;
}

}  // namespace tarvo

namespace tarvo {

// Only operation nodes and Entry can start a link.
bool CNodeBase::canStartLink() const {
    return isOperationType(type()) || type() == NodeType::Entry;
}

// linkForNewLink chooses the slot. When no slot is free nothing changes and nullptr is returned.
NodeLink* CNodeBase::fillNewLink(NodeType type, std::u16string_view name,
                                 const std::vector<PointD>& bendPoints) {
    NodeLink* link = linkForNewLink();
    if (!link) return nullptr;
    link->setTarget(type, std::u16string(name));
    link->bendPoints = bendPoints;
    return link;
}

// The index follows the order of links(), and an out-of-range index is ignored.
void CNodeBase::clearLink(std::size_t index) {
    std::vector<NodeLink*> all = links();
    if (index < all.size()) all[index]->clear();
}

EditResult CNodeBase::checkContents(const AppSettings&) const {
    return EditResult::done();
}

// An empty description is written as a single space. Each CR LF pair becomes a backslash followed
// by n, and a lone CR or LF is kept. For example, "a\r\nb" becomes "a\nb" with a literal
// backslash.
std::u16string writtenDescription(std::u16string_view description) {
    if (description.empty()) return u" ";
    std::u16string out;
    for (size_t i = 0; i < description.size(); ++i) {
        if (description[i] == u'\r' && i + 1 < description.size() && description[i + 1] == u'\n') {
            out += u"\\n";
            ++i;
        } else {
            out += description[i];
        }
    }
    return out;
}

// A refused result carries the message, the field and the arguments, and sets applied to false.
EditResult EditResult::refused(MessageId messageId, EditField field,
                               std::vector<std::string> args) {
    EditResult result;
    result.messageId = messageId;
    result.field = field;
    result.args = std::move(args);
    result.applied = false;
    return result;
}

// Gives no boxes when there is no message. The title defaults to title::kError. The extra messages
// share that title but get no arguments.
std::vector<Diagnostic> EditResult::diagnostics() const {
    std::vector<Diagnostic> boxes;
    if (messageId == MessageId{}) return boxes;
    const TitleId shownTitle = titleId == TitleId{} ? title::kError : titleId;
    boxes.push_back(diagnostic(messageId, shownTitle, args));
    for (MessageId more : moreMessageIds) boxes.push_back(diagnostic(more, shownTitle));
    return boxes;
}

// Only the message and the title are set, and every other field keeps its default.
EditResult EditResult::madeWithMessage(MessageId messageId, TitleId titleId) {
    EditResult result;
    result.messageId = messageId;
    result.titleId = titleId;
    return result;
}

}  // namespace tarvo
