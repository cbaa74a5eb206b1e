// CModifyNode: operands and references.
#include "tarvo/model/modify_node.h"

#include "tarvo/common/generator_strings.h"
#include "tarvo/model/node_key.h"

namespace tarvo {

// The source operand starts as a register operand.
CModifyNode::CModifyNode(std::u16string name) : CNodeBase(NodeType::Modify, std::move(name)) {
    data.kind = SourceKind::Register;
}

std::vector<OperandSlot> CModifyNode::operandSlots() {
    return {{u" Source\n", &data}, {u" Destination\n", &destination}};
}

// The search text and the replace text must both be Western. The first failure is refused on the
// Text field, and the operands are not checked here.
EditResult CModifyNode::checkContents(const AppSettings&) const {
    for (const std::u16string* text : {&searchText, &replaceText}) {
        if (!isWesternText(*text)) return EditResult::refused(msg::kNonWestern, EditField::Text);
    }
    return EditResult::done();
}

}  // namespace tarvo
