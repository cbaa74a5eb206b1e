// CCopyNode: operands, references and the dialog's operand check.
#include "tarvo/model/copy_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

CCopyNode::CCopyNode(std::u16string name) : CNextErrorNode(NodeType::Copy, std::move(name)) {}

std::vector<DeclarationUse> CCopyNode::declarationUses() const {
    std::vector<DeclarationUse> uses;
    collectUses(source, uses);
    collectUses(destination, uses);
    return uses;
}

std::vector<std::u16string_view> CCopyNode::referenceRoles(
    const DeclarationUse& declaration) const {
    std::vector<std::u16string_view> roles;
    if (namesDeclaration(source, declaration)) roles.push_back(u" Source\n");
    if (namesDeclaration(destination, declaration)) roles.push_back(u" Destination\n");
    return roles;
}

bool CCopyNode::renameReferences(std::u16string_view oldName, std::u16string_view newName,
                                 NodeType type) {
    bool changed = CNodeBase::renameReferences(oldName, newName, type);
    changed |= renameUses(source, type, oldName, newName);
    changed |= renameUses(destination, type, oldName, newName);
    return changed;
}

EditResult CCopyNode::checkContents(const AppSettings&) const {
    if (source.kind == SourceKind::Literal && !isWesternText(source.literal))
        return EditResult::refused(msg::kNonWestern, EditField::Source);
    if (int message = checkOperands())
        return EditResult::refused(message, message == kMessageCopyMultipleToSingle
                                                ? EditField::Source
                                                : EditField::Destination);
    return EditResult::done();
}

int CCopyNode::checkOperands() const {
    // A whole file is a file operand without the record flag.
    const bool sourceWholeFile = source.kind == SourceKind::File && !source.file.isRecord;
    const bool destWholeFile =
        destination.kind == DestinationKind::File && !destination.file.isRecord;
    if (sourceWholeFile && !destWholeFile) return kMessageCopyMultipleToSingle;
    if (source.kind == SourceKind::File && destination.kind == DestinationKind::File &&
        !source.file.fileName.empty() && source.file.fileName == destination.file.fileName)
        return kMessageCopyFileToItself;
    return 0;
}

}  // namespace tarvo
