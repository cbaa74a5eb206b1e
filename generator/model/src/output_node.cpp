// COutputNode: the operation list that builds the display literal.
#include "tarvo/model/output_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/declarations.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

COutputNode::COutputNode(std::u16string name) : CNextErrorNode(NodeType::Output, std::move(name)) {}

// Returns the message of the first rule the operation breaks and leaves the list unchanged; an
// empty MessageId means it was appended.
MessageId COutputNode::addOperation(const OutputOperation& op) {
    if (!isWesternText(op.text)) return msg::kNonWestern;
    // Row and column are range checked for every code, including codes whose product ignores them.
    if (op.row < 0 || op.row > kMaxOutputRow || op.column < 0 || op.column > kMaxOutputColumn)
        return msg::kOutputRowColumnRange;
    // The terminal's buffer also holds a terminator, hence the + 1.
    if (buildLiteral().size() + op.product().size() + 1 > kMaxOutputLength)
        return msg::kOutputTooLong;
    // Reached only when the rebuilt literal, the new product and one terminator fit: for example
    // 10 + 6 + 1 = 17 must not exceed kMaxOutputLength.
    operations.push_back(op);
    return {};
}

EditResult COutputNode::checkContents(const AppSettings&) const {
    // Only a literal source has text to judge here. The operations list is not checked again.
    if (source.kind != SourceKind::Literal) return EditResult::done();
    if (!isWesternText(source.literal))
        return EditResult::refused(msg::kNonWestern, EditField::Operations);
    // Uses the same one-character terminator allowance as addOperation.
    if (source.literal.size() + 1 > kMaxOutputLength)
        return EditResult::refused(msg::kOutputTooLong, EditField::Operations);
    return EditResult::done();
}

std::u16string COutputNode::buildLiteral() const {
    std::u16string literal;
    for (const OutputOperation& op : operations) literal += op.product();
    return literal;
}

// Only the source is exposed as an operand slot.
std::vector<OperandSlot> COutputNode::operandSlots() {
    return {{u" Source\n", &source}};
}

}  // namespace tarvo
