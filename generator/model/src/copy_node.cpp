// CCopyNode: operands, references and the dialog's operand check.
#include "tarvo/model/copy_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

CCopyNode::CCopyNode(std::u16string name) : CNextErrorNode(NodeType::Copy, std::move(name)) {}

std::vector<OperandSlot> CCopyNode::operandSlots() {
    // Each slot pairs a label with a pointer into this node, so edits through a slot change source
    // or destination directly and need the node to outlive the slots.
    return {{u" Source\n", &source}, {u" Destination\n", &destination}};
}

EditResult CCopyNode::checkContents(const AppSettings&) const {
    // The literal check runs first; an operand problem is then tied to Source only for the
    // multiple-to-single case and to Destination otherwise.
    if (source.kind == SourceKind::Literal && !isWesternText(source.literal))
        return EditResult::refused(msg::kNonWestern, EditField::Source);
    if (const MessageId message = checkOperands(); message != MessageId{})
        return EditResult::refused(message, message == msg::kCopyMultipleToSingle
                                                ? EditField::Source
                                                : EditField::Destination);
    return EditResult::done();
}

MessageId CCopyNode::checkOperands() const {
    // A whole file is a file operand without the record flag.
    const bool sourceWholeFile = source.kind == SourceKind::File && !source.file.isRecord;
    const bool destWholeFile =
        destination.kind == DestinationKind::File && !destination.file.isRecord;
    // A whole-file source needs a whole-file destination; for example, a whole file copied into a
    // record, or into a non-file destination, is refused.
    if (sourceWholeFile && !destWholeFile) return msg::kCopyMultipleToSingle;
    // Two empty file names are never treated as the same file.
    if (source.kind == SourceKind::File && destination.kind == DestinationKind::File &&
        !source.file.fileName.empty() && source.file.fileName == destination.file.fileName)
        return msg::kCopyFileToItself;
    // An empty MessageId means the operands are accepted.
    return {};
}

}  // namespace tarvo
