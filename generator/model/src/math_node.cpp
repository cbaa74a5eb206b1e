// CMathNode: operands and references.
#include "tarvo/model/math_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

CMathNode::CMathNode(std::u16string name) : CNextErrorNode(NodeType::Math, std::move(name)) {}

// The role strings already hold a leading space and a trailing newline, because referenceListing
// appends them directly after a node name.
std::vector<OperandSlot> CMathNode::operandSlots() {
    return {{u" Operand 1\n", &operand1}, {u" Operand 2\n", &operand2}, {u" Result\n", &result}};
}

// Only literal operands are checked. A literal with any character above 255 is refused, and
// operands of any other kind pass.
EditResult CMathNode::checkContents(const AppSettings&) const {
    for (const SourceOperand* op : {&operand1, &operand2}) {
        if (op->kind == SourceKind::Literal && !isWesternText(op->literal))
            return EditResult::refused(msg::kNonWestern, EditField::Source);
    }
    return EditResult::done();
}

}  // namespace tarvo
